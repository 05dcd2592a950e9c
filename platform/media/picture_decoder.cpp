/*
 * Turns PNG files into RGBA surfaces and opacity bytes, at once on the calling thread or ahead of
 * time on one background thread. Both ways check the header before libpng is given the file, so an
 * oversized picture costs only a 24-byte read. Background jobs pass through a queue under one
 * mutex, and a job's state settles who takes or frees its surface. Decoding runs outside the
 * mutex, so the thread looks at the state again before it hands the result over.
 */
#include "picture_decoder.hpp"

#include <png.h>

#include <cstdint>
#include <utility>

#include "platform/file_read.hpp"

#include "box_filter.hpp"
#include "media_resources.hpp"

namespace lumora::media {

namespace {

// Needs at + 4 bytes in the string. The cast keeps a byte of 0x80 or more from being sign-extended
// over the bits already gathered; 00 00 01 2C gives 1 * 256 + 44 = 300.
std::uint32_t bigEndian(const std::string& bytes, std::size_t at) {
  std::uint32_t value = 0;
  for (std::size_t i = 0; i < 4; ++i) value = value << 8 | static_cast<unsigned char>(bytes[at + i]);
  return value;
}

// Pack pictures are PNG files. Their size is read from the header (the IHDR chunk always comes
// first) before anything is decoded, since decoding allocates 4 bytes a pixel: "" when the
// picture may be decoded, else why not.
std::string pictureProblem(const std::filesystem::path& file) {
  constexpr std::size_t kHeaderBytes = 24;  // signature, IHDR length and type, width, height
  static const std::string kSignature("\x89PNG\r\n\x1a\n", 8);
  std::string head;
  const ReadResult read = readFileCapped(file, kHeaderBytes, head);
  // TooLarge is the usual answer, since a whole picture is longer than the 24-byte cap, so it
  // counts as success here.
  if (read.status != ReadStatus::Read && read.status != ReadStatus::TooLarge) return read.reason;
  if (head.size() < kHeaderBytes || head.compare(0, 8, kSignature) != 0 || head.compare(12, 4, "IHDR") != 0)
    return "is not a PNG picture";
  const std::uint32_t width = bigEndian(head, 16), height = bigEndian(head, 20);
  if (width > kMaxPictureSide || height > kMaxPictureSide)
    return "is " + std::to_string(width) + " x " + std::to_string(height) + " pixels, over the " +
           std::to_string(kMaxPictureSide) + " a side a picture may have";
  return {};
}

}  // namespace

std::vector<std::uint8_t> alphaOf(const SDL_Surface* rgba) {
  const auto width = static_cast<std::size_t>(rgba->w);
  std::vector<std::uint8_t> alpha;
  for (int y = 0; y < rgba->h; ++y) {
    const auto* row = static_cast<const std::uint8_t*>(rgba->pixels) + y * rgba->pitch;
    for (std::size_t x = 0; x < width; ++x) {
      const std::uint8_t a = row[x * 4 + 3];
      // At the first pixel not opaque; every one before it was.
      if (a != 255 && alpha.empty()) alpha.assign(width * static_cast<std::size_t>(rgba->h), 255);
      // Once the array exists every pixel is written, 255 or not. In a 3 x 2 picture whose first
      // pixel not opaque is (1, 1), six 255s are set and byte 1 * 3 + 1 = 4 is changed first.
      if (!alpha.empty()) alpha[static_cast<std::size_t>(y) * width + x] = a;
    }
  }
  return alpha;
}

// Straight into the surface's RGBA rows in one pass: no picture in the file's own layout first.
DecodedPicture decodePicture(const std::filesystem::path& file, PictureUse use, int reduction) {
  DecodedPicture picture;
  if (picture.problem = pictureProblem(file); !picture.problem.empty()) {
    picture.refused = true;
    return picture;
  }
  png_image image{};
  image.version = PNG_IMAGE_VERSION;
  if (!png_image_begin_read_from_file(&image, file.c_str())) {
    picture.problem = image.message;
    return picture;
  }
  // A picture without an alpha channel is opaque by its kind; no need to look at its pixels.
  const bool noAlpha = (image.format & PNG_FORMAT_FLAG_ALPHA) == 0 && !(image.format & PNG_FORMAT_FLAG_COLORMAP);
  const int width = static_cast<int>(image.width), height = static_cast<int>(image.height);
  if (noAlpha && use == PictureUse::HitTestsOnly) {
    // libpng still holds the open file and its read state here; leaving without
    // png_image_finish_read means freeing them by hand.
    png_image_free(&image);
    picture.width = width;
    picture.height = height;
    picture.opaque = true;
    return picture;
  }
  image.format = PNG_FORMAT_RGBA;
  SDL_Surface* rgba = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_RGBA32);
  if (!rgba) {
    png_image_free(&image);
    picture.problem = SDL_GetError();
    return picture;
  }
  // Frees libpng's state whether it succeeds or not, so no path below does. Its stride counts
  // components, one byte each in this format, so the surface's byte pitch fits.
  if (!png_image_finish_read(&image, nullptr, rgba->pixels, rgba->pitch, nullptr)) {
    picture.problem = image.message;
    SDL_FreeSurface(rgba);
    return picture;
  }
  picture.width = width;
  picture.height = height;
  // Read before any shrinking, because hit tests index it by the full width and height. A file
  // with an alpha channel that is 255 throughout also ends up empty, hence opaque.
  if (!noAlpha) picture.alpha = alphaOf(rgba);
  picture.opaque = picture.alpha.empty();
  if (use == PictureUse::HitTestsOnly) {
    SDL_FreeSurface(rgba);
    return picture;
  }
  picture.rgba = rgba;
  if (reduction > 0) {
    // If no shrunk copy can be made, the whole surface stays and reduction stays 0, so the two
    // still agree.
    if (SDL_Surface* shrunk = shrunkCopy(rgba, reduction)) {
      SDL_FreeSurface(std::exchange(picture.rgba, shrunk));
      picture.reduction = reduction;
    }
  }
  return picture;
}

std::string decodePixelsInto(const std::filesystem::path& file, int width, int height, void* pixels, int pitch) {
  if (std::string problem = pictureProblem(file); !problem.empty()) return problem;
  png_image image{};
  image.version = PNG_IMAGE_VERSION;
  if (!png_image_begin_read_from_file(&image, file.c_str())) return image.message;
  // Checked before any row is written: the caller's buffer was sized for width x height, and the
  // file may have changed since.
  if (image.width != static_cast<png_uint_32>(width) || image.height != static_cast<png_uint_32>(height)) {
    png_image_free(&image);
    return "is not " + std::to_string(width) + " x " + std::to_string(height) + " pixels any more";
  }
  image.format = PNG_FORMAT_RGBA;
  if (!png_image_finish_read(&image, nullptr, pixels, pitch, nullptr)) return image.message;
  return {};
}

// ---- PictureDecoder ----

struct PictureDecoder::Job {
  ~Job() { SDL_FreeSurface(picture.rgba); }
  std::filesystem::path file;
  // Guarded by m_mutex, as is picture. Dropped is final: the picture was taken, or is no longer
  // wanted.
  enum class State { Queued, Decoding, Done, Dropped } state = State::Queued;
  DecodedPicture picture;
};

PictureDecoder::PictureDecoder(PictureUse use) : m_use(use) {}

PictureDecoder::~PictureDecoder() {
  {
    const std::lock_guard lock(m_mutex);
    m_stop = true;
    m_queue.clear();
  }
  m_changed.notify_all();
  if (m_thread.joinable()) m_thread.join();
}

std::shared_ptr<PictureDecoder::Job> PictureDecoder::queue(const std::filesystem::path& file) {
  auto job = std::make_shared<Job>();
  job->file = file;
  {
    const std::lock_guard lock(m_mutex);
    m_queue.push_back(job);
    if (!m_thread.joinable()) m_thread = std::thread([this] { run(); });
  }
  m_changed.notify_all();
  return job;
}

DecodedPicture PictureDecoder::take(const std::shared_ptr<Job>& job) {
  std::unique_lock lock(m_mutex);
  if (job->state == Job::State::Queued) {
    // Still waiting its turn behind other pictures: this thread decodes it now instead.
    std::erase(m_queue, job);
    job->state = Job::State::Dropped;
    lock.unlock();
    return decodePicture(job->file, m_use, m_reduction.load(std::memory_order_relaxed));
  }
  // Take a job once only: a Dropped one never becomes Done, and this wait would not end.
  m_changed.wait(lock, [&] { return job->state == Job::State::Done; });
  job->state = Job::State::Dropped;
  return std::exchange(job->picture, {});
}

void PictureDecoder::drop(const std::shared_ptr<Job>& job) {
  const std::lock_guard lock(m_mutex);
  if (job->state == Job::State::Queued) std::erase(m_queue, job);
  if (job->state == Job::State::Done) SDL_FreeSurface(std::exchange(job->picture.rgba, nullptr));
  // One still decoding is freed by the thread when it is done.
  job->state = Job::State::Dropped;
}

void PictureDecoder::hold(bool held) {
  {
    const std::lock_guard lock(m_mutex);
    m_held = held;
  }
  m_changed.notify_all();
}

bool PictureDecoder::done(const Job& job) {
  const std::lock_guard lock(m_mutex);
  return job.state == Job::State::Done;
}

void PictureDecoder::run() {
  std::unique_lock lock(m_mutex);
  while (true) {
    // m_stop is tested apart from m_held, so a held decoder can still be destroyed.
    m_changed.wait(lock, [&] { return m_stop || (!m_held && !m_queue.empty()); });
    if (m_stop) return;
    const std::shared_ptr<Job> job = m_queue.front();
    m_queue.pop_front();
    job->state = Job::State::Decoding;
    lock.unlock();
    DecodedPicture picture = decodePicture(job->file, m_use, m_reduction.load(std::memory_order_relaxed));
    picture.decodedAhead = true;
    lock.lock();
    // drop() may have come while the lock was off; it had no surface to free yet, so that falls to
    // this thread.
    if (job->state == Job::State::Dropped) {
      SDL_FreeSurface(picture.rgba);
    } else {
      job->picture = std::move(picture);
      job->state = Job::State::Done;
    }
    m_changed.notify_all();
  }
}

}  // namespace lumora::media
