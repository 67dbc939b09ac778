#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/media/ffmpeg_library.h"
#include "engine/media/media_decoder.h"

using namespace engine;

namespace {

// FFmpeg is loaded by file name when the first film opens: the build's names load the FFmpeg
// the headers belong to, once.
TEST(FfmpegLibraryTest, BuildsFileNamesLoadTheFfmpegOfTheHeadersOnce) {
  std::string error;
  const ffmpeg::Library* first = ffmpeg::Load(error);
  ASSERT_NE(first, nullptr) << error;
  EXPECT_EQ(error, "");
  EXPECT_EQ(first->avformat_open_input, &::avformat_open_input);  // this program links FFmpeg too
  EXPECT_EQ(first->sws_scale, &::sws_scale);
  EXPECT_EQ(ffmpeg::Load(error), first);
}

// A library that cannot be loaded, or is not named, leaves the table unusable with a reason
// naming it; nothing after it is loaded.
TEST(FfmpegLibraryTest, AMissingLibraryIsReportedByName) {
  struct Case {
    const char* lib;
    const char* file;  // null: the library is left out of the list
    std::string expected;
  };
  const Case cases[] = {
      {"avutil", "libavutil-missing.so.0", "cannot load libavutil-missing.so.0"},
      {"swscale", "/nonexistent/libswscale.so", "cannot load /nonexistent/libswscale.so"},
      {"avformat", "libavformat-missing.so.1", "cannot load libavformat-missing.so.1"},
      {"avcodec", nullptr, "no file named for FFmpeg's avcodec"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.lib);
    std::vector<ffmpeg::Soname> files;
    for (const ffmpeg::Soname& s : ffmpeg::BuildFiles()) {
      if (std::string(s.lib) != c.lib) files.push_back(s);
      else if (c.file) files.push_back({s.lib, c.file});
    }
    ffmpeg::Library table;
    const std::string error = ffmpeg::LoadFrom(files, table);
    EXPECT_EQ(error.rfind(c.expected, 0), 0u) << error;
    EXPECT_EQ(table.avformat_open_input, nullptr);
    EXPECT_EQ(table.av_frame_alloc, nullptr);
  }
}

}  // namespace
