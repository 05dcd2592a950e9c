// Which addresses the app may hand to the system (the browser, the store, the mail program), the
// same on every backend: only the schemes the app uses (https, http, mailto, market), no control
// characters, and no address longer than any the app is given, so nothing can reach the system's
// URL handler with, say, a file: or javascript: address.
#pragma once

#include <cstddef>
#include <string>

namespace lumora {

inline constexpr std::size_t kLongestLink = 8 * 1024;

// The lower-case scheme of an address ("https" for "HTTPS://x"); "" when it has none.
std::string linkScheme(const std::string& address);
// Why the address must not be opened ("its scheme \"file\" is not one the app opens"); "" when it
// may be.
std::string linkRefusal(const std::string& address);
inline bool linkAllowed(const std::string& address) { return linkRefusal(address).empty(); }
// The one line a backend writes for a refused address; the address itself stays out of it.
void logRefusedLink(const std::string& refusal);

}  // namespace lumora
