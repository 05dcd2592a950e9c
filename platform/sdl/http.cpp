/*
 * Forwards requests to a transfer object made by a module loaded at run time, or queues them as
 * failures when the load did not work. get() picks the path and poll() finishes both kinds.
 */
#include "http.hpp"

#include <SDL.h>

#include <utility>

#include "platform/modules/module_loader.hpp"

namespace lumora::sdl {

namespace {

using Factory = HttpTransfers* (*)(const HttpOptions*);

// The static makes loading a single attempt per process: later clients share its result, failure
// included.
const modules::LoadedModule& networkModule() {
  static const modules::LoadedModule loaded = modules::loadModule(
      "the network module", LUMORA_HTTP_MODULE_NAME, LUMORA_HTTP_MODULE, "lumora_make_http_transfers");
  return loaded;
}

}  // namespace

CurlHttp::CurlHttp() : CurlHttp(Options{}) {}

CurlHttp::CurlHttp(Options options) : m_options(std::move(options)) {}

CurlHttp::~CurlHttp() = default;

Pending<HttpResponse> CurlHttp::get(const HttpRequest& request) {
  if (!m_transfers && m_unavailable.empty()) {
    const modules::LoadedModule& module = networkModule();
    if (module.entryPoint) {
      m_transfers.reset(reinterpret_cast<Factory>(module.entryPoint)(&m_options));
    } else {
      m_unavailable = module.problem;
      SDL_LogWarn(SDL_LOG_CATEGORY_APPLICATION, "http: %s", m_unavailable.c_str());
    }
  }
  if (m_transfers) return m_transfers->get(request);
  m_failed.emplace_back();
  return m_failed.back();
}

void CurlHttp::poll() {
  // The list is emptied before anything completes, so a get() made during completion joins a fresh
  // list and waits for the next poll.
  for (const auto& pending : std::exchange(m_failed, {})) {
    HttpResponse failed;
    failed.error = m_unavailable;
    pending.complete(std::move(failed));
  }
  if (m_transfers) m_transfers->poll();
}

}  // namespace lumora::sdl
