// One playback's hand-over between the film worker thread, which decodes ahead into a small
// bounded queue, and the main thread, which takes pictures off it as the app clock reaches them.
#pragma once

#include <atomic>
#include <condition_variable>
#include <cstddef>
#include <deque>
#include <memory>
#include <mutex>
#include <string>

#include "platform/film_frame.hpp"

namespace lumora::film {

struct TimedFrame {
  FilmFrame frame;
  double seconds = 0;  // presentation time from the film's first picture
};

// Shared by the main thread and one worker; the worker holds it alive until it has finished, so
// a player may let go of a playback at any moment.
struct FilmSession {
  explicit FilmSession(std::string filmPath) : path(std::move(filmPath)) {}

  const std::string path;
  std::atomic<bool> cancel{false};  // set once, under `mutex`, to stop the worker

  std::mutex mutex;
  std::condition_variable changed;  // a picture queued or taken, the end, or a cancel
  // Everything below is guarded by `mutex`.
  std::deque<TimedFrame> queue;     // decoded pictures not yet due, in presentation order
  bool opened = false;              // the first picture is queued
  bool finished = false;            // no further picture will be queued
  bool workerDone = false;          // the worker has let go of FFmpeg and is returning
  double frameDuration = 0;
  std::string problem;              // why the film could not be played in full; "" when it could
  bool damagedFile = false;         // the problem lies in the file (it would not open or decode)
};

// Pictures decoded ahead of the clock: enough to ride out a slow picture, small in memory
// (a 1844x768 picture is 2.1 MB; each holds one of the decoder's buffers).
inline constexpr std::size_t kQueueCapacity = 4;

// The worker thread's body: decodes session->path until its end or a cancel.
void runFilmWorker(std::shared_ptr<FilmSession> session);

// Stops the worker at its next check and wakes it if it is waiting for room in the queue.
void cancelFilmSession(FilmSession& session);

}  // namespace lumora::film
