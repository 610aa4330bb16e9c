#pragma once
// Saves that must be copied somewhere after they are written, as the web build copies its data
// folder into the browser's storage: PersistingFiles passes every file operation of the store
// to the real ones and, once a save's rename is flushed, asks for the copy. StorageNotice
// decides when the player hears that the copy failed: once per visit, when a tip can show.
#include <cstdint>
#include <functional>
#include <memory>

#include "framework/storage_files.h"

namespace app {

class PersistingFiles : public pexa::StorageFiles {
 public:
  PersistingFiles(std::shared_ptr<pexa::StorageFiles> inner, std::function<void()> persist)
      : inner_(std::move(inner)), persist_(std::move(persist)) {}

  int OpenForWrite(const std::filesystem::path& file) override { return inner_->OpenForWrite(file); }
  bool Write(int handle, std::string_view bytes) override { return inner_->Write(handle, bytes); }
  bool Flush(int handle) override { return inner_->Flush(handle); }
  bool Close(int handle) override { return inner_->Close(handle); }
  bool Rename(const std::filesystem::path& from, const std::filesystem::path& to) override;
  bool FlushFolder(const std::filesystem::path& folder) override;
  bool Remove(const std::filesystem::path& file) override { return inner_->Remove(file); }
  pexa::StorageReadResult Read(const std::filesystem::path& file, size_t maxBytes) override {
    return inner_->Read(file, maxBytes);
  }
  bool Exists(const std::filesystem::path& file) override { return inner_->Exists(file); }
  bool RemoveEmptyFolder(const std::filesystem::path& folder) override { return inner_->RemoveEmptyFolder(folder); }
  pexa::EntryKind Kind(const std::filesystem::path& file) override { return inner_->Kind(file); }
  std::vector<std::string> List(const std::filesystem::path& folder) override { return inner_->List(folder); }

 private:
  std::shared_ptr<pexa::StorageFiles> inner_;
  std::function<void()> persist_;
  bool renamed_ = false;  // a rename since the last copy: the folder holds a new save
};

class StorageNotice {
 public:
  // `failures`: copies refused so far; `canShow`: a tip would be seen now. True exactly once:
  // the first time both hold.
  bool ShouldTell(int64_t failures, bool canShow);

 private:
  bool told_ = false;
};

// The tip, in the game's words.
constexpr const char* kStorageFullTip = "tip.storage.full";

}  // namespace app
