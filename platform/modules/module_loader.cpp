#include "module_loader.hpp"

#include <dlfcn.h>

#include <filesystem>
#include <system_error>

namespace lumora::modules {

namespace {

// Beside the program (as a build lays them out), else in the installed tree's module folder
// (lib/lumora/modules from bin/), else where this build made it.
std::filesystem::path modulePath(const std::string& fileName, const std::string& builtPath) {
  std::error_code error;
  const std::filesystem::path program = std::filesystem::read_symlink("/proc/self/exe", error);
  if (!error) {
    for (const std::filesystem::path& folder :
         {program.parent_path(), program.parent_path() / LUMORA_MODULES_FROM_PROGRAM}) {
      const std::filesystem::path candidate = (folder / fileName).lexically_normal();
      if (std::filesystem::is_regular_file(candidate, error)) return candidate;
    }
  }
  return builtPath;
}

}  // namespace

LoadedModule loadModule(const std::string& what, const std::string& fileName, const std::string& builtPath,
                        const char* entryPoint) {
  LoadedModule loaded;
  const std::filesystem::path path = modulePath(fileName, builtPath);
  void* handle = dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL);
  if (!handle) {
    const char* why = dlerror();
    loaded.problem = what + " " + path.string() + " cannot be loaded: " + (why ? why : "unknown reason");
    return loaded;
  }
  loaded.handle = handle;
  loaded.entryPoint = dlsym(handle, entryPoint);
  if (!loaded.entryPoint) loaded.problem = what + " " + path.string() + " has no entry point";
  return loaded;
}

void unloadModule(const LoadedModule& module) {
  if (module.handle) dlclose(module.handle);
}

void keepLoaded(const char* soname) { dlopen(soname, RTLD_LAZY | RTLD_NOLOAD); }  // a hold never let go

}  // namespace lumora::modules
