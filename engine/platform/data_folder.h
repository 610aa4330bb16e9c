#pragma once
// The persistent data folder: SDL's per-user preference path, or the folder given by --data-dir.
#include <filesystem>
#include <string>

namespace engine {

namespace DataFolder {
const std::filesystem::path& Path();      // created on first use
void Set(const std::filesystem::path& dir);
// Writes a whole file: a temporary file in the same folder, flushed, renamed over the target,
// then the folder flushed. Returns false (the old file untouched) on any failure.
bool WriteFileAtomic(const std::filesystem::path& file, const std::string& contents, std::string* error = nullptr);
}  // namespace DataFolder

}  // namespace engine
