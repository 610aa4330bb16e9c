#pragma once
// A StorageFiles that does the real work and keeps a log of every operation that changes the
// disk, in order. Install it with pexa::StorageMgr::UseFiles. It can also fail reads or
// writes on purpose, as a disk error would.
#include <filesystem>
#include <cerrno>
#include <memory>
#include <string>
#include <vector>

#include "framework/storage_files.h"

namespace testing_support {

enum class FileOpKind { open, write, flush, close, rename, flushFolder, remove };

struct FileOp {
  FileOpKind kind;
  std::filesystem::path path;  // the file (open, remove), the source (rename), the folder
  std::filesystem::path to;    // rename only
  int handle = -1;             // open, write, flush, close
  std::string bytes;           // write only
  bool ok = true;
};

class RecordingStorageFiles final : public pexa::StorageFiles {
 public:
  explicit RecordingStorageFiles(std::shared_ptr<pexa::StorageFiles> inner = pexa::StorageFiles::Real())
      : inner_(std::move(inner)) {}

  std::vector<FileOp> ops;
  int failReads = 0;   // an errno: every read of an existing file fails with it
  int failWrites = 0;  // an errno: every write fails with it (logged as a failed write)

  // Completed writes of whole save files: one per Save() that reached the disk.
  int FileWrites() const {
    int n = 0;
    for (const auto& op : ops) n += op.kind == FileOpKind::rename && op.ok;
    return n;
  }

  int OpenForWrite(const std::filesystem::path& file) override {
    int h = inner_->OpenForWrite(file);
    ops.push_back({FileOpKind::open, file, {}, h, {}, h >= 0});
    return h;
  }
  bool Write(int handle, std::string_view bytes) override {
    if (failWrites) {
      ops.push_back({FileOpKind::write, {}, {}, handle, std::string(bytes), false});
      errno = failWrites;
      return false;
    }
    bool ok = inner_->Write(handle, bytes);
    ops.push_back({FileOpKind::write, {}, {}, handle, std::string(bytes), ok});
    return ok;
  }
  bool Flush(int handle) override { return Log(FileOpKind::flush, {}, {}, handle, inner_->Flush(handle)); }
  bool Close(int handle) override { return Log(FileOpKind::close, {}, {}, handle, inner_->Close(handle)); }
  bool Rename(const std::filesystem::path& from, const std::filesystem::path& to) override {
    return Log(FileOpKind::rename, from, to, -1, inner_->Rename(from, to));
  }
  bool FlushFolder(const std::filesystem::path& folder) override {
    return Log(FileOpKind::flushFolder, folder, {}, -1, inner_->FlushFolder(folder));
  }
  bool Remove(const std::filesystem::path& file) override {
    const bool existed = inner_->Exists(file);
    const bool ok = inner_->Remove(file);
    if (existed) ops.push_back({FileOpKind::remove, file, {}, -1, {}, ok});
    return ok;
  }
  bool RemoveEmptyFolder(const std::filesystem::path& folder) override {
    const bool ok = inner_->RemoveEmptyFolder(folder);
    if (ok) ops.push_back({FileOpKind::remove, folder, {}, -1, {}, ok});
    return ok;
  }
  pexa::StorageReadResult Read(const std::filesystem::path& file, size_t maxBytes) override {
    pexa::StorageReadResult r = inner_->Read(file, maxBytes);
    if (failReads && r.exists) {
      r = {};
      r.exists = r.unreadable = true;
      r.error = failReads;
    }
    return r;
  }
  bool Exists(const std::filesystem::path& file) override { return inner_->Exists(file); }
  pexa::EntryKind Kind(const std::filesystem::path& file) override { return inner_->Kind(file); }
  std::vector<std::string> List(const std::filesystem::path& folder) override { return inner_->List(folder); }

 private:
  bool Log(FileOpKind kind, std::filesystem::path path, std::filesystem::path to, int handle, bool ok) {
    ops.push_back({kind, std::move(path), std::move(to), handle, {}, ok});
    return ok;
  }

  std::shared_ptr<pexa::StorageFiles> inner_;
};

}  // namespace testing_support
