#include "film_player.hpp"

#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <system_error>
#include <thread>
#include <utility>
#include <vector>

#include "film_source.hpp"
#include "film_worker.hpp"

namespace lumora {
namespace {

// App clocks add up 1/60 s steps and drift by a few ulps; a picture due exactly now must not
// slip to the next frame because of that.
constexpr double kClockSlack = 1e-6;

void logFilmLine(const std::string& path, const char* what, const std::string& problem) {
  std::fprintf(stderr, "lumora: film \"%s\" %s: %s\n", path.c_str(), what, problem.c_str());
}

}  // namespace

struct FfmpegFilmPlayer::State {
  struct Retired {
    std::thread worker;
    std::shared_ptr<film::FilmSession> session;
  };

  std::string streamingAssets;
  std::string source;
  bool deterministic = false;

  // The playback in progress, if any; a film that failed before it began has no worker.
  std::shared_ptr<film::FilmSession> session;
  std::thread worker;
  // Stopped playbacks whose workers are winding down: joined once done, never waited for.
  std::vector<Retired> retired;

  std::uint64_t generation = 0;  // changes at every play() and stop(), even from a handler
  bool playing = false;
  bool prepared = false;
  double startTime = 0;      // app time at which the first picture went on show
  FilmFrame shown;           // index -1 while nothing is on show
  double shownSeconds = 0;   // presentation time of `shown`
  std::uint64_t pictureSerial = 0;

  // Lets go of the playback in progress; its worker is told to stop and is joined later.
  void retire() {
    if (!session) return;
    film::cancelFilmSession(*session);
    if (worker.joinable()) retired.push_back({std::move(worker), std::move(session)});
    session.reset();
  }

  void joinFinishedWorkers() {
    std::erase_if(retired, [](Retired& entry) {
      {
        std::lock_guard lock(entry.session->mutex);
        if (!entry.session->workerDone) return false;
      }
      entry.worker.join();  // the worker has only its return left
      return true;
    });
  }

  void begin() {
    retire();
    ++generation;
    prepared = false;
    shown = {};  // lets go of the picture, so a stopped film holds none of its buffers
  }

  // Puts the next queued picture on show; the one it replaces goes back to the decoder's pool.
  // Needs session->mutex.
  void showNext(film::FilmSession& from) {
    shown = std::move(from.queue.front().frame);
    shownSeconds = from.queue.front().seconds;
    shown.serial = ++pictureSerial;
    from.queue.pop_front();
  }
};

FfmpegFilmPlayer::FfmpegFilmPlayer(std::string streamingAssetsPath) : m_state(std::make_unique<State>()) {
  m_state->streamingAssets = std::move(streamingAssetsPath);
}

void FfmpegFilmPlayer::deferDecoderLoading() { film::deferFilmDecoder(); }
void FfmpegFilmPlayer::expectFilm() { film::loadFilmDecoderAhead(); }
void FfmpegFilmPlayer::allowDecoderLoading() { film::allowFilmDecoder(); }

FfmpegFilmPlayer::~FfmpegFilmPlayer() {
  m_state->retire();
  for (auto& entry : m_state->retired) entry.worker.join();
  m_state.reset();  // lets go of its pictures: the last may unload the decoder's module
  film::settleFilmDecoder();
}

void FfmpegFilmPlayer::setSource(const std::string& path) {
  if (path == m_state->source) return;
  stop();
  m_state->source = path;
}

const std::string& FfmpegFilmPlayer::source() const { return m_state->source; }

void FfmpegFilmPlayer::play() {
  State& s = *m_state;
  s.begin();
  s.playing = true;
  s.session = std::make_shared<film::FilmSession>(s.source);
  if (s.source.empty()) {
    s.session->finished = true;
    s.session->problem = "no film is set";
    return;
  }
  std::error_code unknown;  // cannot tell (no permission to look): the worker says why it fails
  if (!std::filesystem::exists(s.source, unknown) && !unknown) {
    s.session->finished = true;
    s.session->problem = "does not exist";
    if (onMissingFile) onMissingFile(s.source);
    return;
  }
  try {
    s.worker = std::thread(film::runFilmWorker, s.session);
  } catch (const std::system_error& error) {
    s.session->finished = true;
    s.session->problem = std::string("cannot start its decoding thread: ") + error.what();
  }
}

void FfmpegFilmPlayer::stop() {
  m_state->begin();
  m_state->playing = false;
}

bool FfmpegFilmPlayer::isPlaying() const { return m_state->playing; }
bool FfmpegFilmPlayer::isPrepared() const { return m_state->prepared; }
std::string FfmpegFilmPlayer::streamingAssetsPath() const { return m_state->streamingAssets; }

const FilmFrame* FfmpegFilmPlayer::currentFrame() const {
  return m_state->shown.index >= 0 ? &m_state->shown : nullptr;
}

void FfmpegFilmPlayer::setDeterministic(bool deterministic) { m_state->deterministic = deterministic; }
bool FfmpegFilmPlayer::deterministic() const { return m_state->deterministic; }

void FfmpegFilmPlayer::update(double now) {
  State& s = *m_state;
  s.joinFinishedWorkers();
  if (!s.playing || !s.session) return;
  const std::shared_ptr<film::FilmSession> held = s.session;  // a handler may let go of it
  film::FilmSession& session = *held;

  bool firstPicture = false, newPicture = false, ended = false, damagedFile = false;
  std::string problem;
  {
    std::unique_lock lock(session.mutex);
    if (s.deterministic) session.changed.wait(lock, [&] { return session.opened || session.finished; });
    if (!s.prepared && !session.opened) {
      if (!session.finished) return;  // still opening
      ended = true;                   // nothing could be shown at all
      problem = session.problem;
      damagedFile = session.damagedFile;
    } else {
      if (!s.prepared) {
        s.startTime = now;
        s.prepared = firstPicture = true;
      }
      const double elapsed = now - s.startTime + kClockSlack;
      for (;;) {
        bool took = false;
        while (!session.queue.empty() && session.queue.front().seconds <= elapsed) {
          s.showNext(session);
          took = newPicture = true;
        }
        if (took) session.changed.notify_all();  // room in the queue again
        // Deterministic: the due picture is known once a later one is queued or the film is over.
        if (!s.deterministic || !session.queue.empty() || session.finished) break;
        session.changed.wait(lock);
      }
      if (session.finished && session.queue.empty() && elapsed >= s.shownSeconds + session.frameDuration) {
        ended = true;
        problem = session.problem;
        damagedFile = session.damagedFile;
      }
    }
  }

  // Handlers may start, stop or replace the film; whatever they did wins over the rest.
  const std::uint64_t generation = s.generation;
  if (firstPicture && onPrepared) {
    onPrepared();
    if (s.generation != generation) return;
  }
  if (newPicture && sendFrameReadyEvents && onFrameReady) {
    onFrameReady(s.shown.index);
    if (s.generation != generation) return;
  }
  if (!ended) return;
  if (!problem.empty()) logFilmLine(session.path, s.prepared ? "played in part" : "cannot be played", problem);
  if (damagedFile && onDamagedFile) onDamagedFile(session.path, problem);
  s.playing = false;
  s.retire();  // the worker is done; the last picture stays on show, in memory of its own, so
  if (s.shown.index >= 0) s.shown = film::ownCopy(s.shown);  // the decoder's module can go
  if (onEndReached) onEndReached();
}

}  // namespace lumora
