/*
 * Keeps the one folder for the program's data and replaces files so that a power cut leaves the
 * old contents or the new. Path() falls back to a default folder if Set() has given none, and
 * tries to create it before returning. WriteFileAtomic() uses the path it is given and never
 * consults that folder.
 */
#include "engine/platform/data_folder.h"

#include <SDL2/SDL_filesystem.h>
#include <SDL2/SDL_stdinc.h>
#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <vector>

#include "engine/core/log.h"

namespace engine::DataFolder {
namespace {
std::filesystem::path& Slot() {
  static std::filesystem::path dir;
  return dir;
}

std::filesystem::path DefaultDir() {
#ifdef __EMSCRIPTEN__
  return "/kivaro/player";  // under the browser's storage (engine/platform/web_storage.h)
#else
  // SDL hands over a string that must go back through SDL_free, or null when it has no folder to
  // offer.
  if (char* pref = SDL_GetPrefPath("Kivaro", "kivaro")) {
    std::filesystem::path p(pref);
    SDL_free(pref);
    return p;
  }
  const char* home = std::getenv("HOME");
  return std::filesystem::path(home ? home : ".") / ".local/share/kivaro";
#endif
}

bool WriteAll(int fd, const std::string& s) {
  size_t done = 0;
  while (done < s.size()) {
    // A write may take only part of the data: if 4 of 10 bytes go out, the next pass sends the
    // other 6 from offset 4. An interrupted call is simply repeated.
    ssize_t n = ::write(fd, s.data() + done, s.size() - done);
    if (n < 0) {
      if (errno == EINTR) continue;
      return false;
    }
    done += static_cast<size_t>(n);
  }
  return true;
}
void FlushFolder(const std::filesystem::path& folder) {
  int dfd = ::open(folder.empty() ? "." : folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (dfd >= 0) {
    ::fsync(dfd);
    ::close(dfd);
  }
}

// A new folder is only on the disk once the folder holding it is flushed: without that, a
// power cut soon after a first install's first save could take the whole data folder with it.
void CreateDurably(const std::filesystem::path& dir) {
  std::error_code ec;
  std::vector<std::filesystem::path> missing;
  // Climbs from the target to the nearest existing ancestor. A relative path ends at an empty
  // parent, a root at itself.
  for (std::filesystem::path p = dir; !p.empty() && !std::filesystem::exists(p, ec); p = p.parent_path()) {
    missing.push_back(p);
    if (p == p.parent_path()) break;
  }
  if (missing.empty()) return;
  std::filesystem::create_directories(dir, ec);
  // Outermost first: for /a/b/c with only /a present, this flushes /a and then /a/b.
  for (auto it = missing.rbegin(); it != missing.rend(); ++it) FlushFolder(it->parent_path());
}
}  // namespace

const std::filesystem::path& Path() {
  auto& dir = Slot();
  if (dir.empty()) dir = DefaultDir();
  CreateDurably(dir);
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
  // Truncation clears whatever an interrupted save left under the same temporary name.
  int fd = ::open(tmp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
  if (fd < 0) return fail("open");
  // The data must be on the disk before the rename, or a power cut could leave the new name on
  // incomplete contents.
  if (!WriteAll(fd, contents) || ::fsync(fd) != 0) {
    // close and unlink may overwrite errno, which fail() turns into the message.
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
  FlushFolder(file.parent_path());
  return true;
}

}  // namespace engine::DataFolder
