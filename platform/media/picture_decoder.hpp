// Decoding pack pictures: the one way a PNG file becomes 8-bit RGBA (with its opacity noted for
// the renderer and kept for hit tests), or its opacity alone, and a background thread that decodes pictures ahead of their first use, so that
// a page's large pictures are ready when the page opens instead of stalling the frame that shows it.
#pragma once

#include <SDL.h>

#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <deque>
#include <filesystem>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace lumora::media {

// What a decoded picture keeps: its pixels for drawing, or only what hit tests read.
enum class PictureUse { Drawn, HitTestsOnly };

// A decoded picture: its size, whether every pixel is opaque, the opacity of each pixel unless
// every one is, and (for a picture to draw) an SDL_PIXELFORMAT_RGBA32 surface, owned.
struct DecodedPicture {
  int width = 0, height = 0;  // 0 when it did not decode
  bool opaque = false;
  std::vector<std::uint8_t> alpha;  // row by row, one byte a pixel; empty when opaque
  SDL_Surface* rgba = nullptr;
  int reduction = 0;     // rgba holds the picture shrunk by this power of two (box_filter.hpp)
  std::string problem;   // why it did not decode, when it did not
  bool refused = false;  // not a PNG file the size limit allows (rather than one that failed to decode)
  bool decodedAhead = false;  // by the decoding thread
};

// Checks the PNG header against the size limit, then decodes with libpng; a picture for hit tests
// only without an alpha channel is not decoded at all. A picture to draw keeps its pixels shrunk by
// `reduction`, its opacity for hit tests whole. Safe on any thread.
DecodedPicture decodePicture(const std::filesystem::path& file, PictureUse use = PictureUse::Drawn, int reduction = 0);
// Decodes a picture known to be width x height into RGBA rows at `pixels`; "" when it did, else why
// not. Safe on any thread.
std::string decodePixelsInto(const std::filesystem::path& file, int width, int height, void* pixels, int pitch);
// The alpha bytes of an SDL_PIXELFORMAT_RGBA32 surface, row by row; empty when every one is 255.
std::vector<std::uint8_t> alphaOf(const SDL_Surface* rgba);

// One decoding thread and its queue. Results are taken on the owner's thread.
class PictureDecoder {
 public:
  struct Job;
  explicit PictureDecoder(PictureUse use = PictureUse::Drawn);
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
  // While held, the thread decodes nothing (what is queued waits; take() still decodes at once).
  void hold(bool held);
  // Pictures decoded from now on keep their pixels shrunk by this power of two.
  void setReduction(int reduction) { m_reduction.store(reduction, std::memory_order_relaxed); }

 private:
  void run();

  const PictureUse m_use;
  std::atomic<int> m_reduction{0};
  std::mutex m_mutex;
  std::condition_variable m_changed;
  std::deque<std::shared_ptr<Job>> m_queue;
  bool m_stop = false;
  bool m_held = false;
  std::thread m_thread;  // last: started once the rest is ready
};

}  // namespace lumora::media
