/*
 * Decides whether an address may be opened and puts the reason in words when it may not. The
 * checks run in order, length, control characters, then the scheme that linkScheme cuts out, and
 * the first to fail supplies the reason.
 */
#include "link_filter.hpp"

#include <algorithm>
#include <array>
#include <cctype>
#include <cstdio>

namespace lumora {

std::string linkScheme(const std::string& address) {
  const auto colon = address.find(':');
  if (colon == std::string::npos || colon == 0) return {};
  std::string scheme = address.substr(0, colon);
  // RFC 3986: a letter, then letters, digits, "+", "-" or ".".
  if (!std::isalpha(static_cast<unsigned char>(scheme[0]))) return {};
  // One bad character rejects the whole scheme, so "my page:1" has none. Lower-casing here lets
  // linkRefusal compare by plain equality.
  for (char& c : scheme) {
    const auto u = static_cast<unsigned char>(c);
    if (!std::isalnum(u) && c != '+' && c != '-' && c != '.') return {};
    c = static_cast<char>(std::tolower(u));
  }
  return scheme;
}

std::string linkRefusal(const std::string& address) {
  static constexpr std::array<const char*, 4> kAllowed = {"https", "http", "mailto", "market"};
  if (address.size() > kLongestLink)
    return "it is " + std::to_string(address.size()) + " characters long, over the " + std::to_string(kLongestLink) +
           " a link may have";
  const bool control = std::any_of(address.begin(), address.end(), [](char c) {
    // Without the cast, UTF-8 bytes from 0x80 up could be negative chars and pass for control
    // characters.
    const auto u = static_cast<unsigned char>(c);
    return u < 0x20 || u == 0x7f;
  });
  if (control) return "it holds control characters";
  const std::string scheme = linkScheme(address);
  if (scheme.empty()) return "it has no scheme";
  if (std::none_of(kAllowed.begin(), kAllowed.end(), [&](const char* s) { return scheme == s; }))
    return "its scheme \"" + scheme + "\" is not one the app opens";
  return {};
}

void logRefusedLink(const std::string& refusal) {
  std::fprintf(stderr, "lumora: links: refused an address: %s\n", refusal.c_str());
}

}  // namespace lumora
