#include <gtest/gtest.h>

#include <SDL.h>
#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <signal.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <cstdio>
#include <fstream>
#include <memory>
#include <thread>

#include "platform/sdl/http.hpp"
#include "tests/support/temp_folder.hpp"

namespace lumora::sdl {
namespace {

using Clock = std::chrono::steady_clock;

// A TCP listener on 127.0.0.1 that counts connections and never answers.
class SilentServer {
 public:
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
        pollfd p{m_socket, POLLIN, 0};
        if (::poll(&p, 1, 20) > 0) {
          const int client = accept(m_socket, nullptr, nullptr);
          if (client >= 0) m_clients.push_back(client), ++accepted;
        }
      }
    });
  }
  ~SilentServer() {
    m_stop = true;
    m_thread.join();
    for (int c : m_clients) close(c);
    close(m_socket);
  }
  int port = 0;
  std::atomic<int> accepted{0};

 private:
  int m_socket = -1;
  std::atomic<bool> m_stop{false};
  std::vector<int> m_clients;
  std::thread m_thread;
};

// An HTTPS server in a child python3 process that answers every GET with "path=<path>".
class TlsServer {
 public:
  TlsServer(const std::filesystem::path& cert, const std::filesystem::path& key) {
    static const char* script = R"(
import http.server, ssl, sys
class Echo(http.server.BaseHTTPRequestHandler):
    def do_GET(self):
        body = ("path=" + self.path).encode()
        self.send_response(200)
        self.send_header("Content-Length", str(len(body)))
        self.end_headers()
        self.wfile.write(body)
    def log_message(self, *args):
        pass
server = http.server.ThreadingHTTPServer(("127.0.0.1", 0), Echo)
context = ssl.SSLContext(ssl.PROTOCOL_TLS_SERVER)
context.load_cert_chain(sys.argv[1], sys.argv[2])
server.socket = context.wrap_socket(server.socket, server_side=True)
print(server.server_address[1], flush=True)
server.serve_forever()
)";
    int out[2];
    if (pipe(out) != 0) return;
    m_pid = fork();
    if (m_pid == 0) {
      dup2(out[1], 1);
      close(out[0]);
      execlp("python3", "python3", "-c", script, cert.c_str(), key.c_str(), static_cast<char*>(nullptr));
      _exit(127);
    }
    close(out[1]);
    FILE* in = fdopen(out[0], "r");
    if (in && std::fscanf(in, "%d", &port) != 1) port = 0;
    if (in) fclose(in);
  }
  ~TlsServer() {
    if (m_pid > 0) {
      kill(m_pid, SIGTERM);
      waitpid(m_pid, nullptr, 0);
    }
  }
  int port = 0;

 private:
  pid_t m_pid = -1;
};

bool makeCertificate(const std::filesystem::path& folder, const std::string& name, const std::string& altNames) {
  const std::string command = "openssl req -x509 -newkey ec -pkeyopt ec_paramgen_curve:prime256v1 -nodes -days 2 -subj /CN=" +
                              name + " -addext subjectAltName=" + altNames + " -keyout " + (folder / (name + ".key")).string() +
                              " -out " + (folder / (name + ".pem")).string() + " >/dev/null 2>&1";
  return std::system(command.c_str()) == 0;
}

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

class HttpsTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    temp = std::make_unique<testing::TempFolder>("https");
    folder = temp->path();
    certificates = makeCertificate(folder, "localhost", "IP:127.0.0.1,DNS:localhost") &&
                   makeCertificate(folder, "elsewhere", "DNS:elsewhere.invalid");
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
  const auto pending = http.get("http://127.0.0.1:" + std::to_string(server.port) + "/subscribe?apikey=SECRET", 2);
  EXPECT_FALSE(pending.ready());  // completes on the main thread's next poll, like every answer
  http.poll();
  ASSERT_TRUE(pending.ready());
  EXPECT_FALSE(pending.value().ok);
  EXPECT_EQ(pending.value().status, 0);
  EXPECT_NE(pending.value().error.find("https"), std::string::npos);
  std::this_thread::sleep_for(std::chrono::milliseconds(100));
  EXPECT_EQ(server.accepted, 0);
  EXPECT_NE(log.text.find("/subscribe"), std::string::npos);
  EXPECT_EQ(log.text.find("SECRET"), std::string::npos);
}

TEST(Http, ASilentServerRunsIntoTheTimeout) {
  SilentServer server;
  CurlHttp http;
  const auto start = Clock::now();
  const HttpResponse response = await(http, http.get("https://127.0.0.1:" + std::to_string(server.port) + "/", 0.5));
  const double elapsed = std::chrono::duration<double>(Clock::now() - start).count();
  EXPECT_FALSE(response.ok);
  EXPECT_NE(response.error, "test: no answer in time");
  EXPECT_GE(elapsed, 0.45);
  EXPECT_LT(elapsed, 3.0);
  EXPECT_EQ(server.accepted, 1);
  EXPECT_EQ(http.inFlight(), 0u);
}

TEST_F(HttpsTest, AnswersFromATrustedServerAndKeepsTheQueryOutOfTheLog) {
  TlsServer server(folder / "localhost.pem", folder / "localhost.key");
  ASSERT_GT(server.port, 0);
  CurlHttp http(CurlHttp::Options{(folder / "localhost.pem").string(), 5});
  LogCapture log;
  const HttpResponse response =
      await(http, http.get("https://127.0.0.1:" + std::to_string(server.port) + "/2.0/lists/subscribe.json?apikey=SECRET&id=7", 5));
  ASSERT_TRUE(response.ok) << response.error;
  EXPECT_EQ(response.status, 200);
  EXPECT_EQ(response.body, "path=/2.0/lists/subscribe.json?apikey=SECRET&id=7");
  EXPECT_EQ(log.text.find("SECRET"), std::string::npos);
}

TEST_F(HttpsTest, AnUntrustedCertificateFails) {
  TlsServer server(folder / "localhost.pem", folder / "localhost.key");
  ASSERT_GT(server.port, 0);
  CurlHttp http;  // the system's authorities do not know the test certificate
  LogCapture log;
  const HttpResponse response = await(http, http.get("https://127.0.0.1:" + std::to_string(server.port) + "/x?apikey=SECRET", 5));
  EXPECT_FALSE(response.ok);
  EXPECT_NE(response.error, "test: no answer in time");
  EXPECT_FALSE(response.error.empty());
  EXPECT_NE(log.text.find("/x"), std::string::npos);
  EXPECT_EQ(log.text.find("SECRET"), std::string::npos);
  EXPECT_EQ(response.error.find("SECRET"), std::string::npos);
}

TEST_F(HttpsTest, ACertificateForAnotherHostFails) {
  TlsServer server(folder / "elsewhere.pem", folder / "elsewhere.key");
  ASSERT_GT(server.port, 0);
  CurlHttp http(CurlHttp::Options{(folder / "elsewhere.pem").string(), 5});
  const HttpResponse response = await(http, http.get("https://127.0.0.1:" + std::to_string(server.port) + "/", 5));
  EXPECT_FALSE(response.ok);
  EXPECT_NE(response.error, "test: no answer in time");
}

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
