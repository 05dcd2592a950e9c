// The program's own modules: shared libraries built beside it and loaded on first use, each with
// one entry point looked up by name.
#pragma once

#include <string>

namespace lumora::modules {

struct LoadedModule {
  void* entryPoint = nullptr;  // null when the module or its entry point could not be loaded
  std::string problem;         // then one line saying why
};

// Loads the module file `fileName` from beside the running program, else from `builtPath` (where
// this build put it), and looks up `entryPoint`. The module stays loaded for the life of the
// process. `what` names it in the problem: "<what> <path> cannot be loaded: <reason>".
LoadedModule loadModule(const std::string& what, const std::string& fileName, const std::string& builtPath,
                        const char* entryPoint);

}  // namespace lumora::modules
