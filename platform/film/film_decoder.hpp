// Reads one film file with FFmpeg and hands out its pictures in presentation order, as planar
// YUV 4:2:0 FilmFrames with their presentation times. Lives on the film worker thread only.
#pragma once

#include <atomic>
#include <cstdint>
#include <string>

#include "platform/film_frame.hpp"

struct AVCodecContext;
struct AVFormatContext;
struct AVFrame;
struct AVPacket;
struct SwsContext;

namespace lumora::film {

class FilmDecoder {
 public:
  // `cancel` is polled inside FFmpeg's blocking reads, so a stop never waits on the file.
  explicit FilmDecoder(const std::atomic<bool>& cancel);
  ~FilmDecoder();
  FilmDecoder(const FilmDecoder&) = delete;
  FilmDecoder& operator=(const FilmDecoder&) = delete;

  // Opens the file and its best video stream; false with the reason in problem().
  bool open(const std::string& path);

  enum class Result { Picture, End };
  // Decodes the next picture into `frame` (its buffers are reused when large enough) and sets
  // `seconds` to its presentation time from the first picture. End also covers a cancel and an
  // unreadable rest of the file; problem() then says what went wrong, if anything did.
  Result next(FilmFrame& frame, double& seconds);

  // Seconds one picture stays on show, from the stream's frame rate.
  double frameDuration() const { return m_frameDuration; }
  // Why the film could not be opened or was cut short; "" while all is well.
  const std::string& problem() const { return m_problem; }

 private:
  bool fail(const std::string& what, int error);
  void copyPicture(const AVFrame& picture, FilmFrame& frame);
  double presentationSeconds(const AVFrame& picture);
  void beginFlush();

  const std::atomic<bool>& m_cancel;
  AVFormatContext* m_format = nullptr;
  AVCodecContext* m_codec = nullptr;
  AVPacket* m_packet = nullptr;
  AVFrame* m_picture = nullptr;
  SwsContext* m_scaler = nullptr;  // only for decoders whose output is not planar 4:2:0
  int m_stream = -1;
  double m_timeBase = 0;
  double m_frameDuration = 1.0 / 25;
  bool m_flushing = false;
  bool m_haveFirstTimestamp = false;
  std::int64_t m_firstTimestamp = 0;
  std::int64_t m_pictures = 0;
  double m_lastSeconds = 0;
  std::string m_problem;
};

}  // namespace lumora::film
