// The program's own modules: shared libraries built beside it and loaded when first needed, each
// with one entry point looked up by name.
#pragma once

#include <string>

namespace lumora::modules {

struct LoadedModule {
  void* handle = nullptr;      // for unloadModule(); null when the module could not be loaded
  void* entryPoint = nullptr;  // null when the module or its entry point could not be loaded
  std::string problem;         // then one line saying why
};

// Loads the module file `fileName` from beside the running program, else from `builtPath` (where
// this build put it), and looks up `entryPoint`. The module stays loaded until unloadModule() is
// called for this load (loads are counted: it goes with the last). `what` names it in the
// problem: "<what> <path> cannot be loaded: <reason>".
LoadedModule loadModule(const std::string& what, const std::string& fileName, const std::string& builtPath,
                        const char* entryPoint);
// Lets go of one load of a module: once no load is left, it and the libraries only it needed are
// unmapped. Nothing of the module (code, data, objects it made) may be used afterwards.
void unloadModule(const LoadedModule& module);
// Keeps the shared library `soname` ("libpixman-1.so.0") loaded for the rest of the process, if it
// is loaded now (a module's dependency that allocates when loaded and never frees it: unloaded and
// loaded again, it would leak each time).
void keepLoaded(const char* soname);

}  // namespace lumora::modules
