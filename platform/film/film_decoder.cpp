#include "film_decoder.hpp"

#include <algorithm>
#include <memory>
#include <utility>
#include <mutex>

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
#include <libswscale/swscale.h>
}

namespace lumora::film {
namespace {

// FFmpeg's own chatter would bury the one line the player writes about a bad film.
void quietFfmpegLog() {
  static std::once_flag once;
  std::call_once(once, [] { av_log_set_level(AV_LOG_FATAL); });
}

int interruptWhenCancelled(void* opaque) {
  return static_cast<const std::atomic<bool>*>(opaque)->load(std::memory_order_relaxed) ? 1 : 0;
}

std::string errorText(int error) {
  char text[AV_ERROR_MAX_STRING_SIZE] = {};
  av_strerror(error, text, sizeof text);
  return text;
}

}  // namespace

FilmDecoder::FilmDecoder(const std::atomic<bool>& cancel) : m_cancel(cancel) { quietFfmpegLog(); }

FilmDecoder::~FilmDecoder() {
  sws_freeContext(m_scaler);
  av_frame_free(&m_picture);
  av_packet_free(&m_packet);
  avcodec_free_context(&m_codec);
  avformat_close_input(&m_format);
}

bool FilmDecoder::fail(const std::string& what, int error) {
  m_problem = error < 0 ? what + ": " + errorText(error) : what;
  return false;
}

bool FilmDecoder::open(const std::string& path) {
  m_format = avformat_alloc_context();
  m_packet = av_packet_alloc();
  m_picture = av_frame_alloc();
  if (!m_format || !m_packet || !m_picture) return fail("out of memory", 0);
  m_format->interrupt_callback.callback = interruptWhenCancelled;
  m_format->interrupt_callback.opaque = const_cast<std::atomic<bool>*>(&m_cancel);

  // A film is a local file: never let a path that looks like a URL or a playlist reach further.
  AVDictionary* options = nullptr;
  av_dict_set(&options, "protocol_whitelist", "file", 0);
  int result = avformat_open_input(&m_format, path.c_str(), nullptr, &options);
  av_dict_free(&options);
  if (result < 0) return fail("cannot open", result);  // m_format is freed and null now
  if ((result = avformat_find_stream_info(m_format, nullptr)) < 0) return fail("cannot read", result);

  const AVCodec* codec = nullptr;
  m_stream = av_find_best_stream(m_format, AVMEDIA_TYPE_VIDEO, -1, -1, &codec, 0);
  if (m_stream < 0) return fail(m_stream == AVERROR_DECODER_NOT_FOUND ? "no decoder for its video" : "no video in it", 0);
  AVStream* stream = m_format->streams[m_stream];
  // Skip every other stream at the demuxer rather than reading and dropping its packets.
  for (unsigned i = 0; i < m_format->nb_streams; ++i)
    if (static_cast<int>(i) != m_stream) m_format->streams[i]->discard = AVDISCARD_ALL;

  m_codec = avcodec_alloc_context3(codec);
  if (!m_codec) return fail("out of memory", 0);
  if ((result = avcodec_parameters_to_context(m_codec, stream->codecpar)) < 0) return fail("bad video parameters", result);
  // One decoding thread: a picture-book film at 24 fps needs a fraction of one core, and the
  // other core stays free for the main thread and the renderer.
  m_codec->thread_count = 1;
  if ((result = avcodec_open2(m_codec, codec, nullptr)) < 0) return fail("cannot start the decoder", result);

  m_timeBase = av_q2d(stream->time_base);
  AVRational rate = av_guess_frame_rate(m_format, stream, nullptr);
  if (rate.num > 0 && rate.den > 0) m_frameDuration = av_q2d(av_inv_q(rate));
  return true;
}

void FilmDecoder::beginFlush() {
  m_flushing = true;
  avcodec_send_packet(m_codec, nullptr);  // drain the pictures the decoder still holds
}

FilmDecoder::Result FilmDecoder::next(FilmFrame& frame, double& seconds) {
  while (!m_cancel.load(std::memory_order_relaxed)) {
    int result = avcodec_receive_frame(m_codec, m_picture);
    if (result == 0) {
      seconds = presentationSeconds(*m_picture);
      handOver(*m_picture, frame);
      ++m_pictures;
      return Result::Picture;
    }
    if (result == AVERROR_EOF) return Result::End;
    if (result != AVERROR(EAGAIN)) {
      fail("decoding stopped", result);
      return Result::End;
    }
    if (m_flushing) return Result::End;

    result = av_read_frame(m_format, m_packet);
    if (result < 0) {
      if (result != AVERROR_EOF && !m_cancel.load(std::memory_order_relaxed)) fail("reading stopped", result);
      beginFlush();
      continue;
    }
    if (m_packet->stream_index == m_stream) {
      result = avcodec_send_packet(m_codec, m_packet);
      if (result < 0 && result != AVERROR(EAGAIN) && m_problem.empty()) fail("damaged pictures", result);
    }
    av_packet_unref(m_packet);
  }
  return Result::End;
}

double FilmDecoder::presentationSeconds(const AVFrame& picture) {
  double seconds = static_cast<double>(m_pictures) * m_frameDuration;
  std::int64_t timestamp = picture.best_effort_timestamp;
  if (timestamp != AV_NOPTS_VALUE && m_timeBase > 0) {
    if (!m_haveFirstTimestamp) {
      // Pictures before the first stamped one were placed by the frame rate; keep that spacing.
      m_firstTimestamp = timestamp - static_cast<std::int64_t>(seconds / m_timeBase + 0.5);
      m_haveFirstTimestamp = true;
    }
    seconds = static_cast<double>(timestamp - m_firstTimestamp) * m_timeBase;
  } else if (m_pictures > 0) {
    seconds = m_lastSeconds + m_frameDuration;
  }
  // Pacing relies on times that never go backwards, whatever the file says.
  if (m_pictures > 0) seconds = std::max(seconds, m_lastSeconds);
  m_lastSeconds = seconds;
  return seconds;
}

void FilmDecoder::handOver(AVFrame& picture, FilmFrame& frame) {
  const int width = picture.width, height = picture.height;
  if (picture.format == AV_PIX_FMT_YUV420P) {
    // The decoder never writes to a picture it has put out, so the frame takes a reference to it:
    // no copy, and FFmpeg's own pool reuses the buffer once the last holder lets go.
    AVFrame* held = av_frame_alloc();
    if (held) {
      av_frame_move_ref(held, &picture);
      frame.width = width;
      frame.height = height;
      frame.y = held->data[0];
      frame.u = held->data[1];
      frame.v = held->data[2];
      frame.pitchY = held->linesize[0];
      frame.pitchU = held->linesize[1];
      frame.pitchV = held->linesize[2];
      frame.pixels = std::shared_ptr<AVFrame>(held, [](AVFrame* f) { av_frame_free(&f); });
      return;
    }
  }
  // Any other layout (4:4:4, 4:2:2, full-range 4:2:0, RGB) becomes the renderer's 4:2:0.
  const int chromaWidth = (width + 1) / 2, chromaHeight = (height + 1) / 2;
  auto planes = std::make_shared<FilmPlanes>();
  planes->y.resize(static_cast<std::size_t>(width) * static_cast<std::size_t>(height), std::uint8_t{16});
  planes->u.resize(static_cast<std::size_t>(chromaWidth) * static_cast<std::size_t>(chromaHeight), std::uint8_t{128});
  planes->v.resize(planes->u.size(), std::uint8_t{128});
  m_scaler = sws_getCachedContext(m_scaler, width, height, static_cast<AVPixelFormat>(picture.format), width,
                                  height, AV_PIX_FMT_YUV420P, SWS_BILINEAR, nullptr, nullptr, nullptr);
  if (m_scaler) {
    std::uint8_t* out[4] = {planes->y.data(), planes->u.data(), planes->v.data(), nullptr};
    int pitches[4] = {width, chromaWidth, chromaWidth, 0};
    sws_scale(m_scaler, picture.data, picture.linesize, 0, height, out, pitches);
  } else if (m_problem.empty()) {
    m_problem = "cannot convert its pictures";  // the frame stays black
  }
  av_frame_unref(&picture);
  holdPlanes(frame, width, height, std::move(planes));
}

}  // namespace lumora::film
