// HTTPS GET over libcurl. One multi handle carries every transfer; the host calls poll() once per
// frame, which moves the transfers on and completes finished requests on the main thread.
// Only https is fetched (redirects too); certificates and host names are checked; each request
// has a connect and a total timeout. Query values are percent-encoded here. Addresses are logged
// without user info, query or fragment, since the query may carry an API key.
//
// With waitForAnswers, poll() returns only once every transfer in flight has finished, failed or
// run into its timeout: a scripted run then sees each answer on the same frame on every run, the
// way its films wait for their decoder.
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
    double connectTimeout = 5;    // seconds, capped by each request's total timeout
    bool waitForAnswers = false;  // poll() blocks until nothing is in flight
  };
  CurlHttp();
  explicit CurlHttp(Options options);
  ~CurlHttp() override;
  CurlHttp(const CurlHttp&) = delete;
  CurlHttp& operator=(const CurlHttp&) = delete;

  // timeoutSeconds: the whole transfer; 0 or less takes 30 s. A non-https address is refused and
  // completed (not ok) at the next poll.
  Pending<HttpResponse> get(const HttpRequest& request) override;
  void poll();
  std::size_t inFlight() const { return m_transfers.size(); }

  // The address a request is sent to: its address, then "?" (or "&") and the query's fields with
  // their values percent-encoded.
  static std::string fullAddress(const HttpRequest& request);

 private:
  struct Transfer;
  void finish(Transfer& transfer, int result);
  void collectFinished();

  Options m_options;
  void* m_multi = nullptr;  // CURLM*
  std::vector<std::unique_ptr<Transfer>> m_transfers;
  std::vector<std::pair<Pending<HttpResponse>, HttpResponse>> m_refused;
};

}  // namespace lumora::sdl
