/*
 * Runs the curl-backed HTTP client against loopback servers: a plain TCP listener that accepts and
 * stays silent, and an HTTPS server using certificates made for the suite. A request returns a
 * Pending that is filled in from inside poll(), so most tests drive the client through await,
 * which polls until the answer is there or a deadline passes. Log capture runs beside some
 * requests to check that the path is logged while query values are not. The last two tests need no
 * server and check how addresses are built and shortened.
 */
#include <gtest/gtest.h>

#include <SDL.h>
#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <memory>
#include <thread>

#include "platform/sdl/curl_transfers.hpp"
#include "platform/sdl/http.hpp"
#include "tests/support/https_server.hpp"
#include "tests/support/temp_folder.hpp"

namespace lumora::sdl {
namespace {

using Clock = std::chrono::steady_clock;

// A TCP listener on 127.0.0.1 that counts connections and never answers.
class SilentServer {
 public:
  // The port is left at zero in the bind, so the kernel picks a free one and getsockname reads it
  // back for the tests to build addresses from. Listening starts before the thread does, so a
  // client that connects at once waits in the backlog instead of being refused.
  SilentServer() {
    m_socket = socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    bind(m_socket, reinterpret_cast<sockaddr*>(&address), sizeof address);
    listen(m_socket, 8);
    socklen_t length = sizeof address;
    getsockname(m_socket, reinterpret_cast<sockaddr*>(&address), &length);
    port = ntohs(address.sin_port);
    m_thread = std::thread([this] {
      while (!m_stop) {
        // The 20 ms limit is what lets the loop look at m_stop again. A bare accept would block
        // while nobody connects, and the join in the destructor would never return.
        pollfd p{m_socket, POLLIN, 0};
        if (::poll(&p, 1, 20) > 0) {
          const int client = accept(m_socket, nullptr, nullptr);
          // The accepted socket is kept open: closing it would give the client a prompt connection
          // error instead of the silence the timeout tests need.
          if (client >= 0) m_clients.push_back(client), ++accepted;
        }
      }
    });
  }
  // The order matters: once the thread has joined, nothing else touches m_clients or m_socket, so
  // both can be closed without a lock.
  ~SilentServer() {
    m_stop = true;
    m_thread.join();
    for (int c : m_clients) close(c);
    close(m_socket);
  }
  int port = 0;
  // Atomic because the test reads it while the accepting thread may still be counting.
  std::atomic<int> accepted{0};

 private:
  int m_socket = -1;
  std::atomic<bool> m_stop{false};
  std::vector<int> m_clients;
  std::thread m_thread;
};

// Polls about every 2 ms on the calling thread, since answers are delivered there. If the deadline
// passes it returns a failure with a text of its own, which tests compare against to tell an error
// reported by the client from a request that never completed. The deadline must therefore be
// longer than the timeout of the request being awaited.
HttpResponse await(CurlHttp& http, const Pending<HttpResponse>& pending, double seconds = 10) {
  const auto deadline = Clock::now() + std::chrono::duration<double>(seconds);
  while (!pending.ready() && Clock::now() < deadline) {
    http.poll();
    std::this_thread::sleep_for(std::chrono::milliseconds(2));
  }
  return pending.ready() ? pending.value() : HttpResponse{false, 0, {}, "test: no answer in time"};
}

// Everything the backend logs while a test runs.
class LogCapture {
 public:
  // SDL has one log output function for the whole process, so the previous one is saved here and
  // put back by the destructor. SDL holds a pointer to this object meanwhile, so it must stay
  // where it is, and nested captures must end in reverse order.
  LogCapture() {
    SDL_LogGetOutputFunction(&m_previous, &m_previousData);
    SDL_LogSetOutputFunction(
        [](void* self, int, SDL_LogPriority, const char* message) { static_cast<LogCapture*>(self)->text += message; },
        this);
  }
  ~LogCapture() { SDL_LogSetOutputFunction(m_previous, m_previousData); }
  std::string text;

 private:
  SDL_LogOutputFunction m_previous = nullptr;
  void* m_previousData = nullptr;
};

// The certificates are made once and shared by the suite's tests. If either cannot be made, the
// flag stays false and each test is skipped in SetUp before its body runs.
class HttpsTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    temp = std::make_unique<testing::TempFolder>("https");
    folder = temp->path();
    // The first certificate lists the loopback IP because the tests connect by number, not by
    // name. The second lists only a foreign host, which gives the host name check something to
    // reject.
    certificates = testing::makeTestCertificate(folder, "localhost", "IP:127.0.0.1,DNS:localhost") &&
                   testing::makeTestCertificate(folder, "elsewhere", "DNS:elsewhere.invalid");
  }
  static void TearDownTestSuite() { temp.reset(); }
  void SetUp() override {
    if (!certificates) GTEST_SKIP() << "openssl could not make test certificates";
  }
  static inline std::unique_ptr<testing::TempFolder> temp;
  static inline std::filesystem::path folder;
  static inline bool certificates = false;
};

TEST(Http, PlainHttpIsRefusedWithoutConnecting) {
  SilentServer server;
  CurlHttp http;
  LogCapture log;
  const auto pending = http.get({"http://127.0.0.1:" + std::to_string(server.port) + "/subscribe", {{"apikey", "SECRET"}}, 2});
  EXPECT_FALSE(pending.ready());  // completes on the main thread's next poll, like every answer
  http.poll();
  ASSERT_TRUE(pending.ready());
  EXPECT_FALSE(pending.value().ok);
  EXPECT_EQ(pending.value().status, 0);
  EXPECT_NE(pending.value().error.find("https"), std::string::npos);
  // The listener wakes at least every 20 ms, so 100 ms is enough for a stray connection to be
  // counted before zero is expected.
  std::this_thread::sleep_for(std::chrono::milliseconds(100));
  EXPECT_EQ(server.accepted, 0);
  // The refusal is logged with its path, so it can be traced, but without the query value.
  EXPECT_NE(log.text.find("/subscribe"), std::string::npos);
  EXPECT_EQ(log.text.find("SECRET"), std::string::npos);
}

// The TCP connection succeeds but the TLS handshake gets no reply, so only the request's own 0.5 s
// limit can end it. The lower bound of 0.45 s shows that it did wait, and the upper one of 3 s
// lies well below the 10 s of await. One accepted connection shows that the client did not try
// again.
TEST(Http, ASilentServerRunsIntoTheTimeout) {
  SilentServer server;
  CurlHttp http;
  const auto start = Clock::now();
  const HttpResponse response = await(http, http.get({"https://127.0.0.1:" + std::to_string(server.port) + "/", {}, 0.5}));
  const double elapsed = std::chrono::duration<double>(Clock::now() - start).count();
  EXPECT_FALSE(response.ok);
  EXPECT_NE(response.error, "test: no answer in time");
  EXPECT_GE(elapsed, 0.45);
  EXPECT_LT(elapsed, 3.0);
  EXPECT_EQ(server.accepted, 1);
  EXPECT_EQ(http.inFlight(), 0u);
}

TEST_F(HttpsTest, AnswersFromATrustedServerAndKeepsTheQueryOutOfTheLog) {
  testing::TestHttpsServer server(folder / "localhost.pem", folder / "localhost.key", folder / "requests.log");
  ASSERT_GT(server.port, 0);
  // The server's own certificate is given to the client as the authority to trust, which is what
  // lets this handshake succeed.
  CurlHttp http(CurlHttp::Options{(folder / "localhost.pem").string(), 5});
  LogCapture log;
  const HttpResponse response =
      await(http, http.get({"https://127.0.0.1:" + std::to_string(server.port) + "/2.0/lists/members",
                            {{"apikey", "SECRET"}, {"id", "7"}, {"email", "a b+c@d.com"}}, 5}));
  ASSERT_TRUE(response.ok) << response.error;
  EXPECT_EQ(response.status, 200);
  // The server echoes the path it received. The space arrives as %20, the plus as %2B and the at
  // sign as %40; a bare plus could be read as a space in a query.
  EXPECT_EQ(response.body, "path=/2.0/lists/members?apikey=SECRET&id=7&email=a%20b%2Bc%40d.com");
  EXPECT_EQ(log.text.find("SECRET"), std::string::npos);
}

// The control mode's client: the first poll after a request returns with its outcome, whether the
// server answers or never does.
TEST_F(HttpsTest, WaitingForAnswersCompletesEveryRequestInOnePoll) {
  testing::TestHttpsServer server(folder / "localhost.pem", folder / "localhost.key", folder / "requests.log");
  SilentServer silent;
  ASSERT_GT(server.port, 0);
  CurlHttp http(CurlHttp::Options{(folder / "localhost.pem").string(), 5, true});
  const auto answered = http.get({"https://127.0.0.1:" + std::to_string(server.port) + "/a", {}, 5});
  const auto unanswered = http.get({"https://127.0.0.1:" + std::to_string(silent.port) + "/b", {}, 0.5});
  // With the third option set, this single call blocks until both requests are settled: one by its
  // answer, the other by its 0.5 s timeout. That is why await is not used here.
  http.poll();
  ASSERT_TRUE(answered.ready());
  ASSERT_TRUE(unanswered.ready());
  EXPECT_TRUE(answered.value().ok) << answered.value().error;
  EXPECT_EQ(answered.value().body, "path=/a");
  EXPECT_FALSE(unanswered.value().ok);
  EXPECT_EQ(http.inFlight(), 0u);
}

// An answer past its cap fails the request as soon as the cap is passed, streamed without end or
// announced as too long; one that drips without end runs into the total timeout however slowly it
// comes; an answer within the cap arrives whole.
TEST_F(HttpsTest, AnAnswerPastItsCapOrWithoutEndFails) {
  testing::TestHttpsServer server(folder / "localhost.pem", folder / "localhost.key", folder / "requests.log");
  ASSERT_GT(server.port, 0);
  CurlHttp http(CurlHttp::Options{(folder / "localhost.pem").string(), 5});
  const std::string address = "https://127.0.0.1:" + std::to_string(server.port) + "/2.0/lists/subscribe.format";
  // The 64 * 1024 cap is the 65536 named in the expected error. The bulky body is 5 << 20 =
  // 5242880 bytes, so it fails under that cap but fits whole under 6 << 20 = 6291456. The trickle
  // stays below its cap, so its 1 s timeout is what ends it.
  const struct {
    const char* email;
    std::size_t cap;
    double timeout;
    std::string error;  // "" for an answer kept whole
  } cases[] = {
      {"endless@x.org", 64 * 1024, 5, "the answer is longer than 65536 bytes"},
      {"bulky@x.org", 64 * 1024, 5, "the answer is longer than 65536 bytes"},
      {"trickle@x.org", 64 * 1024, 1, "Operation timed out"},
      {"bulky@x.org", 6u << 20, 5, ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.email);
    // Every case uses the same address; the email is the only part of the query that differs, so
    // it selects how the server answers.
    HttpRequest request{address, {{"email[email]", c.email}}, c.timeout};
    request.maxAnswerBytes = c.cap;
    const auto start = Clock::now();
    const HttpResponse response = await(http, http.get(request));
    const double elapsed = std::chrono::duration<double>(Clock::now() - start).count();
    if (c.error.empty()) {
      EXPECT_TRUE(response.ok) << response.error;
      EXPECT_EQ(response.body.size(), 5u << 20);
      continue;
    }
    EXPECT_FALSE(response.ok);
    EXPECT_NE(response.error.find(c.error), std::string::npos) << response.error;
    // A failed request hands over no partial body, even though bytes had arrived before it was cut
    // off.
    EXPECT_TRUE(response.body.empty());
    EXPECT_LT(elapsed, c.timeout + 1) << "within the request's total timeout";
  }
  EXPECT_EQ(http.inFlight(), 0u);
}

// A failed handshake must still be reported by the client itself, with a reason. The query value
// may appear neither in the log nor in that reason, since callers can show or log the error text.
TEST_F(HttpsTest, AnUntrustedCertificateFails) {
  testing::TestHttpsServer server(folder / "localhost.pem", folder / "localhost.key", folder / "requests.log");
  ASSERT_GT(server.port, 0);
  CurlHttp http;  // the system's authorities do not know the test certificate
  LogCapture log;
  const HttpResponse response = await(http, http.get({"https://127.0.0.1:" + std::to_string(server.port) + "/x", {{"apikey", "SECRET"}}, 5}));
  EXPECT_FALSE(response.ok);
  EXPECT_NE(response.error, "test: no answer in time");
  EXPECT_FALSE(response.error.empty());
  EXPECT_NE(log.text.find("/x"), std::string::npos);
  EXPECT_EQ(log.text.find("SECRET"), std::string::npos);
  EXPECT_EQ(response.error.find("SECRET"), std::string::npos);
}

// The client trusts this certificate, so the chain is accepted and only the name is left to fail:
// it covers elsewhere.invalid, while the request goes to 127.0.0.1.
TEST_F(HttpsTest, ACertificateForAnotherHostFails) {
  testing::TestHttpsServer server(folder / "elsewhere.pem", folder / "elsewhere.key", folder / "requests.log");
  ASSERT_GT(server.port, 0);
  CurlHttp http(CurlHttp::Options{(folder / "elsewhere.pem").string(), 5});
  const HttpResponse response = await(http, http.get({"https://127.0.0.1:" + std::to_string(server.port) + "/", {}, 5}));
  EXPECT_FALSE(response.ok);
  EXPECT_NE(response.error, "test: no answer in time");
}

// Brackets in a name stay literal while reserved characters in a value are escaped. An address
// that already has a query is extended with an ampersand, and one without parameters gets no
// trailing question mark.
TEST(Http, QueryValuesArePercentEncodedAndNamesSentAsWritten) {
  EXPECT_EQ(CurlTransfers::fullAddress({"https://h/p", {{"apikey", "0a-us1"}, {"email[email]", "a@b.com"}}}),
            "https://h/p?apikey=0a-us1&email[email]=a%40b.com");
  EXPECT_EQ(CurlTransfers::fullAddress({"https://h/p?v=2", {{"q", "x&y=z ?#"}}}), "https://h/p?v=2&q=x%26y%3Dz%20%3F%23");
  EXPECT_EQ(CurlTransfers::fullAddress({"https://h/p", {}}), "https://h/p");
}

// An at sign marks user info only before the first slash of the path, so the one in /a@b/c is
// kept. An address without a scheme is still cut at its query.
TEST(Http, RedactedAddressDropsUserInfoQueryAndFragment) {
  struct Case {
    const char* url;
    const char* logged;
  };
  const Case cases[] = {
      {"https://us1.api.example/2.0/lists/subscribe.json?apikey=K&id=1", "https://us1.api.example/2.0/lists/subscribe.json"},
      {"https://user:pw@host:8443/p#frag", "https://host:8443/p"},
      {"https://host?x=1", "https://host"},
      {"https://host/a@b/c", "https://host/a@b/c"},
      {"host/no-scheme?k", "host/no-scheme"},
  };
  for (const Case& c : cases) EXPECT_EQ(redactedAddress(c.url), c.logged) << c.url;
}

}  // namespace
}  // namespace lumora::sdl
