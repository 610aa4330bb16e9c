/*
 * Implements the file operations behind the save store with POSIX calls, plus a stream for
 * reading. Failures come back as return values, with errno left for the caller's log line in the
 * write path. A durable replacement needs the order write, flush, close, rename, then folder
 * flush.
 */
#include "framework/storage_files.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <fstream>
#include <system_error>

namespace pexa {
namespace {

class PosixStorageFiles final : public StorageFiles {
 public:
  int OpenForWrite(const std::filesystem::path& file) override {
    return ::open(file.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
  }

  bool Write(int handle, std::string_view bytes) override {
    size_t done = 0;
    while (done < bytes.size()) {
      // A write may take fewer bytes than asked: if 4 of 10 go through, the next call starts at
      // offset 4. An interrupted call is repeated from the same offset.
      ssize_t n = ::write(handle, bytes.data() + done, bytes.size() - done);
      if (n < 0) {
        if (errno == EINTR) continue;
        return false;
      }
      done += static_cast<size_t>(n);
    }
    return true;
  }

  bool Flush(int handle) override { return ::fsync(handle) == 0; }

  bool Close(int handle) override { return ::close(handle) == 0; }

  bool Rename(const std::filesystem::path& from, const std::filesystem::path& to) override {
    return ::rename(from.c_str(), to.c_str()) == 0;
  }

  // A rename is recorded in the directory, so syncing the file alone does not make the new name
  // durable.
  bool FlushFolder(const std::filesystem::path& folder) override {
    int fd = ::open(folder.empty() ? "." : folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return false;
    bool ok = ::fsync(fd) == 0;
    // Closing may overwrite errno, so the sync's value is put back.
    int saved = errno;
    ::close(fd);
    errno = saved;
    return ok;
  }

  bool Remove(const std::filesystem::path& file) override {
    // A file that is already missing counts as removed.
    return ::unlink(file.c_str()) == 0 || errno == ENOENT;
  }

  StorageReadResult Read(const std::filesystem::path& file, size_t maxBytes) override {
    StorageReadResult r;
    std::ifstream in(file, std::ios::binary);
    if (!in) return r;
    r.exists = true;
    in.seekg(0, std::ios::end);
    auto end = in.tellg();
    // Covers an empty file and a failed position query (-1); exists stays true with empty text.
    if (end <= 0) return r;
    // A file of exactly maxBytes is still read; a larger one is refused before any memory is
    // reserved.
    if (static_cast<size_t>(end) > maxBytes) {
      r.tooLarge = true;
      return r;
    }
    r.text.resize(static_cast<size_t>(end));
    in.seekg(0);
    in.read(r.text.data(), static_cast<std::streamsize>(r.text.size()));
    // Cuts the text to the bytes really read if the read came up short.
    r.text.resize(static_cast<size_t>(in.gcount()));
    return r;
  }

  bool Exists(const std::filesystem::path& file) override {
    std::error_code ec;
    return std::filesystem::exists(file, ec);
  }
};

}  // namespace

std::shared_ptr<StorageFiles> StorageFiles::Real() {
  static const std::shared_ptr<StorageFiles> real = std::make_shared<PosixStorageFiles>();
  return real;
}

}  // namespace pexa
