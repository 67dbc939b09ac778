#pragma once
// Cut copies of the sample films, as a download broken off half way leaves them.
extern "C" {
#include <libavformat/avformat.h>
}

#include <filesystem>
#include <string>

namespace kl::test {

// A copy of `film` with its index ahead of the pictures, as a streamed download has it, cut to
// `keep` of its bytes: it still opens and promises every frame, but holds only the first ones.
// Empty (with the failure) when the copy cannot be made.
inline std::string CutDownload(const std::string& film, const std::filesystem::path& out, double keep) {
  struct Remux {
    AVFormatContext* in = nullptr;
    AVFormatContext* out = nullptr;
    AVPacket* packet = av_packet_alloc();
    ~Remux() {
      av_packet_free(&packet);
      if (out) {
        avio_closep(&out->pb);
        avformat_free_context(out);
      }
      avformat_close_input(&in);
    }
  } r;
  if (avformat_open_input(&r.in, film.c_str(), nullptr, nullptr) < 0 || avformat_find_stream_info(r.in, nullptr) < 0)
    return "cannot read " + film;
  if (avformat_alloc_output_context2(&r.out, nullptr, "mp4", out.c_str()) < 0) return "no mp4 writer";
  for (unsigned i = 0; i < r.in->nb_streams; ++i) {
    AVStream* s = avformat_new_stream(r.out, nullptr);
    if (!s || avcodec_parameters_copy(s->codecpar, r.in->streams[i]->codecpar) < 0) return "cannot copy a stream";
    s->codecpar->codec_tag = 0;
    s->time_base = r.in->streams[i]->time_base;
  }
  if (avio_open(&r.out->pb, out.c_str(), AVIO_FLAG_WRITE) < 0) return "cannot write " + out.string();
  AVDictionary* opts = nullptr;
  av_dict_set(&opts, "movflags", "faststart", 0);
  const int header = avformat_write_header(r.out, &opts);
  av_dict_free(&opts);
  if (header < 0) return "cannot write the header";
  while (av_read_frame(r.in, r.packet) >= 0) {
    const int s = r.packet->stream_index;
    av_packet_rescale_ts(r.packet, r.in->streams[s]->time_base, r.out->streams[s]->time_base);
    r.packet->pos = -1;
    if (av_interleaved_write_frame(r.out, r.packet) < 0) return "cannot copy a packet";
  }
  if (av_write_trailer(r.out) < 0) return "cannot finish the copy";
  avio_closep(&r.out->pb);
  const auto size = std::filesystem::file_size(out);
  std::filesystem::resize_file(out, static_cast<uintmax_t>(double(size) * keep));
  return {};
}

}  // namespace kl::test
