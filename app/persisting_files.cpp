#include "app/persisting_files.h"

namespace app {

bool PersistingFiles::Rename(const std::filesystem::path& from, const std::filesystem::path& to) {
  const bool ok = inner_->Rename(from, to);
  renamed_ = renamed_ || ok;
  return ok;
}

// The store flushes the folder right after the rename that makes a save: only then is the new
// file whole under its name, and worth copying.
bool PersistingFiles::FlushFolder(const std::filesystem::path& folder) {
  const bool ok = inner_->FlushFolder(folder);
  if (renamed_ && persist_) {
    renamed_ = false;
    persist_();
  }
  return ok;
}

bool StorageNotice::ShouldTell(int64_t failures, bool canShow) {
  if (told_ || failures <= 0 || !canShow) return false;
  told_ = true;
  return true;
}

}  // namespace app
