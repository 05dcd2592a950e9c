// HTTPS GET over libcurl. One multi handle carries every transfer; the host calls poll() once per
// frame, which moves the transfers on and completes finished requests on the main thread.
// Only https is fetched (redirects too); certificates and host names are checked; each request
// has a connect and a total timeout. Addresses are logged without user info, query or fragment,
// since the query may carry an API key.
#pragma once

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "platform/services.hpp"

namespace lumora::sdl {

// scheme://host[:port]/path of an address: no user info, query or fragment.
std::string redactedAddress(const std::string& url);

class CurlHttp final : public Http {
 public:
  struct Options {
    std::string caFile;           // certificate authorities file; "" for the system's
    double connectTimeout = 10;   // seconds, capped by each request's total timeout
  };
  CurlHttp();
  explicit CurlHttp(Options options);
  ~CurlHttp() override;
  CurlHttp(const CurlHttp&) = delete;
  CurlHttp& operator=(const CurlHttp&) = delete;

  // timeoutSeconds: the whole transfer; 0 or less takes 30 s. A non-https address is refused and
  // completed (not ok) at the next poll.
  Pending<HttpResponse> get(const std::string& url, double timeoutSeconds) override;
  void poll();
  std::size_t inFlight() const { return m_transfers.size(); }

 private:
  struct Transfer;
  void finish(Transfer& transfer, int result);

  Options m_options;
  void* m_multi = nullptr;  // CURLM*
  std::vector<std::unique_ptr<Transfer>> m_transfers;
  std::vector<std::pair<Pending<HttpResponse>, HttpResponse>> m_refused;
};

}  // namespace lumora::sdl
