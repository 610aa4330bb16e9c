/*
 * Keeps the one data folder path of the process and writes files into place atomically. Set and
 * Path share the path held by Slot; while it is empty, Path fills in the default. WriteFileAtomic
 * does not consult it, so callers pass the full target path.
 */
#include "engine/platform/data_folder.h"

#include <SDL2/SDL_filesystem.h>
#include <SDL2/SDL_stdinc.h>
#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "engine/core/log.h"

namespace engine::DataFolder {
namespace {
std::filesystem::path& Slot() {
  static std::filesystem::path dir;
  return dir;
}

std::filesystem::path DefaultDir() {
  if (char* pref = SDL_GetPrefPath("Kivaro", "kivaro")) {
    std::filesystem::path p(pref);
    // SDL allocated the string, so it is freed with SDL_free once the path holds a copy.
    SDL_free(pref);
    return p;
  }
  const char* home = std::getenv("HOME");
  return std::filesystem::path(home ? home : ".") / ".local/share/kivaro";
}

bool WriteAll(int fd, const std::string& s) {
  size_t done = 0;
  while (done < s.size()) {
    // write may accept only part of the data, so the loop continues from what was taken.
    ssize_t n = ::write(fd, s.data() + done, s.size() - done);
    if (n < 0) {
      if (errno == EINTR) continue;
      return false;
    }
    done += static_cast<size_t>(n);
  }
  return true;
}
}  // namespace

const std::filesystem::path& Path() {
  auto& dir = Slot();
  if (dir.empty()) dir = DefaultDir();
  std::error_code ec;
  // Errors go into ec instead of being thrown, and the path is returned either way.
  std::filesystem::create_directories(dir, ec);
  return dir;
}

void Set(const std::filesystem::path& dir) { Slot() = dir; }

bool WriteFileAtomic(const std::filesystem::path& file, const std::string& contents, std::string* error) {
  auto fail = [&](const char* what) {
    if (error) *error = std::string(what) + ": " + std::strerror(errno);
    return false;
  };
  std::filesystem::path tmp = file;
  tmp += ".tmp";
  int fd = ::open(tmp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
  if (fd < 0) return fail("open");
  if (!WriteAll(fd, contents) || ::fsync(fd) != 0) {
    // close and unlink may overwrite errno, which fail still has to report.
    int saved = errno;
    ::close(fd);
    ::unlink(tmp.c_str());
    errno = saved;
    return fail("write");
  }
  if (::close(fd) != 0) {
    ::unlink(tmp.c_str());
    return fail("close");
  }
  if (::rename(tmp.c_str(), file.c_str()) != 0) {
    int saved = errno;
    ::unlink(tmp.c_str());
    errno = saved;
    return fail("rename");
  }
  std::filesystem::path folder = file.parent_path();
  // A bare file name has no parent path and lives in the current directory.
  if (folder.empty()) folder = ".";
  int dfd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (dfd >= 0) {
    ::fsync(dfd);
    ::close(dfd);
  }
  return true;
}

}  // namespace engine::DataFolder
