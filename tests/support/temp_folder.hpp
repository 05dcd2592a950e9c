// A fresh, empty folder under the system's temporary folder for one test (or one suite), removed
// with everything in it when the object goes. Every folder gets a name of its own (mkdtemp), so
// tests running side by side, or one test making several, never share one.
//
//   TempFolder root("e2e-control");
//   writeFixturePack(root / "pack");
#pragma once

#include <stdlib.h>

#include <filesystem>
#include <stdexcept>
#include <string>
#include <system_error>

namespace lumora::testing {

class TempFolder {
 public:
  explicit TempFolder(std::string stem = "test") {
    for (char& c : stem)
      if (c == '/') c = '_';  // a parameterised test's name
    std::string pattern = (std::filesystem::temp_directory_path() / ("lumora-" + stem + "-XXXXXX")).string();
    if (!::mkdtemp(pattern.data())) throw std::runtime_error("cannot make a temporary folder from " + pattern);
    m_path = pattern;
  }
  ~TempFolder() {
    std::error_code ignored;
    std::filesystem::remove_all(m_path, ignored);
  }
  TempFolder(const TempFolder&) = delete;
  TempFolder& operator=(const TempFolder&) = delete;

  const std::filesystem::path& path() const { return m_path; }
  std::filesystem::path operator/(const std::filesystem::path& relative) const { return m_path / relative; }

 private:
  std::filesystem::path m_path;
};

}  // namespace lumora::testing
