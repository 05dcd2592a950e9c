#include "film_worker.hpp"

#include <cstdint>
#include <utility>

#include "film_source.hpp"

namespace lumora::film {
namespace {

// Decodes until the end or a cancel; returns why the film fell short, or "", with `fileAtFault`
// set when the reason lies in the file rather than in the decoder's module.
std::string decodeInto(FilmSession& session, bool& fileAtFault) {
  std::string unavailable;
  const LoadedFilmSource loaded = makeFilmSource(session.cancel, unavailable);
  FilmSource* decoder = loaded.source.get();
  if (!decoder) return unavailable;
  fileAtFault = true;
  if (!decoder->open(session.path)) return decoder->problem();

  std::int64_t index = 0;
  for (;;) {
    {
      std::unique_lock lock(session.mutex);
      session.changed.wait(lock, [&] { return session.queue.size() < kQueueCapacity || session.cancel.load(); });
      if (session.cancel.load()) return "";
    }
    FilmFrame frame;
    double seconds = 0;
    if (decoder->next(frame, seconds) != FilmSource::Result::Picture) break;
    holdModuleWith(frame, loaded.module);
    frame.index = index++;
    std::lock_guard lock(session.mutex);
    session.queue.push_back({std::move(frame), seconds});
    session.frameDuration = decoder->frameDuration();
    session.opened = true;
    session.changed.notify_all();
  }
  if (session.cancel.load()) return "";
  if (index == 0 && decoder->problem().empty()) return "no picture could be decoded";
  return decoder->problem();
}

}  // namespace

void runFilmWorker(std::shared_ptr<FilmSession> session) {
  bool fileAtFault = false;
  std::string problem = decodeInto(*session, fileAtFault);  // the decoder and its files are closed on return
  std::lock_guard lock(session->mutex);
  session->damagedFile = fileAtFault && !problem.empty();
  session->problem = std::move(problem);
  session->finished = true;
  session->workerDone = true;
  session->changed.notify_all();
}

void cancelFilmSession(FilmSession& session) {
  // Holding the mutex keeps the cancel from slipping in between the worker's check and its sleep,
  // where the notify would be lost.
  std::lock_guard lock(session.mutex);
  session.cancel.store(true);
  session.changed.notify_all();
}

}  // namespace lumora::film
