// A library that is not installed, for the program under test, loaded with LD_PRELOAD: dlopen of
// the file named in LUMORA_MISSING_LIBRARY fails as the dynamic linker fails for a file it cannot
// find, and dlerror says so. Every other dlopen passes through.
#include <dlfcn.h>

#include <cstdlib>
#include <cstring>
#include <string>

namespace {

thread_local std::string t_error;  // the failure dlerror reports next, once

template <class Fn>
Fn real(const char* name) {
  return reinterpret_cast<Fn>(dlsym(RTLD_NEXT, name));
}

}  // namespace

extern "C" {

void* dlopen(const char* file, int mode) {
  const char* missing = std::getenv("LUMORA_MISSING_LIBRARY");
  if (file && missing && *missing && std::strcmp(file, missing) == 0) {
    t_error = std::string(file) + ": cannot open shared object file: No such file or directory";
    return nullptr;
  }
  static const auto next = real<void* (*)(const char*, int)>("dlopen");
  return next(file, mode);
}

char* dlerror() {
  static thread_local std::string reported;
  if (!t_error.empty()) {
    reported = std::move(t_error);
    t_error.clear();
    return reported.data();
  }
  static const auto next = real<char* (*)()>("dlerror");
  return next();
}

}  // extern "C"
