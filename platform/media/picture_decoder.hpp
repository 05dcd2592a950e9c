// Decoding pack pictures: the one way a PNG file becomes 8-bit RGBA (with its opacity noted for
// the renderer), and a background thread that decodes pictures ahead of their first use, so that
// a page's large pictures are ready when the page opens instead of stalling the frame that shows it.
#pragma once

#include <SDL.h>

#include <condition_variable>
#include <deque>
#include <filesystem>
#include <memory>
#include <mutex>
#include <string>
#include <thread>

namespace lumora::media {

// A decoded picture: an SDL_PIXELFORMAT_RGBA32 surface (owned) and whether every pixel is opaque.
struct DecodedPicture {
  SDL_Surface* rgba = nullptr;
  bool opaque = false;
  std::string problem;   // why there is no surface, when there is none
  bool refused = false;  // not a PNG file the size limit allows (rather than one that failed to decode)
  bool decodedAhead = false;  // by the decoding thread
};

// Checks the PNG header against the size limit, then decodes with libpng. Safe on any thread.
DecodedPicture decodePicture(const std::filesystem::path& file);
// Whether every pixel of an SDL_PIXELFORMAT_RGBA32 surface has full alpha.
bool everyPixelOpaque(const SDL_Surface* rgba);

// One decoding thread and its queue. Results are taken on the owner's thread.
class PictureDecoder {
 public:
  struct Job;
  PictureDecoder();
  ~PictureDecoder();  // drops what is queued, waits for the picture in hand
  PictureDecoder(const PictureDecoder&) = delete;
  PictureDecoder& operator=(const PictureDecoder&) = delete;

  std::shared_ptr<Job> queue(const std::filesystem::path& file);
  // The job's picture: decoded here at once if the thread has not started it, else waited for.
  // The caller owns the surface afterwards.
  DecodedPicture take(const std::shared_ptr<Job>& job);
  // Frees the job's picture, now or whenever it is done.
  void drop(const std::shared_ptr<Job>& job);
  bool done(const Job& job);

 private:
  void run();

  std::mutex m_mutex;
  std::condition_variable m_changed;
  std::deque<std::shared_ptr<Job>> m_queue;
  bool m_stop = false;
  std::thread m_thread;  // last: started once the rest is ready
};

}  // namespace lumora::media
