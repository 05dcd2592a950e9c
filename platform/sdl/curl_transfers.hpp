// HTTPS GET over libcurl, in the network module (http_module.cpp) that CurlHttp loads on the
// first request. One multi handle carries every transfer; poll() moves them on and completes the
// finished requests on the main thread. Only https is fetched (redirects too); certificates and
// host names are checked; each request has a connect and a total timeout and a cap on its answer. Query values are
// percent-encoded here. Addresses are logged without user info, query or fragment.
#pragma once

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "platform/sdl/http.hpp"

namespace lumora::sdl {

// scheme://host[:port]/path of an address: no user info, query or fragment, since the query may
// carry an API key.
std::string redactedAddress(const std::string& url);

class CurlTransfers final : public HttpTransfers {
 public:
  explicit CurlTransfers(HttpOptions options);
  ~CurlTransfers() override;
  CurlTransfers(const CurlTransfers&) = delete;
  CurlTransfers& operator=(const CurlTransfers&) = delete;

  // timeoutSeconds: the whole transfer; 0 or less takes 30 s. A non-https address is refused and
  // completed (not ok) at the next poll.
  Pending<HttpResponse> get(const HttpRequest& request) override;
  void poll() override;
  std::size_t inFlight() const override { return m_transfers.size(); }

  // The address a request is sent to: its address, then "?" (or "&") and the query's fields with
  // their values percent-encoded.
  static std::string fullAddress(const HttpRequest& request);

 private:
  struct Transfer;
  void finish(Transfer& transfer, int result);
  void collectFinished();

  HttpOptions m_options;
  void* m_multi = nullptr;  // CURLM*
  std::vector<std::unique_ptr<Transfer>> m_transfers;
  std::vector<std::pair<Pending<HttpResponse>, HttpResponse>> m_refused;
};

}  // namespace lumora::sdl
