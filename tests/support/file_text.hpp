// A whole file as text, for tests that check what the program wrote ("" when it cannot be read),
// and a file of a fixture tree written whole, its folders made first.
#pragma once

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

namespace lumora::testing {

inline std::string fileText(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

inline void writeFileText(const std::filesystem::path& path, const std::string& text) {
  std::filesystem::create_directories(path.parent_path());
  std::ofstream(path, std::ios::binary) << text;
}

}  // namespace lumora::testing
