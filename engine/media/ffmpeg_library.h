#pragma once
// FFmpeg's functions that the decoder calls, looked up when a film or a sound file is first
// opened. FFmpeg's libraries bring over sixty others with them, and loading them all with the
// program made every start wait for them, though most runs play no film.
extern "C" {
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
#include <libavutil/channel_layout.h>
#include <libavutil/imgutils.h>
#include <libavutil/opt.h>
#include <libswresample/swresample.h>
#include <libswscale/swscale.h>
}

#include <span>
#include <string>

namespace engine::ffmpeg {

#define KL_FFMPEG_FUNCTIONS(X)                                                                  \
  X(avutil, av_dict_free) X(avutil, av_dict_set) X(avutil, av_frame_alloc) X(avutil, av_frame_free) \
  X(avutil, av_frame_move_ref) X(avutil, av_frame_unref) X(avutil, av_log_set_callback)          \
  X(avutil, av_rescale_q) X(avutil, av_strerror)                                                  \
  X(swresample, swr_alloc_set_opts2) X(swresample, swr_convert) X(swresample, swr_free)           \
  X(swresample, swr_get_out_samples) X(swresample, swr_init)                                      \
  X(swscale, sws_freeContext) X(swscale, sws_getCachedContext) X(swscale, sws_scale)              \
  X(avcodec, av_packet_alloc) X(avcodec, av_packet_free) X(avcodec, av_packet_unref)              \
  X(avcodec, avcodec_alloc_context3) X(avcodec, avcodec_find_decoder)                             \
  X(avcodec, avcodec_flush_buffers) X(avcodec, avcodec_free_context) X(avcodec, avcodec_open2)    \
  X(avcodec, avcodec_parameters_to_context) X(avcodec, avcodec_receive_frame)                     \
  X(avcodec, avcodec_send_packet)                                                                 \
  X(avformat, av_find_best_stream) X(avformat, av_guess_frame_rate) X(avformat, av_read_frame)    \
  X(avformat, av_seek_frame) X(avformat, avformat_close_input) X(avformat, avformat_find_stream_info) \
  X(avformat, avformat_open_input)

struct Library {
#define KL_FFMPEG_MEMBER(lib, name) decltype(&::name) name = nullptr;
  KL_FFMPEG_FUNCTIONS(KL_FFMPEG_MEMBER)
#undef KL_FFMPEG_MEMBER
};

// One of FFmpeg's libraries ("avutil", "swresample", "swscale", "avcodec", "avformat") and its file.
struct Soname {
  const char* lib;
  const char* file;
};

// Fills `out` from the files (each library kept loaded for the rest of the run); empty when
// every function was found, else the reason, with `out` left incomplete.
std::string LoadFrom(std::span<const Soname> files, Library& out);

// The files of the FFmpeg the build's headers belong to.
std::span<const Soname> BuildFiles();

// FFmpeg's functions from the build's files, loaded on the first call; null, with the reason in `error`, when FFmpeg
// cannot be loaded (then no film or sound file opens, and each open says why). Main thread only.
const Library* Load(std::string& error);

}  // namespace engine::ffmpeg
