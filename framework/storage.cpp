#include "framework/storage.h"

#include <fstream>
#include <nlohmann/json.hpp>
#include <system_error>

#include "engine/core/log.h"
#include "engine/platform/data_folder.h"

namespace pexa {
namespace {

constexpr char kBom[] = "\xEF\xBB\xBF";

struct State {
  StorageBinding binding;
  std::filesystem::path path;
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
  s.path = engine::DataFolder::Path() / storageName;
  std::error_code ec;
  auto size = std::filesystem::file_size(s.path, ec);
  bool readable = true;
  std::string text;
  if (!ec && size > kMaxFileBytes) {
    readable = false;
  } else {
    text = LoadData(s.path);
    readable = MergeText(text, binding);
  }
  if (!readable) {
    // Keep the unreadable file for inspection; the game starts from the defaults.
    std::filesystem::path aside = s.path.parent_path() / corruptName;
    std::filesystem::rename(s.path, aside, ec);
    engine::Log("save: unreadable save file kept as " + aside.string() +
                (ec ? " (could not move: " + ec.message() + ")" : "") + "; starting from defaults");
  }
  s.binding = std::move(binding);
}

bool StorageMgr::Save() {
  State& s = S();
  if (!s.binding.toText) {
    engine::Log("save: no record bound, nothing written");
    return false;
  }
  std::string contents = kBom + s.binding.toText();
  std::string error;
  if (!engine::DataFolder::WriteFileAtomic(s.path, contents, &error)) {
    engine::Log("save: could not write " + s.path.string() + ": " + error);
    return false;
  }
  return true;
}

void StorageMgr::Clear() {
  const auto& path = S().path.empty() ? engine::DataFolder::Path() / storageName : S().path;
  std::error_code ec;
  std::filesystem::remove(path, ec);
}

std::string StorageMgr::LoadData(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return {};
  std::string text;
  in.seekg(0, std::ios::end);
  auto end = in.tellg();
  if (end <= 0) return {};
  if (static_cast<size_t>(end) > kMaxFileBytes) return {};
  text.resize(static_cast<size_t>(end));
  in.seekg(0);
  in.read(text.data(), static_cast<std::streamsize>(text.size()));
  text.resize(static_cast<size_t>(in.gcount()));
  return text;
}

void StorageMgr::Reset() { S() = State{}; }

const std::filesystem::path& StorageMgr::storagePath() { return S().path; }

bool StorageMgr::IsBound() { return static_cast<bool>(S().binding.toText); }

}  // namespace pexa
