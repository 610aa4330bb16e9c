#include "framework/storage.h"

#include <cerrno>
#include <cstring>
#include <nlohmann/json.hpp>

#include "engine/core/log.h"
#include "engine/platform/data_folder.h"

namespace pexa {
namespace {

constexpr char kBom[] = "\xEF\xBB\xBF";

struct State {
  StorageBinding binding;
  std::filesystem::path path;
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

std::filesystem::path TempPathFor(const std::filesystem::path& file) {
  return file.parent_path() / StorageMgr::tempName;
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
  // A temporary file is the unfinished next save of a process that died while writing; the
  // save beside it is whole, so the leftover only takes room.
  const std::filesystem::path tmp = TempPathFor(s.path);
  if (files.Exists(tmp)) files.Remove(tmp);
  StorageReadResult read = files.Read(s.path, kMaxFileBytes);
  const bool readable = !read.tooLarge && MergeText(read.text, binding);
  if (!readable) {
    // Keep the unreadable file for inspection; the game starts from the defaults.
    const std::filesystem::path aside = s.path.parent_path() / corruptName;
    const bool moved = files.Rename(s.path, aside);
    // Make the move durable before any save reuses the name: otherwise a power cut could keep
    // the next save's rename but not this one, and the kept file would be gone.
    if (moved) files.FlushFolder(s.path.parent_path());
    engine::Log("save: unreadable save file kept as " + aside.string() +
                (moved ? "" : std::string(" (could not move: ") + std::strerror(errno) + ")") +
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
  StorageFiles& files = Files();
  const std::string contents = kBom + s.binding.toText();
  const std::filesystem::path tmp = TempPathFor(s.path);
  auto fail = [&](const char* what, int err) {
    engine::Log("save: could not write " + s.path.string() + ": " + what + ": " + std::strerror(err));
    return false;
  };
  const int handle = files.OpenForWrite(tmp);
  if (handle < 0) return fail("open", errno);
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
