// Reads one film file with FFmpeg and hands out its pictures in presentation order, as planar
// YUV 4:2:0 FilmFrames with their presentation times. Lives on the film worker thread only.
#pragma once

#include <atomic>
#include <cstdint>
#include <string>

#include "platform/film/film_source.hpp"

struct AVCodecContext;
struct AVFormatContext;
struct AVFrame;
struct AVPacket;
struct SwsContext;

namespace lumora::film {

class FilmDecoder final : public FilmSource {
 public:
  // `cancel` is polled inside FFmpeg's blocking reads, so a stop never waits on the file.
  explicit FilmDecoder(const std::atomic<bool>& cancel);
  ~FilmDecoder() override;
  FilmDecoder(const FilmDecoder&) = delete;
  FilmDecoder& operator=(const FilmDecoder&) = delete;

  bool open(const std::string& path) override;
  Result next(FilmFrame& frame, double& seconds) override;
  double frameDuration() const override { return m_frameDuration; }
  const std::string& problem() const override { return m_problem; }

 private:
  bool fail(const std::string& what, int error);
  // Moves the decoded `picture` into `frame`, converting it to 4:2:0 if it is in another layout.
  void handOver(AVFrame& picture, FilmFrame& frame);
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
