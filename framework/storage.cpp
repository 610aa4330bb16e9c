#include "framework/storage.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <vector>
#include <nlohmann/json.hpp>

#include "engine/core/log.h"
#include "engine/platform/data_folder.h"

namespace pexa {
namespace {

constexpr char kBom[] = "\xEF\xBB\xBF";

struct State {
  StorageBinding binding;
  std::filesystem::path path;
  std::filesystem::path tmp;
  bool savingDisabled = false;
  std::shared_ptr<StorageFiles> files;
  int batchDepth = 0;
  bool batchPending = false;
  uint64_t generation = 0;
};

State& S() {
  static State state;
  return state;
}

bool IsBlank(const std::string& text, size_t from) {
  for (size_t i = from; i < text.size(); ++i) {
    char c = text[i];
    if (c != ' ' && c != '\t' && c != '\r' && c != '\n') return false;
  }
  return true;
}

std::filesystem::path TempName(const std::filesystem::path& folder, int i) {
  const std::string base = StorageMgr::tempName;
  return folder / (i == 0 ? base : base + "." + std::to_string(i));
}

// Clears what earlier writes left under the temporary names and returns the first free one.
// A folder in the way is removed only when empty; a name that is neither a file nor a folder
// (a FIFO would block the open) is skipped.
std::filesystem::path ChooseTemp(StorageFiles& files, const std::filesystem::path& folder) {
  std::filesystem::path chosen;
  for (int i = 0; i < StorageMgr::kTempNames; ++i) {
    const std::filesystem::path p = TempName(folder, i);
    switch (files.Kind(p)) {
      case EntryKind::file: files.Remove(p); break;
      case EntryKind::folder: files.RemoveEmptyFolder(p); break;
      default: break;
    }
    if (chosen.empty() && files.Kind(p) == EntryKind::none) chosen = p;
  }
  if (chosen.empty()) {
    engine::Log("save: every temporary name in " + folder.string() + " is taken; saves will fail");
    chosen = TempName(folder, 0);
  }
  return chosen;
}

// The number of a kept file "save.corrupt.N", or 0 for any other name.
uint64_t CorruptNumber(const std::string& name) {
  const std::string prefix = std::string(StorageMgr::corruptName) + ".";
  if (name.size() <= prefix.size() || name.size() > prefix.size() + 18 || name.compare(0, prefix.size(), prefix) != 0)
    return 0;
  uint64_t n = 0;
  for (size_t i = prefix.size(); i < name.size(); ++i) {
    if (name[i] < '0' || name[i] > '9') return 0;
    n = n * 10 + static_cast<uint64_t>(name[i] - '0');
  }
  return n;
}

// Moves the save aside under a name no kept file has, then drops the oldest numbered ones
// beyond the kept count. Returns the new name, or empty when the move failed (errno set).
std::filesystem::path PutAside(StorageFiles& files, const std::filesystem::path& save) {
  const std::filesystem::path folder = save.parent_path();
  std::vector<uint64_t> numbered;
  for (const std::string& name : files.List(folder)) {
    if (uint64_t n = CorruptNumber(name)) numbered.push_back(n);
  }
  std::sort(numbered.begin(), numbered.end());
  std::filesystem::path aside = folder / StorageMgr::corruptName;
  uint64_t next = numbered.empty() ? 1 : numbered.back() + 1;
  // The listing may miss a name; a taken one is never replaced.
  while (files.Kind(aside) != EntryKind::none) {
    aside = folder / (std::string(StorageMgr::corruptName) + "." + std::to_string(next++));
  }
  if (!files.Rename(save, aside)) return {};
  // Make the move durable before any save reuses the name: otherwise a power cut could keep
  // the next save's rename but not this one, and the kept file would be gone.
  files.FlushFolder(folder);
  if (uint64_t n = CorruptNumber(aside.filename().string())) numbered.push_back(n);
  if (numbered.size() > static_cast<size_t>(StorageMgr::kKeptCorrupt)) {
    const size_t drop = numbered.size() - StorageMgr::kKeptCorrupt;
    for (size_t i = 0; i < drop; ++i) {
      files.Remove(folder / (std::string(StorageMgr::corruptName) + "." + std::to_string(numbered[i])));
    }
    files.FlushFolder(folder);
  }
  return aside;
}

}  // namespace

bool StorageMgr::MergeText(const std::string& text, const StorageBinding& binding) {
  size_t start = text.compare(0, 3, kBom) == 0 ? 3 : 0;
  if (IsBlank(text, start)) return true;
  // No exceptions: a parse error yields a discarded value.
  nlohmann::json parsed = nlohmann::json::parse(text.begin() + static_cast<std::ptrdiff_t>(start), text.end(),
                                                nullptr, false);
  if (parsed.is_discarded() || !parsed.is_object()) return false;
  if (binding.mergeJson) binding.mergeJson(parsed);
  return true;
}

void StorageMgr::InitStorageData(StorageBinding binding) {
  State& s = S();
  StorageFiles& files = Files();
  s.path = engine::DataFolder::Path() / storageName;
  s.savingDisabled = false;
  // A temporary file is the unfinished next save of a process that died while writing; the
  // save beside it is whole, so the leftover only takes room.
  s.tmp = ChooseTemp(files, s.path.parent_path());
  StorageReadResult read = files.Read(s.path, kMaxFileBytes);
  if (read.unreadable) {
    // Not a damaged save but one we cannot get at (permissions, a disk error, a folder): it
    // may well be whole, so it is never replaced, and this session's progress stays unsaved.
    s.savingDisabled = true;
    const std::string why = read.error == EINVAL ? "not a regular file" : std::strerror(read.error);
    engine::Log("save: cannot read " + s.path.string() + ": " + why +
                "; it is left as it is and this session's progress will not be saved");
  } else if (read.tooLarge || !MergeText(read.text, binding)) {
    // Keep the unreadable file for inspection; the game starts from the defaults.
    const std::filesystem::path aside = PutAside(files, s.path);
    engine::Log("save: unreadable save file " +
                (aside.empty() ? std::string("could not be moved aside: ") + std::strerror(errno)
                               : "kept as " + aside.string()) +
                "; starting from defaults");
  }
  s.binding = std::move(binding);
}

bool StorageMgr::Save() {
  State& s = S();
  if (!s.binding.toText) {
    engine::Log("save: no record bound, nothing written");
    return false;
  }
  if (s.savingDisabled) return false;
  if (s.batchDepth > 0) {
    s.batchPending = true;
    return true;
  }
  return WriteNow();
}

// The new file becomes durable before its name replaces the old one, and the folder is
// flushed after the rename: a power cut at any point leaves the old record or the new one.
bool StorageMgr::WriteNow() {
  State& s = S();
  if (s.savingDisabled) return false;
  StorageFiles& files = Files();
  const std::string contents = kBom + s.binding.toText();
  auto fail = [&](const char* what, int err) {
    engine::Log("save: could not write " + s.path.string() + ": " + what + ": " + std::strerror(err));
    return false;
  };
  if (s.tmp.empty()) s.tmp = ChooseTemp(files, s.path.parent_path());
  int handle = files.OpenForWrite(s.tmp);
  if (handle < 0 && files.Kind(s.tmp) != EntryKind::none) {
    // Something took the temporary name during the session (a folder, say): move to a free one.
    s.tmp = ChooseTemp(files, s.path.parent_path());
    handle = files.OpenForWrite(s.tmp);
  }
  if (handle < 0) return fail("open", errno);
  const std::filesystem::path& tmp = s.tmp;
  if (!files.Write(handle, contents) || !files.Flush(handle)) {
    const int err = errno;
    files.Close(handle);
    files.Remove(tmp);
    return fail("write", err);
  }
  if (!files.Close(handle)) {
    const int err = errno;
    files.Remove(tmp);
    return fail("close", err);
  }
  if (!files.Rename(tmp, s.path)) {
    const int err = errno;
    files.Remove(tmp);
    return fail("rename", err);
  }
  files.FlushFolder(s.path.parent_path());
  return true;
}

void StorageMgr::Clear() {
  const auto& path = S().path.empty() ? engine::DataFolder::Path() / storageName : S().path;
  Files().Remove(path);
}

std::string StorageMgr::LoadData(const std::filesystem::path& path) {
  return Files().Read(path, kMaxFileBytes).text;
}

void StorageMgr::Reset() {
  const uint64_t generation = S().generation;
  S() = State{};
  S().generation = generation + 1;
}

const std::filesystem::path& StorageMgr::storagePath() { return S().path; }

const std::filesystem::path& StorageMgr::tempPath() { return S().tmp; }

bool StorageMgr::SavingDisabled() { return S().savingDisabled; }

bool StorageMgr::IsBound() { return static_cast<bool>(S().binding.toText); }

void StorageMgr::UseFiles(std::shared_ptr<StorageFiles> files) { S().files = std::move(files); }

StorageFiles& StorageMgr::Files() {
  State& s = S();
  if (!s.files) s.files = StorageFiles::Real();
  return *s.files;
}

SaveBatch::SaveBatch() : generation_(S().generation) { ++S().batchDepth; }

SaveBatch::~SaveBatch() {
  State& s = S();
  if (s.generation != generation_ || s.batchDepth <= 0) return;
  if (--s.batchDepth > 0 || !s.batchPending) return;
  s.batchPending = false;
  if (s.binding.toText) StorageMgr::WriteNow();
}

}  // namespace pexa
