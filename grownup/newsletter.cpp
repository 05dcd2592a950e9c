// The newsletter sign-up: one HTTPS GET to the mailing-list service with the typed address, and
// the popup that says the server is being contacted, then thanks the grown-up or reports an
// error, and closes by itself two seconds after the answer.
//
// The service's address, the API key and the list id come from the settings file. The key goes
// into the request and nowhere else: no log line, event or field of the app holds it.
#include "app/log.hpp"
#include "app/ui.hpp"
#include "content/interface_catalogue.hpp"

namespace lumora {

namespace {

constexpr const char* kSubscribePath = "/2.0/lists/subscribe.format";
constexpr double kRequestTimeout = 10;  // seconds, connecting included: a silent service cannot hold the popup
constexpr double kAnswerShown = 2;      // seconds the answer stays up

constexpr const char* kWaiting = "Contacting server....please wait.....";
constexpr const char* kThanks = "Thank you for subscribing";
constexpr const char* kError = "There was an error while subscribing, please try again later.";

// Something before and after an "@": the least an address needs to be worth sending.
bool hasNameAndDomain(const std::string& email) {
  const auto at = email.find('@');
  return at != std::string::npos && at > 0 && at + 1 < email.size();
}

// The service accepts a sign-up with a 2xx answer whose body is its member object, which names
// the address; a refusal comes as {"status": "error", ...}, often with HTTP 200.
bool subscribed(const HttpResponse& response, std::string& why) {
  if (!response.ok) return why = "the request failed: " + response.error, false;
  if (response.status < 200 || response.status > 299) return why = "the service answered HTTP " + std::to_string(response.status), false;
  const nlohmann::json body = nlohmann::json::parse(response.body, nullptr, false);
  if (!body.is_object()) return why = "the service's answer is not a JSON object", false;
  if (body.contains("status") && body["status"] == "error") return why = "the service refused the sign-up", false;
  if (!body.contains("email") || !body["email"].is_string()) return why = "the service's answer names no subscriber", false;
  return true;
}

// The service's address without a trailing "/", so that the path joins it with one.
std::string serviceAddress(std::string address) {
  while (!address.empty() && address.back() == '/') address.pop_back();
  return address;
}

// A line to log about a failed sign-up, with the key cut out should anything have echoed it.
std::string withoutKey(std::string line, const std::string& key) {
  if (key.empty()) return line;
  for (auto at = line.find(key); at != std::string::npos; at = line.find(key)) line.replace(at, key.size(), "...");
  return line;
}

}  // namespace

void UI::signUp() {
  grownup.keyboard_enable = false;
  grownup.emailsubState = 0;
  grownup.popupEnable = true;
  shell.setTextColour(content::newsletter::kHeadingStyle, {1, 1, 1, 1});
  shell.setTextColour(content::newsletter::kMessageStyle, {1, 1, 1, 1});
  platform.routines.start(HTTPClient(grownup.go_email));
  pushAnalyticsEvent("Email_Submission");
}

// Each sign-up takes a number; when a newer one has started, an older one's answer and its closing
// of the popup are dropped, so the popup always speaks of the last address sent.
Routine UI::HTTPClient(std::string email) {
  const int signup = ++grownup.newestSignup;
  const Settings::MailingList& list = platform.settings.mailingList;
  std::string why;
  bool ok = false;
  if (!hasNameAndDomain(email)) {
    why = "the address has no name and domain around an \"@\"; nothing sent";
  } else if (list.address.empty() || list.apiKey.empty() || list.listId.empty()) {
    why = "the settings file gives no mailing list address, key and list id; nothing sent";
  } else {
    HttpRequest request;
    request.address = serviceAddress(list.address) + kSubscribePath;
    request.query = {{"apikey", list.apiKey}, {"id", list.listId}, {"email[email]", email}};
    request.timeoutSeconds = kRequestTimeout;
    const HttpResponse response = co_await platform.routines.done(platform.http.get(request));
    ok = subscribed(response, why);
  }
  if (!ok) appLog("newsletter: " + withoutKey(why, list.apiKey));
  if (signup != grownup.newestSignup) co_return;
  grownup.emailsubState = ok ? 1 : 2;
  co_await wait(kAnswerShown);
  if (signup != grownup.newestSignup) co_return;
  grownup.popupEnable = false;
  grownup.emailsubState = 0;
}

void UI::drawNewsletterPopup() {
  gui::Gui& g = platform.gui;
  const float margin = shell.BGStretchRatio;
  const float width = static_cast<float>(shell.AppWidth), height = static_cast<float>(shell.AppHeight);
  g.beginModal(gui::Key("newsletterPopup"));
  g.drawTexture({-margin, 0, width + 2 * margin, height}, platform.resources.texture(content::shared::kMask.path));
  g.drawTexture({0, 0, width, height}, platform.resources.texture(content::newsletter::kPopup.path));
  g.label({596, 161, 891, 122}, "Email Subscription", shell.skin.style(content::newsletter::kHeadingStyle));
  const char* message = grownup.emailsubState == 2 ? kError : grownup.emailsubState == 1 ? kThanks : kWaiting;
  g.label({570, 566, 918, 542}, message, shell.skin.style(content::newsletter::kMessageStyle));
  if (g.button({1361, 22, 150, 150}, "", shell.skin.style(content::shared::kCloseStyle))) grownup.popupEnable = false;
  g.endModal();
}

}  // namespace lumora
