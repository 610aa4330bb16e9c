#pragma once
// Every file operation of the save goes through StorageFiles, so that a test can record the
// exact sequence a save performs (and what a power cut could leave of it). The real
// implementation is POSIX and is the default.
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace pexa {

struct StorageReadResult {
  bool exists = false;
  bool tooLarge = false;    // larger than the limit asked for; text is then empty
  bool unreadable = false;  // there, but not a regular file we could read; text is then empty
  int error = 0;            // errno of the failure when unreadable; EISDIR for a folder, EINVAL
                            // for anything else that is not a regular file (a FIFO, a device)
  std::string text;
};

// What a name in the folder is, without following a symbolic link.
enum class EntryKind { none, file, folder, other };

class StorageFiles {
 public:
  virtual ~StorageFiles() = default;

  // Creates the file, or truncates it if it exists, for writing. A handle >= 0, or -1.
  virtual int OpenForWrite(const std::filesystem::path& file) = 0;
  // Writes all the bytes at the end of what this handle wrote so far.
  virtual bool Write(int handle, std::string_view bytes) = 0;
  // Makes the file's data durable (fsync).
  virtual bool Flush(int handle) = 0;
  virtual bool Close(int handle) = 0;
  // Replaces `to` by `from` in one step.
  virtual bool Rename(const std::filesystem::path& from, const std::filesystem::path& to) = 0;
  // Makes the folder's entries (creations, renames, removals) durable.
  virtual bool FlushFolder(const std::filesystem::path& folder) = 0;
  // True when the file is gone afterwards, also when there was none.
  virtual bool Remove(const std::filesystem::path& file) = 0;
  // Removes a folder only when it is empty; its contents are never touched.
  virtual bool RemoveEmptyFolder(const std::filesystem::path& folder) = 0;
  // Never blocks, not even on a FIFO.
  virtual StorageReadResult Read(const std::filesystem::path& file, size_t maxBytes) = 0;
  virtual bool Exists(const std::filesystem::path& file) = 0;
  virtual EntryKind Kind(const std::filesystem::path& file) = 0;
  // The names in the folder (not sorted); empty when it cannot be listed.
  virtual std::vector<std::string> List(const std::filesystem::path& folder) = 0;

  // The real one, shared by everybody that did not install another.
  static std::shared_ptr<StorageFiles> Real();
};

}  // namespace pexa
