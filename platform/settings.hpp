// The settings the app is given at start-up: the addresses it opens and the mailing-list service
// it signs grown-ups up with. They come from the settings file (platform/services/settings_file.hpp);
// no address or key is built into the program. Every entry may be missing: a link without an
// address opens nothing and a sign-up without a key fails cleanly.
//
// The mailing-list key is a secret: it goes into the sign-up request and nowhere else (never a
// log line, the control mode's state or a file).
#pragma once

#include <map>
#include <string>
#include <vector>

namespace lumora {

struct Settings {
  // Named addresses: "privacyPolicy", "siblingApp1" to "siblingApp3", "facebook", "instagram",
  // "pinterest", "twitter", "feedbackAddress" (an e-mail address), "website", "websiteBooks",
  // "storePage", "developerPage", "certification".
  std::map<std::string, std::string> links;
  std::vector<std::string> books;  // shop pages of the maker's book sets, in book-button order
  struct Banner {
    std::string title;
    std::string address;
  };
  std::vector<Banner> banners;  // the banner strip's book sets, in banner order
  struct MailingList {
    std::string address;  // the service's base address
    std::string apiKey;
    std::string listId;
    std::string caFile;   // certificate authorities for the service; "" for the system's
  } mailingList;
};

}  // namespace lumora
