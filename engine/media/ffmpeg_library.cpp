#include "engine/media/ffmpeg_library.h"

#include <dlfcn.h>

#include "engine/core/log.h"

// The libraries' file names, with the major versions of the headers compiled against (from the build).
#ifndef KL_FFMPEG_SONAMES
#error "the build names FFmpeg's libraries"
#endif

namespace engine::ffmpeg {

std::string LoadFrom(std::span<const Soname> files, Library& out) {
  std::string error;
  auto open = [&](const char* lib) -> void* {
    for (const Soname& s : files) {
      if (std::string_view(s.lib) != lib) continue;
      // Never closed: decoders and their contexts live in them.
      void* handle = dlopen(s.file, RTLD_NOW | RTLD_LOCAL);
      if (!handle) {
        const char* why = dlerror();
        error = "cannot load " + std::string(s.file) + ": " + (why ? why : "unknown reason");
      }
      return handle;
    }
    error = "no file named for FFmpeg's " + std::string(lib);
    return nullptr;
  };
  // Each library before those that need it.
  void* avutil = open("avutil");
  void* swresample = avutil ? open("swresample") : nullptr;
  void* swscale = swresample ? open("swscale") : nullptr;
  void* avcodec = swscale ? open("avcodec") : nullptr;
  void* avformat = avcodec ? open("avformat") : nullptr;
  if (!avformat) return error;
#define KL_FFMPEG_FIND(lib, name)                                                \
  if (error.empty()) {                                                           \
    out.name = reinterpret_cast<decltype(&::name)>(dlsym(lib, #name));           \
    if (!out.name) error = "FFmpeg's " #lib " lacks " #name;                      \
  }
  KL_FFMPEG_FUNCTIONS(KL_FFMPEG_FIND)
#undef KL_FFMPEG_FIND
  return error;
}

std::span<const Soname> BuildFiles() {
  static const Soname files[] = {KL_FFMPEG_SONAMES};
  return files;
}

const Library* Load(std::string& error) {
  struct Loaded {
    Library functions;
    std::string error;
  };
  static const Loaded loaded = [] {
    Loaded l;
    l.error = LoadFrom(BuildFiles(), l.functions);
    if (!l.error.empty()) Log::Error("Media: " + l.error + "; no film or sound file can be played");
    return l;
  }();
  if (!loaded.error.empty()) {
    error = "the film decoder is missing (" + loaded.error + ")";
    return nullptr;
  }
  return &loaded.functions;
}

}  // namespace engine::ffmpeg
