// A local HTTPS server with a certificate of our own, for the tests of the HTTPS client and of the
// newsletter sign-up. It runs python3's http.server in a child process on 127.0.0.1 and writes the
// request target of every GET it receives to a log file, one line each.
//
// A request whose query carries "email[email]" is answered as the mailing-list service would,
// chosen by the address: one starting "fail500" gets HTTP 500, "refused" HTTP 200 with the
// service's error object, "silent" no answer at all, "endless" HTTP 200 and "[" without end,
// "trickle" HTTP 200 and one byte every half second without end, "bulky" a 5 MB body of "[" with
// its length announced; any other the member record. Every other request is answered 200 with the
// body "path=" and its target.
#pragma once

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace lumora::testing {

// folder/name.pem and folder/name.key: a self-signed certificate for the given subjectAltName.
inline bool makeTestCertificate(const std::filesystem::path& folder, const std::string& name, const std::string& altNames) {
  const std::string command = "openssl req -x509 -newkey ec -pkeyopt ec_paramgen_curve:prime256v1 -nodes -days 2 -subj /CN=" +
                              name + " -addext subjectAltName=" + altNames + " -keyout " + (folder / (name + ".key")).string() +
                              " -out " + (folder / (name + ".pem")).string() + " >/dev/null 2>&1";
  return std::system(command.c_str()) == 0;
}

class TestHttpsServer {
 public:
  TestHttpsServer(const std::filesystem::path& cert, const std::filesystem::path& key, std::filesystem::path log)
      : m_log(std::move(log)) {
    static const char* script = R"(
import http.server, json, ssl, sys, time, urllib.parse
log = open(sys.argv[3], "a")
class Handler(http.server.BaseHTTPRequestHandler):
    def do_GET(self):
        log.write(self.path + "\n")
        log.flush()
        query = urllib.parse.parse_qs(urllib.parse.urlsplit(self.path).query)
        if "email[email]" in query:
            email = query["email[email]"][0]
            if email.startswith("silent"):
                time.sleep(120)
                return
            if email.startswith(("endless", "trickle")):
                self.send_response(200)
                self.end_headers()
                chunk, pause = (b"[" * 65536, 0) if email.startswith("endless") else (b"[", 0.5)
                try:
                    while True:
                        self.wfile.write(chunk)
                        self.wfile.flush()
                        time.sleep(pause)
                except OSError:
                    return
            if email.startswith("bulky"):
                self.send_response(200)
                self.send_header("Content-Length", str(5 << 20))
                self.end_headers()
                try:
                    self.wfile.write(b"[" * (5 << 20))
                except OSError:
                    pass
                return
            status = 500 if email.startswith("fail500") else 200
            if email.startswith("fail500"):
                body = {"status": "error", "code": -99, "name": "Unknown_Exception"}
            elif email.startswith("refused"):
                body = {"status": "error", "code": 214, "name": "List_AlreadySubscribed"}
            else:
                body = {"email": email, "euid": "4a1f", "leid": "27"}
            body = json.dumps(body).encode()
        else:
            status, body = 200, ("path=" + self.path).encode()
        self.send_response(status)
        self.send_header("Content-Length", str(len(body)))
        self.end_headers()
        self.wfile.write(body)
    def log_message(self, *args):
        pass
server = http.server.ThreadingHTTPServer(("127.0.0.1", 0), Handler)
server.daemon_threads = True
context = ssl.SSLContext(ssl.PROTOCOL_TLS_SERVER)
context.load_cert_chain(sys.argv[1], sys.argv[2])
server.socket = context.wrap_socket(server.socket, server_side=True)
print(server.server_address[1], flush=True)
server.serve_forever()
)";
    int out[2];
    if (::pipe(out) != 0) return;
    m_pid = ::fork();
    if (m_pid == 0) {
      ::dup2(out[1], 1);
      ::close(out[0]);
      ::execlp("python3", "python3", "-c", script, cert.c_str(), key.c_str(), m_log.c_str(), static_cast<char*>(nullptr));
      ::_exit(127);
    }
    ::close(out[1]);
    FILE* in = ::fdopen(out[0], "r");
    if (in && std::fscanf(in, "%d", &port) != 1) port = 0;
    if (in) std::fclose(in);
  }
  ~TestHttpsServer() {
    if (m_pid > 0) {
      ::kill(m_pid, SIGTERM);
      ::waitpid(m_pid, nullptr, 0);
    }
  }
  TestHttpsServer(const TestHttpsServer&) = delete;
  TestHttpsServer& operator=(const TestHttpsServer&) = delete;

  // The request targets received so far, in order.
  std::vector<std::string> requests() const {
    std::ifstream in(m_log);
    std::vector<std::string> lines;
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    return lines;
  }

  int port = 0;  // 0 when the server did not start

 private:
  std::filesystem::path m_log;
  pid_t m_pid = -1;
};

}  // namespace lumora::testing
