// The transfers over libcurl: the network module's whole work.
#include "curl_transfers.hpp"

#include <SDL.h>
#include <curl/curl.h>

#include <algorithm>
#include <cctype>

namespace lumora::sdl {

namespace {

// Seconds for the whole transfer, used when the request gives zero or a negative timeout.
constexpr double kDefaultTimeout = 30;

bool isHttps(const std::string& url) {
  static const std::string prefix = "https://";
  if (url.size() <= prefix.size()) return false;
  return std::equal(prefix.begin(), prefix.end(), url.begin(),
                    [](char p, char c) { return p == std::tolower(static_cast<unsigned char>(c)); });
}

void initCurlOnce() {
  // The static's initialiser runs once per process, however many CurlTransfers are created.
  static const bool done = [] {
    curl_global_init(CURL_GLOBAL_DEFAULT);
    return true;
  }();
  (void)done;
}

}  // namespace

std::string redactedAddress(const std::string& url) {
  std::string rest = url.substr(0, url.find_first_of("?#"));
  const auto schemeEnd = rest.find("://");
  const std::size_t hostStart = schemeEnd == std::string::npos ? 0 : schemeEnd + 3;
  const auto pathStart = rest.find('/', hostStart);
  const auto at = rest.rfind('@', pathStart == std::string::npos ? std::string::npos : pathStart);
  if (at != std::string::npos && at >= hostStart) rest.erase(hostStart, at + 1 - hostStart);
  return rest;
}

// One request in flight. Curl keeps raw pointers to this object and to its error buffer, so it
// lives behind a unique_ptr and must stay at its address until its easy handle is cleaned up.
struct CurlTransfers::Transfer {
  CURL* easy = nullptr;
  Pending<HttpResponse> pending;
  std::string body;
  std::size_t maxBody = 0;
  bool tooLong = false;  // the answer ran past maxBody: the transfer was stopped
  std::string logAddress;
  std::string query;  // kept out of every message
  // Starts out empty, which lets finish() tell whether curl wrote a message.
  char error[CURL_ERROR_SIZE] = {};

  // Keeps the answer up to its cap; past it, stops the transfer (curl fails it as a write
  // error), so a server that streams without end costs no more than the cap.
  static size_t append(char* data, size_t size, size_t count, void* self) {
    auto& t = *static_cast<Transfer*>(self);
    const size_t bytes = size * count;
    // The body never exceeds maxBody, so the subtraction cannot wrap. With a cap of 100 and 90
    // bytes held, 10 more are kept, while 11 stop the transfer and none of them is stored.
    if (bytes > t.maxBody - t.body.size()) {
      t.tooLong = true;
      return 0;
    }
    t.body.append(data, bytes);
    return bytes;
  }
};

CurlTransfers::CurlTransfers(HttpOptions options) : m_options(std::move(options)) {
  initCurlOnce();
  m_multi = curl_multi_init();
}

// Each easy handle leaves the multi handle before it is cleaned up, and the multi handle goes
// last, the order libcurl asks for.
CurlTransfers::~CurlTransfers() {
  for (auto& transfer : m_transfers) {
    curl_multi_remove_handle(static_cast<CURLM*>(m_multi), transfer->easy);
    curl_easy_cleanup(transfer->easy);
  }
  curl_multi_cleanup(static_cast<CURLM*>(m_multi));
}

// The address with its query appended, each value percent-encoded.
std::string CurlTransfers::fullAddress(const HttpRequest& request) {
  std::string url = request.address;
  char separator = url.find('?') == std::string::npos ? '?' : '&';
  for (const auto& [name, value] : request.query) {
    char* encoded = curl_easy_escape(nullptr, value.c_str(), static_cast<int>(value.size()));
    url += separator + name + "=" + (encoded ? encoded : "");
    curl_free(encoded);
    separator = '&';
  }
  return url;
}

Pending<HttpResponse> CurlTransfers::get(const HttpRequest& request) {
  Pending<HttpResponse> pending;
  const std::string url = fullAddress(request);
  const std::string logAddress = redactedAddress(url);
  if (!isHttps(url)) {
    SDL_LogWarn(SDL_LOG_CATEGORY_APPLICATION, "http: refused %s: only https is fetched", logAddress.c_str());
    HttpResponse refused;
    refused.error = "refused: only https addresses are fetched";
    // Queued rather than completed here, so the caller holds its pending before poll() delivers
    // the answer.
    m_refused.emplace_back(pending, std::move(refused));
    return pending;
  }
  const double total = request.timeoutSeconds > 0 ? request.timeoutSeconds : kDefaultTimeout;
  auto transfer = std::make_unique<Transfer>();
  transfer->pending = pending;
  transfer->logAddress = logAddress;
  transfer->maxBody = request.maxAnswerBytes;
  // Holds the leading '?' but not the fragment. Without a '#' the count comes out huge and substr
  // stops at the end of the string.
  if (const auto q = url.find('?'); q != std::string::npos) transfer->query = url.substr(q, url.find('#', q) - q);
  CURL* easy = transfer->easy = curl_easy_init();
  curl_easy_setopt(easy, CURLOPT_URL, url.c_str());
  curl_easy_setopt(easy, CURLOPT_PROTOCOLS_STR, "https");
  // isHttps() saw only the first address; a redirect target is chosen by the server, so the same
  // limit has to be set for redirects.
  curl_easy_setopt(easy, CURLOPT_REDIR_PROTOCOLS_STR, "https");
  curl_easy_setopt(easy, CURLOPT_FOLLOWLOCATION, 1L);
  curl_easy_setopt(easy, CURLOPT_MAXREDIRS, 5L);
  curl_easy_setopt(easy, CURLOPT_SSL_VERIFYPEER, 1L);
  curl_easy_setopt(easy, CURLOPT_SSL_VERIFYHOST, 2L);
  if (!m_options.caFile.empty()) curl_easy_setopt(easy, CURLOPT_CAINFO, m_options.caFile.c_str());
  // Connecting may not take longer than the whole request: a connect timeout of 10 with a total of
  // 5 gives 5000 ms.
  curl_easy_setopt(easy, CURLOPT_CONNECTTIMEOUT_MS, static_cast<long>(std::min(m_options.connectTimeout, total) * 1000));
  curl_easy_setopt(easy, CURLOPT_TIMEOUT_MS, static_cast<long>(total * 1000));
  // Keeps curl from using signals for its timeouts, which do not mix well with a program that has
  // several threads.
  curl_easy_setopt(easy, CURLOPT_NOSIGNAL, 1L);
  curl_easy_setopt(easy, CURLOPT_USERAGENT, "Lumora/0.1");
  curl_easy_setopt(easy, CURLOPT_WRITEFUNCTION, Transfer::append);
  curl_easy_setopt(easy, CURLOPT_WRITEDATA, transfer.get());
  // An announced length over the cap is refused before any of it comes.
  curl_easy_setopt(easy, CURLOPT_MAXFILESIZE_LARGE, static_cast<curl_off_t>(request.maxAnswerBytes));
  curl_easy_setopt(easy, CURLOPT_ERRORBUFFER, transfer->error);
  curl_easy_setopt(easy, CURLOPT_PRIVATE, transfer.get());
  if (curl_multi_add_handle(static_cast<CURLM*>(m_multi), easy) != CURLM_OK) {
    // This transfer never enters m_transfers, so its handle is released here, before the Transfer
    // it points into is destroyed on return.
    curl_easy_cleanup(easy);
    HttpResponse failed;
    failed.error = "the request could not be started";
    m_refused.emplace_back(pending, std::move(failed));
    return pending;
  }
  m_transfers.push_back(std::move(transfer));
  return pending;
}

// Turns curl's result into the response and completes the pending. The easy handle must still be
// alive, since the status is read from it. ok means that the transfer completed, not that the
// server agreed: a 404 page arrives with ok set and its status in the response.
void CurlTransfers::finish(Transfer& transfer, int result) {
  HttpResponse response;
  curl_easy_getinfo(transfer.easy, CURLINFO_RESPONSE_CODE, &response.status);
  response.ok = result == CURLE_OK;
  if (response.ok) {
    response.body = std::move(transfer.body);
  } else if (transfer.tooLong || result == CURLE_FILESIZE_EXCEEDED) {
    // Two ways to pass the cap end here: a length announced too large, which curl reports itself,
    // and a body that outgrew it on the way, which curl reports as a write error and only tooLong
    // tells apart.
    response.error = "the answer is longer than " + std::to_string(transfer.maxBody) + " bytes";
  } else {
    // The buffer's message is more specific than the general text for the code, so it is preferred
    // when there is one.
    response.error = transfer.error[0] ? transfer.error : curl_easy_strerror(static_cast<CURLcode>(result));
    if (!transfer.query.empty())
      for (auto at = response.error.find(transfer.query); at != std::string::npos; at = response.error.find(transfer.query))
        response.error.replace(at, transfer.query.size(), "?...");
  }
  if (!response.ok)
    SDL_LogWarn(SDL_LOG_CATEGORY_APPLICATION, "http: %s failed: %s", transfer.logAddress.c_str(),
                response.error.c_str());
  transfer.pending.complete(std::move(response));
}

// Transfers advance only while this runs, so it has to be called repeatedly. The refused list is
// swapped out before it is walked, so an entry added meanwhile goes to the new list and waits for
// the next call.
void CurlTransfers::poll() {
  for (auto& [pending, response] : std::exchange(m_refused, {})) pending.complete(std::move(response));
  collectFinished();
  // Every transfer has a total timeout, so this ends.
  while (m_options.waitForAnswers && !m_transfers.empty()) {
    // Sleeps until there is network activity, at most 50 ms, instead of spinning.
    curl_multi_poll(static_cast<CURLM*>(m_multi), nullptr, 0, 50, nullptr);
    collectFinished();
  }
}

void CurlTransfers::collectFinished() {
  if (m_transfers.empty()) return;
  auto* multi = static_cast<CURLM*>(m_multi);
  int running = 0;
  curl_multi_perform(multi, &running);
  int queued = 0;
  while (CURLMsg* message = curl_multi_info_read(multi, &queued)) {
    if (message->msg != CURLMSG_DONE) continue;
    // Handle and result are copied out first, because removing the handle from the multi
    // invalidates the message.
    CURL* easy = message->easy_handle;
    const CURLcode result = message->data.result;
    auto it = std::find_if(m_transfers.begin(), m_transfers.end(), [&](const auto& t) { return t->easy == easy; });
    curl_multi_remove_handle(multi, easy);
    if (it == m_transfers.end()) continue;
    finish(**it, result);
    // Cleanup comes before the erase, which frees the buffers the handle still points to.
    curl_easy_cleanup(easy);
    m_transfers.erase(it);
  }
}

}  // namespace lumora::sdl
