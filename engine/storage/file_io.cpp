/*
 * Reads and replaces whole files through POSIX calls. The two readers share one template that
 * fills a vector or a string and gives a missing file its own status, apart from real errors.
 * Writing goes through a uniquely named sibling file: create, set the mode, write, flush, close,
 * rename, then flush the folder. If a step up to the rename fails, the sibling is removed and the
 * first error is reported.
 */
#include "engine/storage/file_io.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <cstring>

#include "engine/core/log.h"

namespace engine {
namespace {

// Reads the global errno, so call it right after the failing call, before close() or anything else
// can change it.
std::string Errno(std::string_view what, const std::filesystem::path& path) {
  return std::string(what) + " " + path.string() + ": " + std::strerror(errno);
}

// Reads the whole file into `out` (any container of bytes or chars).
template <class Buffer>
FileStatus ReadAll(const std::filesystem::path& path, size_t maxBytes, Buffer& out, std::string& error) {
  const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) {
    if (errno == ENOENT) return FileStatus::Missing;
    error = Errno("Cannot open", path);
    return FileStatus::Error;
  }
  struct stat st {};
  if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
    error = "Not a regular file: " + path.string();
    ::close(fd);
    return FileStatus::Error;
  }
  if (static_cast<uint64_t>(st.st_size) > maxBytes) {
    error = "File too large: " + path.string() + " (" + std::to_string(st.st_size) + " bytes)";
    ::close(fd);
    return FileStatus::Error;
  }
  out.clear();
  out.resize(static_cast<size_t>(st.st_size));
  size_t done = 0;
  for (;;) {
    // Reaching the expected size is not yet the end of the file; only a read of 0 bytes is. With a
    // 10-byte file and a large limit, the first read fills 10 bytes, the buffer grows to 4106, the
    // next read returns 0, and the final resize cuts it back to 10.
    if (done == out.size()) {
      // The file may have grown since fstat; read on, still bounded by maxBytes.
      if (out.size() >= maxBytes) break;
      out.resize(std::min(maxBytes, out.size() + 4096));
    }
    const ssize_t n = ::read(fd, out.data() + done, out.size() - done);
    if (n < 0) {
      // A signal interrupted the call before any data came; nothing is lost by trying again.
      if (errno == EINTR) continue;
      error = Errno("Cannot read", path);
      ::close(fd);
      return FileStatus::Error;
    }
    if (n == 0) break;
    done += static_cast<size_t>(n);
  }
  ::close(fd);
  out.resize(done);
  return FileStatus::Ok;
}

bool WriteFully(int fd, const uint8_t* data, size_t size) {
  while (size > 0) {
    const ssize_t n = ::write(fd, data, size);
    if (n < 0) {
      if (errno == EINTR) continue;
      return false;
    }
    // write() may take fewer bytes than offered, so move past the accepted part and offer the
    // rest.
    data += n;
    size -= static_cast<size_t>(n);
  }
  return true;
}

// The name stays in the target's folder because rename() cannot cross file systems. The process id
// separates processes and the counter separates calls within one: the first call in process 812
// for prefs.json gives prefs.json.tmp-812-0.
std::filesystem::path TempPathFor(const std::filesystem::path& path) {
  static std::atomic<unsigned> counter{0};
  auto name = path.filename().string();
  name += ".tmp-" + std::to_string(::getpid()) + "-" + std::to_string(counter++);
  return path.parent_path() / name;
}

}  // namespace

FileBytes ReadFileBytes(const std::filesystem::path& path, size_t maxBytes) {
  FileBytes r;
  r.status = ReadAll(path, maxBytes, r.bytes, r.error);
  return r;
}

FileText ReadFileText(const std::filesystem::path& path, size_t maxBytes) {
  FileText r;
  r.status = ReadAll(path, maxBytes, r.text, r.error);
  return r;
}

WriteResult WriteFileAtomic(const std::filesystem::path& path, std::span<const uint8_t> bytes, mode_t mode) {
  WriteResult r;
  const auto tmp = TempPathFor(path);
  // O_EXCL makes the open fail if the name already exists, so a leftover file or link is not
  // written through.
  const int fd = ::open(tmp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, mode);
  if (fd < 0) {
    r.error = Errno("Cannot create", tmp);
    return r;
  }
  // open() applies the umask; the mode asked for must hold exactly (credential files are 0600).
  bool ok = ::fchmod(fd, mode) == 0;
  if (!ok) r.error = Errno("Cannot set the mode of", tmp);
  if (ok && !WriteFully(fd, bytes.data(), bytes.size())) {
    ok = false;
    r.error = Errno("Cannot write", tmp);
  }
  // Must come before the rename: otherwise a power loss could leave the final name pointing at
  // content that never reached the disk.
  if (ok && ::fsync(fd) != 0) {
    ok = false;
    r.error = Errno("Cannot flush", tmp);
  }
  // close() stands first in the condition so that the descriptor is released after an earlier
  // failure too; `ok` then keeps that first error from being overwritten.
  if (::close(fd) != 0 && ok) {
    ok = false;
    r.error = Errno("Cannot close", tmp);
  }
  if (ok && ::rename(tmp.c_str(), path.c_str()) != 0) {
    ok = false;
    r.error = Errno("Cannot replace", path);
  }
  if (!ok) {
    ::unlink(tmp.c_str());
    return r;
  }
  // Make the rename itself durable.
  const auto dir = path.has_parent_path() ? path.parent_path() : std::filesystem::path(".");
  const int dfd = ::open(dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  // Best effort: the new content is already in place under its name, so a folder that cannot be
  // opened does not turn the result into a failure.
  if (dfd >= 0) {
    ::fsync(dfd);
    ::close(dfd);
  }
  r.ok = true;
  return r;
}

WriteResult WriteFileAtomic(const std::filesystem::path& path, std::string_view text, mode_t mode) {
  return WriteFileAtomic(
      path, std::span<const uint8_t>(reinterpret_cast<const uint8_t*>(text.data()), text.size()), mode);
}

void SetAsideUnreadable(const std::filesystem::path& path, std::string_view what) {
  for (int n = 1; n < 10000; ++n) {
    auto kept = path;
    kept += ".corrupt-" + std::to_string(n);
    std::error_code ec;
    // With prefs.json.corrupt-1 present, the next copy becomes prefs.json.corrupt-2. The first
    // free number gets one rename attempt, and its failure is logged rather than tried with a
    // higher number.
    if (std::filesystem::exists(kept, ec)) continue;
    std::filesystem::rename(path, kept, ec);
    if (ec) Log::Errorf("Cannot keep the unreadable {} aside: {}", what, ec.message());
    else Log::Warningf("Unreadable {} kept as {}", what, kept.filename().string());
    return;
  }
  Log::Errorf("Cannot keep the unreadable {} aside: too many kept copies", what);
}

}  // namespace engine
