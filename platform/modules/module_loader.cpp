/*
 * Finds a shared library, opens it with dlopen and looks up one symbol in it. Failures come back
 * as text in LoadedModule::problem, with entryPoint left null.
 */
#include "module_loader.hpp"

#include <dlfcn.h>

#include <filesystem>
#include <system_error>

namespace lumora::modules {

namespace {

std::filesystem::path modulePath(const std::string& fileName, const std::string& builtPath) {
  std::error_code error;
  const std::filesystem::path program = std::filesystem::read_symlink("/proc/self/exe", error);
  if (!error) {
    const std::filesystem::path beside = program.parent_path() / fileName;
    if (std::filesystem::is_regular_file(beside, error)) return beside;
  }
  // Reached when the link cannot be read or no regular file lies beside the program.
  return builtPath;
}

}  // namespace

LoadedModule loadModule(const std::string& what, const std::string& fileName, const std::string& builtPath,
                        const char* entryPoint) {
  LoadedModule loaded;
  const std::filesystem::path path = modulePath(fileName, builtPath);
  // RTLD_NOW resolves undefined functions at load, so a missing one fails here rather than at its
  // first call.
  void* handle = dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL);  // kept for the life of the process
  if (!handle) {
    const char* why = dlerror();
    loaded.problem = what + " " + path.string() + " cannot be loaded: " + (why ? why : "unknown reason");
    return loaded;
  }
  loaded.entryPoint = dlsym(handle, entryPoint);
  if (!loaded.entryPoint) loaded.problem = what + " " + path.string() + " has no entry point";
  return loaded;
}

}  // namespace lumora::modules
