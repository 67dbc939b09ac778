#pragma once
// Whole-file reads and atomic whole-file replacement.
#include <sys/types.h>

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

enum class FileStatus { Ok, Missing, Error };

struct FileBytes {
  FileStatus status = FileStatus::Missing;
  std::vector<uint8_t> bytes;
  std::string error;  // set when status is Error
  bool ok() const { return status == FileStatus::Ok; }
};

struct FileText {
  FileStatus status = FileStatus::Missing;
  std::string text;
  std::string error;
  bool ok() const { return status == FileStatus::Ok; }
};

struct WriteResult {
  bool ok = false;
  std::string error;
  explicit operator bool() const { return ok; }
};

// A file larger than maxBytes is an Error (nothing is read).
inline constexpr size_t kNoSizeLimit = static_cast<size_t>(-1);
FileBytes ReadFileBytes(const std::filesystem::path& path, size_t maxBytes = kNoSizeLimit);
FileText ReadFileText(const std::filesystem::path& path, size_t maxBytes = kNoSizeLimit);

// Writes a temporary file next to `path`, flushes it to disk and renames it over `path`, so
// readers see either the old or the new content. On failure the old file is untouched.
WriteResult WriteFileAtomic(const std::filesystem::path& path, std::span<const uint8_t> bytes,
                            mode_t mode = 0644);
WriteResult WriteFileAtomic(const std::filesystem::path& path, std::string_view text, mode_t mode = 0644);

// Renames an unreadable file to <name>.corrupt-<n> with the first free n, so nothing is lost;
// `what` names the kind of file in the log ("preference file").
void SetAsideUnreadable(const std::filesystem::path& path, std::string_view what);

}  // namespace engine
