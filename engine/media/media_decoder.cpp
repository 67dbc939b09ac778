#include "engine/media/media_decoder.h"

#include <cmath>
#include <cstdio>
#include <cstring>
#include <fstream>

#include "engine/core/log.h"
#include "engine/media/ffmpeg_library.h"

namespace engine {

namespace {

const ffmpeg::Library* av = nullptr;  // FFmpeg, once the first open has loaded it

// Decoding runs on the main thread only (one codec thread), so FFmpeg's messages may go to our log.
void LogCallback(void*, int level, const char* fmt, va_list args) {
  if (level > AV_LOG_ERROR) return;
  char line[512];
  std::vsnprintf(line, sizeof line, fmt, args);
  std::string text(line);
  while (!text.empty() && (text.back() == '\n' || text.back() == '\r')) text.pop_back();
  if (!text.empty()) Log::Warning("Media: " + text);
}

void InstallLog() {
  static bool done = false;
  if (done) return;
  done = true;
  av->av_log_set_callback(LogCallback);
}

std::string AvError(int code) {
  char buf[AV_ERROR_MAX_STRING_SIZE] = {};
  av->av_strerror(code, buf, sizeof buf);
  return buf;
}

std::string LocalOrUrl(const std::string& url) {
  const std::string scheme = "file://";
  return url.rfind(scheme, 0) == 0 ? url.substr(scheme.size()) : url;
}

struct FormatDeleter {
  void operator()(AVFormatContext* f) const { av->avformat_close_input(&f); }
};
struct CodecDeleter {
  void operator()(AVCodecContext* c) const { av->avcodec_free_context(&c); }
};
struct FrameDeleter {
  void operator()(AVFrame* f) const { av->av_frame_free(&f); }
};
struct PacketDeleter {
  void operator()(AVPacket* p) const { av->av_packet_free(&p); }
};
using FormatPtr = std::unique_ptr<AVFormatContext, FormatDeleter>;
using CodecPtr = std::unique_ptr<AVCodecContext, CodecDeleter>;
using FramePtr = std::unique_ptr<AVFrame, FrameDeleter>;
using PacketPtr = std::unique_ptr<AVPacket, PacketDeleter>;

FormatPtr OpenFormat(const std::string& url, std::string& error) {
  if (!av && !(av = ffmpeg::Load(error))) return nullptr;
  InstallLog();
  AVFormatContext* raw = nullptr;
  AVDictionary* opts = nullptr;
  // Only files and web addresses; an address cannot make FFmpeg run other protocols.
  av->av_dict_set(&opts, "protocol_whitelist", "file,http,https,tcp,tls,crypto", 0);
  av->av_dict_set(&opts, "rw_timeout", "15000000", 0);  // microseconds
  int rc = av->avformat_open_input(&raw, LocalOrUrl(url).c_str(), nullptr, &opts);
  av->av_dict_free(&opts);
  if (rc < 0) {
    error = "cannot open '" + url + "': " + AvError(rc);
    return nullptr;
  }
  FormatPtr f(raw);
  if ((rc = av->avformat_find_stream_info(f.get(), nullptr)) < 0) {
    error = "cannot read '" + url + "': " + AvError(rc);
    return nullptr;
  }
  return f;
}

CodecPtr OpenCodec(AVStream* st, std::string& error) {
  const AVCodec* codec = av->avcodec_find_decoder(st->codecpar->codec_id);
  if (!codec) {
    error = "no decoder for the stream";
    return nullptr;
  }
  CodecPtr c(av->avcodec_alloc_context3(codec));
  av->avcodec_parameters_to_context(c.get(), st->codecpar);
  c->thread_count = 1;
  if (int rc = av->avcodec_open2(c.get(), codec, nullptr); rc < 0) {
    error = "cannot open the decoder: " + AvError(rc);
    return nullptr;
  }
  return c;
}

}  // namespace

struct MediaDecoder::Impl {
  std::string url;
  FormatPtr format;
  CodecPtr video;
  int videoIndex = -1;
  int audioIndex = -1;
  AVRational frameRate{0, 1};
  FramePtr frame{av->av_frame_alloc()};     // the last picture decoded whole
  FramePtr incoming{av->av_frame_alloc()};  // a failed receive leaves it empty, so it is decoded into apart
  PacketPtr packet{av->av_packet_alloc()};
  SwsContext* sws = nullptr;
  int64_t shown = -1;  // index of the frame held in `frame`
  bool atEnd = false;
  std::vector<uint8_t> rgbaTopFirst;

  ~Impl() { av->sws_freeContext(sws); }

  int64_t IndexOf(const AVFrame* f) const {
    AVStream* st = format->streams[videoIndex];
    int64_t pts = f->best_effort_timestamp;
    if (pts == AV_NOPTS_VALUE) return shown + 1;
    if (st->start_time != AV_NOPTS_VALUE) pts -= st->start_time;
    return static_cast<int64_t>(std::llround(double(pts) * av_q2d(st->time_base) * av_q2d(frameRate)));
  }

  // The next decoded picture into `frame`; false at the end or on an error, with `frame`
  // still holding the last good picture.
  bool DecodeNext() {
    while (true) {
      int rc = av->avcodec_receive_frame(video.get(), incoming.get());
      if (rc == 0) {
        av->av_frame_unref(frame.get());
        av->av_frame_move_ref(frame.get(), incoming.get());
        shown = IndexOf(frame.get());
        return true;
      }
      if (rc == AVERROR_EOF) return false;
      if (rc != AVERROR(EAGAIN)) return false;
      if (atEnd) return false;
      rc = av->av_read_frame(format.get(), packet.get());
      if (rc < 0) {
        atEnd = true;
        av->avcodec_send_packet(video.get(), nullptr);  // drain
        continue;
      }
      if (packet->stream_index == videoIndex) av->avcodec_send_packet(video.get(), packet.get());
      av->av_packet_unref(packet.get());
    }
  }

  bool SeekTo(int64_t target) {
    AVStream* st = format->streams[videoIndex];
    int64_t ts = av->av_rescale_q(target, av_inv_q(frameRate), st->time_base);
    if (st->start_time != AV_NOPTS_VALUE) ts += st->start_time;
    if (av->av_seek_frame(format.get(), videoIndex, ts, AVSEEK_FLAG_BACKWARD) < 0) return false;
    av->avcodec_flush_buffers(video.get());
    av->av_frame_unref(frame.get());
    atEnd = false;
    shown = -1;
    return true;
  }
};

MediaDecoder::MediaDecoder() : impl_(std::make_unique<Impl>()) {}
MediaDecoder::~MediaDecoder() = default;

std::unique_ptr<MediaDecoder> MediaDecoder::Open(const std::string& url, std::string& error) {
  FormatPtr format = OpenFormat(url, error);
  if (!format) return nullptr;
  std::unique_ptr<MediaDecoder> d(new MediaDecoder());
  Impl& m = *d->impl_;
  m.url = url;
  m.videoIndex = av->av_find_best_stream(format.get(), AVMEDIA_TYPE_VIDEO, -1, -1, nullptr, 0);
  m.audioIndex = av->av_find_best_stream(format.get(), AVMEDIA_TYPE_AUDIO, -1, -1, nullptr, 0);
  if (m.videoIndex < 0 && m.audioIndex < 0) {
    error = "'" + url + "' holds no audio or video";
    return nullptr;
  }
  MediaInfo& info = d->info_;
  if (format->duration != AV_NOPTS_VALUE && format->duration > 0)
    info.duration = double(format->duration) / AV_TIME_BASE;
  info.hasAudio = m.audioIndex >= 0;
  if (m.videoIndex >= 0) {
    AVStream* st = format->streams[m.videoIndex];
    m.video = OpenCodec(st, error);
    if (!m.video) return nullptr;
    m.frameRate = av->av_guess_frame_rate(format.get(), st, nullptr);
    if (m.frameRate.num <= 0 || m.frameRate.den <= 0) m.frameRate = AVRational{25, 1};
    info.hasVideo = true;
    info.width = m.video->width;
    info.height = m.video->height;
    info.frameRate = av_q2d(m.frameRate);
    double seconds = st->duration != AV_NOPTS_VALUE ? double(st->duration) * av_q2d(st->time_base) : info.duration;
    info.frameCount = st->nb_frames > 0 ? st->nb_frames : static_cast<int64_t>(std::floor(seconds * info.frameRate));
    if (info.width <= 0 || info.height <= 0 || info.frameCount <= 0) {
      error = "'" + url + "' has a video stream without pictures";
      return nullptr;
    }
  }
  m.format = std::move(format);
  return d;
}

bool MediaDecoder::ReadFrame(int64_t target, std::vector<uint8_t>& rgba) {
  Impl& m = *impl_;
  if (!m.video || target < 0) return false;
  // Backwards, or far enough ahead that decoding through would cost more than a seek.
  if (target < m.shown || (m.shown >= 0 && target > m.shown + 2 * static_cast<int64_t>(info_.frameRate) + 1) ||
      (m.shown < 0 && target > 0))
    if (!m.SeekTo(target)) return false;
  bool have = m.shown >= 0 && m.shown == target;
  while (!have) {
    // Past the last picture the file holds (a cut download promises more): the caller keeps
    // what it shows.
    if (!m.DecodeNext()) return false;
    if (m.shown >= target) have = true;
  }
  const int w = info_.width, h = info_.height;
  AVFrame* f = m.frame.get();
  if (!f->data[0] || f->width <= 0 || f->height <= 0) return false;
  m.sws = av->sws_getCachedContext(m.sws, f->width, f->height, static_cast<AVPixelFormat>(f->format), w, h,
                               AV_PIX_FMT_RGBA, SWS_BILINEAR, nullptr, nullptr, nullptr);
  if (!m.sws) return false;
  const size_t row = size_t(w) * 4;
  rgba.resize(row * size_t(h));
  // Written bottom row first, the order the engine's textures keep.
  uint8_t* dst[4] = {rgba.data() + row * size_t(h - 1), nullptr, nullptr, nullptr};
  int stride[4] = {-static_cast<int>(row), 0, 0, 0};
  av->sws_scale(m.sws, f->data, f->linesize, 0, f->height, dst, stride);
  return true;
}

bool MediaDecoder::ReadAllAudio(int sampleRate, std::vector<int16_t>& samples, std::string& error) {
  // A second reader, so the pictures' position stays where it is.
  FormatPtr format = OpenFormat(impl_->url, error);
  if (!format) return false;
  int index = av->av_find_best_stream(format.get(), AVMEDIA_TYPE_AUDIO, -1, -1, nullptr, 0);
  if (index < 0) {
    error = "no sound track";
    return false;
  }
  CodecPtr codec = OpenCodec(format->streams[index], error);
  if (!codec) return false;
  SwrContext* swr = nullptr;
  AVChannelLayout stereo = AV_CHANNEL_LAYOUT_STEREO;
  if (av->swr_alloc_set_opts2(&swr, &stereo, AV_SAMPLE_FMT_S16, sampleRate, &codec->ch_layout, codec->sample_fmt,
                          codec->sample_rate, 0, nullptr) < 0 ||
      av->swr_init(swr) < 0) {
    av->swr_free(&swr);
    error = "cannot convert the sound";
    return false;
  }
  FramePtr frame(av->av_frame_alloc());
  PacketPtr packet(av->av_packet_alloc());
  samples.clear();
  auto drain = [&] {
    while (av->avcodec_receive_frame(codec.get(), frame.get()) == 0) {
      int out = av->swr_get_out_samples(swr, frame->nb_samples);
      if (out <= 0) continue;
      size_t at = samples.size();
      samples.resize(at + size_t(out) * 2);
      uint8_t* dst = reinterpret_cast<uint8_t*>(samples.data() + at);
      int got = av->swr_convert(swr, &dst, out, const_cast<const uint8_t**>(frame->extended_data), frame->nb_samples);
      samples.resize(at + size_t(std::max(got, 0)) * 2);
    }
  };
  while (av->av_read_frame(format.get(), packet.get()) >= 0) {
    if (packet->stream_index == index && av->avcodec_send_packet(codec.get(), packet.get()) >= 0) drain();
    av->av_packet_unref(packet.get());
  }
  av->avcodec_send_packet(codec.get(), nullptr);
  drain();
  av->swr_free(&swr);
  if (samples.empty()) {
    error = "the sound track holds no samples";
    return false;
  }
  return true;
}

std::optional<double> MediaDecoder::ProbeAudio(const std::string& path, std::string& error) {
  FormatPtr format = OpenFormat(path, error);
  if (!format) return std::nullopt;
  int index = av->av_find_best_stream(format.get(), AVMEDIA_TYPE_AUDIO, -1, -1, nullptr, 0);
  if (index < 0) {
    error = "'" + path + "' holds no sound";
    return std::nullopt;
  }
  CodecPtr codec = OpenCodec(format->streams[index], error);
  if (!codec) return std::nullopt;
  // One decoded block proves the bytes are sound, not a page that happens to parse.
  FramePtr frame(av->av_frame_alloc());
  PacketPtr packet(av->av_packet_alloc());
  bool decoded = false;
  for (int packets = 0; !decoded && packets < 64 && av->av_read_frame(format.get(), packet.get()) >= 0; ++packets) {
    if (packet->stream_index == index && av->avcodec_send_packet(codec.get(), packet.get()) >= 0)
      decoded = av->avcodec_receive_frame(codec.get(), frame.get()) == 0;
    av->av_packet_unref(packet.get());
  }
  if (!decoded) {
    error = "'" + path + "' has no decodable sound";
    return std::nullopt;
  }
  AVStream* st = format->streams[index];
  double seconds = format->duration != AV_NOPTS_VALUE && format->duration > 0
                       ? double(format->duration) / AV_TIME_BASE
                       : (st->duration != AV_NOPTS_VALUE ? double(st->duration) * av_q2d(st->time_base) : 0);
  if (seconds <= 0) {
    error = "'" + path + "' has no length";
    return std::nullopt;
  }
  return seconds;
}

bool WriteWav(const std::string& path, const std::vector<int16_t>& samples, int sampleRate, int channels) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  if (!out) return false;
  auto u32 = [&](uint32_t v) { out.write(reinterpret_cast<const char*>(&v), 4); };
  auto u16 = [&](uint16_t v) { out.write(reinterpret_cast<const char*>(&v), 2); };
  const uint32_t bytes = static_cast<uint32_t>(samples.size() * 2);
  out.write("RIFF", 4);
  u32(36 + bytes);
  out.write("WAVEfmt ", 8);
  u32(16);
  u16(1);
  u16(static_cast<uint16_t>(channels));
  u32(static_cast<uint32_t>(sampleRate));
  u32(static_cast<uint32_t>(sampleRate * channels * 2));
  u16(static_cast<uint16_t>(channels * 2));
  u16(16);
  out.write("data", 4);
  u32(bytes);
  out.write(reinterpret_cast<const char*>(samples.data()), static_cast<std::streamsize>(bytes));
  return static_cast<bool>(out);
}

}  // namespace engine
