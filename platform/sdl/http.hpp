// HTTPS GET for the app. libcurl and the two dozen libraries it pulls in live in a module of their
// own (liblumora_http, curl_transfers.hpp) that the client loads on its first request, so starting
// the app never waits for them; the host calls poll() once per frame, which moves the transfers on
// and completes finished requests on the main thread. When the module cannot be loaded, each
// request fails cleanly (at the next poll) with the reason, logged once.
//
// With waitForAnswers, poll() returns only once every transfer in flight has finished, failed or
// run into its timeout: a scripted run then sees each answer on the same frame on every run, the
// way its films wait for their decoder.
#pragma once

#include <cstddef>
#include <memory>
#include <string>
#include <vector>

#include "platform/services.hpp"

namespace lumora::sdl {

struct HttpOptions {
  std::string caFile;           // certificate authorities file; "" for the system's
  double connectTimeout = 5;    // seconds, capped by each request's total timeout
  bool waitForAnswers = false;  // poll() blocks until nothing is in flight
};

// What the network module makes: the transfers themselves.
class HttpTransfers : public Http {
 public:
  virtual void poll() = 0;
  virtual std::size_t inFlight() const = 0;
};

class CurlHttp final : public Http {
 public:
  using Options = HttpOptions;
  CurlHttp();
  explicit CurlHttp(Options options);
  ~CurlHttp() override;
  CurlHttp(const CurlHttp&) = delete;
  CurlHttp& operator=(const CurlHttp&) = delete;

  // timeoutSeconds: the whole transfer; 0 or less takes 30 s. A non-https address is refused and
  // completed (not ok) at the next poll.
  Pending<HttpResponse> get(const HttpRequest& request) override;
  void poll();
  std::size_t inFlight() const { return m_transfers ? m_transfers->inFlight() : 0; }

 private:
  Options m_options;
  std::unique_ptr<HttpTransfers> m_transfers;  // made on the first request
  std::string m_unavailable;                   // why the module could not be loaded
  std::vector<Pending<HttpResponse>> m_failed;  // requests made without it, failed at the next poll
};

}  // namespace lumora::sdl

// The network module's one entry point, looked up by name.
extern "C" lumora::sdl::HttpTransfers* lumora_make_http_transfers(const lumora::sdl::HttpOptions* options);
