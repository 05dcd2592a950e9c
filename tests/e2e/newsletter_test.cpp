// The newsletter sign-up end to end: the program on the pack this build made, an address typed on
// its own keyboard, and a local HTTPS server with our own certificate standing in for the
// mailing-list service. The control mode's frames wait for each answer, so every run sees it on
// the same frame.
#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>

#include "tests/e2e/drawn_items.hpp"
#include "tests/e2e/lumora_process.hpp"
#include "tests/support/https_server.hpp"
#include "tests/support/temp_folder.hpp"

namespace fs = std::filesystem;
using namespace lumora::e2e;
using nlohmann::json;

namespace {

constexpr const char* kKey = "5f0e9c1d2b3a4f5e6d7c8b9a0f1e2d3c-us9";
constexpr const char* kList = "a1b2c3d4e5";

constexpr const char* kWaiting = "Contacting server....please wait.....";
constexpr const char* kThanks = "Thank you for subscribing";
constexpr const char* kError = "There was an error while subscribing, please try again later.";

std::string readAll(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

// A port on 127.0.0.1 that nothing listens on (it was free a moment ago).
int closedPort() {
  const int s = ::socket(AF_INET, SOCK_STREAM, 0);
  sockaddr_in address{};
  address.sin_family = AF_INET;
  address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  ::bind(s, reinterpret_cast<sockaddr*>(&address), sizeof address);
  socklen_t length = sizeof address;
  ::getsockname(s, reinterpret_cast<sockaddr*>(&address), &length);
  ::close(s);
  return ntohs(address.sin_port);
}

class SignUp : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    temp = std::make_unique<lumora::testing::TempFolder>("e2e-signup");
    folder = temp->path();
    certificate = lumora::testing::makeTestCertificate(folder, "localhost", "IP:127.0.0.1,DNS:localhost");
  }
  static void TearDownTestSuite() { temp.reset(); }

  void SetUp() override {
    const fs::path pack = LUMORA_PACK_DIR;
    if (!fs::exists(pack / "scene.json")) GTEST_SKIP() << "no content pack at " << pack;
    if (!certificate) GTEST_SKIP() << "openssl could not make a test certificate";
    fs::remove_all(folder / "data");
    fs::remove(folder / "requests.log");
  }

  // The program with a settings file (private, as the key asks) that points at `port`.
  std::unique_ptr<ControlProcess> start(int port) {
    const fs::path settings = folder / "settings.json";
    const json file = {{"mailingList",
                        {{"address", "https://127.0.0.1:" + std::to_string(port)},
                         {"apiKey", kKey},
                         {"listId", kList},
                         {"caFile", (folder / "localhost.pem").string()}}}};
    std::ofstream(settings) << file.dump(2);
    fs::permissions(settings, fs::perms::owner_read | fs::perms::owner_write);
    auto app = std::make_unique<ControlProcess>(
        std::vector<std::string>{"--data-dir", (folder / "data").string(), "--settings", settings.string()});
    app->ok("set currentScreenName \"About\"");
    app->ok("frames 2");
    // A long upward drag brings the newsletter box into view.
    app->ok("drag 1000 1400 1000 500 15");
    app->ok("wait 3");
    return app;
  }

  void tapSignUp(ControlProcess& app) { tapOn(app, lastDrawn(app.state(), "buttons", "style", "signup"), "sign-up"); }

  // Signs `email` up as typed (set), and returns the state once the answer is in.
  json signUpAs(ControlProcess& app, const std::string& email) {
    app.ok("set go_email " + json(email).dump());
    tapSignUp(app);
    EXPECT_NE(textsDrawn(app.state()).find(kWaiting), std::string::npos) << email;
    app.ok("frames 2");
    return app.state();
  }

  // The key shows nowhere the program writes: its log, its events, its state.
  void expectKeyKeptSecret(ControlProcess& app) {
    EXPECT_EQ(app.send("state").dump().find(kKey), std::string::npos);
    EXPECT_EQ(readAll(app.stderrFile()).find(kKey), std::string::npos);
    const std::string events = readAll(folder / "data" / "analytics.jsonl");
    EXPECT_NE(events.find("Email_Submission"), std::string::npos);
    EXPECT_EQ(events.find(kKey), std::string::npos);
  }

  static inline std::unique_ptr<lumora::testing::TempFolder> temp;
  static inline fs::path folder;
  static inline bool certificate = false;
};

TEST_F(SignUp, AnAddressTypedOnTheKeyboardIsSentOnceAndThanked) {
  lumora::testing::TestHttpsServer server(folder / "localhost.pem", folder / "localhost.key", folder / "requests.log");
  ASSERT_GT(server.port, 0);
  auto app = start(server.port);
  tapOn(*app, lastDrawn(app->state(), "texts", "text", "email address"), "the e-mail field");
  ASSERT_EQ(app->state()["keyboard_enable"], true);
  for (const char* key : {"key_lwr_a", "key_at", "key_lwr_b", "key_dotcom"})
    tapOn(*app, lastDrawn(app->state(), "pictures", "path", std::string("UI/keyboard/") + key), key);
  EXPECT_EQ(app->state()["go_email"], "a@b.com");

  tapSignUp(*app);
  json state = app->state();
  EXPECT_NE(textsDrawn(state).find(kWaiting), std::string::npos) << textsDrawn(state);
  EXPECT_EQ(state["keyboard_enable"], false);
  app->ok("frames 2");
  EXPECT_NE(textsDrawn(app->state()).find(kThanks), std::string::npos);
  app->ok("wait 1.9");
  EXPECT_EQ(app->state()["popupEnable"], true);
  app->ok("wait 0.2");
  state = app->state();
  EXPECT_EQ(state["popupEnable"], false);
  EXPECT_EQ(state["emailsubState"], 0);
  EXPECT_EQ(textsDrawn(state).find(kThanks), std::string::npos);

  const std::vector<std::string> expected = {std::string("/2.0/lists/subscribe.format?apikey=") + kKey + "&id=" + kList +
                                             "&email[email]=a%40b.com"};
  EXPECT_EQ(server.requests(), expected);
  expectKeyKeptSecret(*app);
}

// A server error, a refusal in the body, a server that never answers, one that streams without end,
// one that drips without end, one whose answer is 5 MB: each shows the error text within the
// request's ten seconds, for two seconds, and the address stays in the field.
TEST_F(SignUp, EveryFailureShowsTheErrorForTwoSeconds) {
  lumora::testing::TestHttpsServer server(folder / "localhost.pem", folder / "localhost.key", folder / "requests.log");
  ASSERT_GT(server.port, 0);
  auto app = start(server.port);
  const std::vector<std::string> emails = {"fail500@b.com", "refused@b.com", "silent@b.com",
                                           "endless@b.com", "trickle@b.com", "bulky@b.com"};
  for (const std::string& email : emails) {
    const auto began = std::chrono::steady_clock::now();
    const json answered = signUpAs(*app, email);
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - began).count();
    EXPECT_NE(textsDrawn(answered).find(kError), std::string::npos) << email;
    EXPECT_EQ(answered["go_email"], email);
    EXPECT_LT(seconds, 15) << email << ": the request gives up after ten seconds";
    app->ok("wait 2.1");
    EXPECT_EQ(app->state()["popupEnable"], false) << email;
  }
  EXPECT_EQ(server.requests().size(), emails.size());
  EXPECT_NE(readAll(app->stderrFile()).find("the answer is longer than 65536 bytes"), std::string::npos);
  expectKeyKeptSecret(*app);
}

TEST_F(SignUp, ARefusedConnectionShowsTheError) {
  auto app = start(closedPort());
  EXPECT_NE(textsDrawn(signUpAs(*app, "a@b.com")).find(kError), std::string::npos);
  expectKeyKeptSecret(*app);
}

}  // namespace
