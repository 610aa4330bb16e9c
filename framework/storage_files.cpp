/*
 * Carries out the save's file operations with direct POSIX calls and keeps no state between them.
 * A write passes an open descriptor from OpenForWrite through Write and Flush to Close; the caller
 * must close it even after a failed step. StorageMgr then renames the finished file over the save
 * and flushes the folder. Failures come back as return values, with errno left for the caller to
 * report, while Read stores its error in the result.
 */
#include "framework/storage_files.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdint>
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
    // write() may accept fewer bytes than asked: if 60 of 100 go out, done becomes 60 and the next
    // pass sends the remaining 40.
    while (done < bytes.size()) {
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

  bool FlushFolder(const std::filesystem::path& folder) override {
    int fd = ::open(folder.empty() ? "." : folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return false;
    bool ok = ::fsync(fd) == 0;
    // close() can overwrite errno, so the value left by fsync is put back for the caller.
    int saved = errno;
    ::close(fd);
    errno = saved;
    return ok;
  }

  bool Remove(const std::filesystem::path& file) override {
    return ::unlink(file.c_str()) == 0 || errno == ENOENT;
  }

  bool RemoveEmptyFolder(const std::filesystem::path& folder) override { return ::rmdir(folder.c_str()) == 0; }

  // Opened without blocking and checked to be a regular file: a FIFO or a folder named like
  // the save is reported, never waited on.
  StorageReadResult Read(const std::filesystem::path& file, size_t maxBytes) override {
    StorageReadResult r;
    const int fd = ::open(file.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) {
      // A missing file, or a path component that is not a folder, counts as no save; any other
      // failure marks it unreadable, which makes InitStorageData disable saving.
      if (errno == ENOENT || errno == ENOTDIR) return r;
      r.exists = true;
      r.unreadable = true;
      r.error = errno;
      return r;
    }
    r.exists = true;
    auto fail = [&](int err) {
      r.unreadable = true;
      r.error = err;
      r.text.clear();
      ::close(fd);
      return r;
    };
    struct stat st {};
    if (::fstat(fd, &st) != 0) return fail(errno);
    if (!S_ISREG(st.st_mode)) return fail(S_ISDIR(st.st_mode) ? EISDIR : EINVAL);
    if (static_cast<uint64_t>(st.st_size) > maxBytes) {
      r.tooLarge = true;
      ::close(fd);
      return r;
    }
    // Read to the end, whatever the size said; one byte past the limit tells a file that grew.
    r.text.resize(static_cast<size_t>(st.st_size) + 1);
    size_t done = 0;
    for (;;) {
      // A 100-byte file gets a 101-byte buffer, so the spare byte lets read() return 0 without
      // growing. If the file grew and filled it, the buffer doubles to 202, capped at maxBytes +
      // 1; filling that proves the file too large.
      if (done == r.text.size()) {
        if (r.text.size() > maxBytes) break;
        r.text.resize(std::min(maxBytes + 1, r.text.size() * 2));
      }
      const ssize_t n = ::read(fd, r.text.data() + done, r.text.size() - done);
      if (n < 0) {
        if (errno == EINTR) continue;
        return fail(errno);
      }
      if (n == 0) break;
      done += static_cast<size_t>(n);
    }
    ::close(fd);
    r.text.resize(done);
    if (done > maxBytes) {
      r.tooLarge = true;
      r.text.clear();
    }
    return r;
  }

  bool Exists(const std::filesystem::path& file) override {
    std::error_code ec;
    return std::filesystem::exists(file, ec);
  }

  EntryKind Kind(const std::filesystem::path& file) override {
    struct stat st {};
    // Only ENOENT means the name is free; a name that could not be checked is reported as other,
    // so ChooseTemp passes over it.
    if (::lstat(file.c_str(), &st) != 0) return errno == ENOENT ? EntryKind::none : EntryKind::other;
    // A symbolic link counts as a file because unlink removes the link itself, not its target.
    if (S_ISREG(st.st_mode) || S_ISLNK(st.st_mode)) return EntryKind::file;
    if (S_ISDIR(st.st_mode)) return EntryKind::folder;
    return EntryKind::other;
  }

  std::vector<std::string> List(const std::filesystem::path& folder) override {
    std::vector<std::string> names;
    DIR* d = ::opendir(folder.empty() ? "." : folder.c_str());
    if (!d) return names;
    while (const dirent* e = ::readdir(d)) {
      const std::string name = e->d_name;
      if (name != "." && name != "..") names.push_back(name);
    }
    ::closedir(d);
    return names;
  }
};

}  // namespace

std::shared_ptr<StorageFiles> StorageFiles::Real() {
  static const std::shared_ptr<StorageFiles> real = std::make_shared<PosixStorageFiles>();
  return real;
}

}  // namespace pexa
