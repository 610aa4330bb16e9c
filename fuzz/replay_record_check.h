#pragma once
// One recording-reader run on arbitrary bytes, shared by the replay fuzz target and the corpus
// replay in the tests. Returns false when a record the reader accepts does not come back the
// same after the recorder writes it again.
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>

#include "app/run_record.h"

namespace fuzz_support {

// Seeds name their build with this token; it becomes this executable's identity, so the reader
// goes past its build check and on into the frames.
inline constexpr const char* kBuildToken = "@BUILD@";

// Records longer than this are only read: writing them back would take most of a run's time.
inline constexpr size_t kRoundTripFrameLimit = 100000;

inline std::string WithThisBuild(std::string text) {
  const std::string token = kBuildToken;
  for (size_t at = text.find(token); at != std::string::npos; at = text.find(token, at + app::BuildId().size()))
    text.replace(at, token.size(), app::BuildId());
  return text;
}

inline std::filesystem::path ScratchFile(const char* name) {
  return std::filesystem::temp_directory_path() /
         (std::string("kivaro-fuzz-") + std::to_string(::getpid()) + "-" + name);
}

inline bool SameEvents(const std::vector<engine::InputEvent>& a, const std::vector<engine::InputEvent>& b) {
  if (a.size() != b.size()) return false;
  for (size_t i = 0; i < a.size(); ++i) {
    if (a[i].type != b[i].type || a[i].position.x != b[i].position.x || a[i].position.y != b[i].position.y ||
        a[i].key != b[i].key || a[i].wheel != b[i].wheel)
      return false;
  }
  return true;
}

inline bool SameRecord(const app::RunRecord& a, const app::RunRecord& b) {
  const app::RecordHeader &x = a.header, &y = b.header;
  if (x.build != y.build || x.seed != y.seed || x.clockMs != y.clockMs || x.width != y.width ||
      x.height != y.height || x.autoplay != y.autoplay || x.spend != y.spend || x.save != y.save)
    return false;
  if (a.frames.size() != b.frames.size()) return false;
  for (size_t i = 0; i < a.frames.size(); ++i) {
    const app::RecordFrame &f = a.frames[i], &g = b.frames[i];
    if (f.ms != g.ms || f.beginLevel != g.beginLevel || !SameEvents(f.events, g.events)) return false;
  }
  return true;
}

// Reads the bytes as a record file. A refusal is a fine answer; an accepted record must be one
// the recorder can write again and the reader take back unchanged.
inline bool CheckReplayRecord(const uint8_t* data, size_t size, app::RunRecord* accepted = nullptr) {
  const std::filesystem::path input = ScratchFile("record.jsonl");
  {
    std::ofstream out(input, std::ios::binary | std::ios::trunc);
    out << WithThisBuild(std::string(reinterpret_cast<const char*>(data), size));
  }
  app::RunRecord record;
  std::string why;
  const bool read = app::ReadRecord(input.string(), &record, &why);
  std::filesystem::remove(input);
  if (!read) return !why.empty();  // a refusal always says why
  if (record.header.build != app::BuildId()) return false;
  if (record.frames.size() <= kRoundTripFrameLimit) {
    // The reader only takes valid UTF-8, so the save's text comes back byte for byte.
    const std::filesystem::path again = ScratchFile("again.jsonl");
    app::RunRecorder writer;
    if (!writer.Open(again.string(), record.header, &why)) return true;  // no room to write: nothing to compare
    for (const app::RecordFrame& f : record.frames) {
      if (f.beginLevel) writer.BeginLevel(f.beginLevel);
      writer.Frame(f.ms, f.events);
    }
    writer.Close();
    app::RunRecord back;
    const bool reread = app::ReadRecord(again.string(), &back, &why);
    std::filesystem::remove(again);
    if (!reread) return false;
    if (!SameRecord(back, record)) return false;
  }
  if (accepted) *accepted = std::move(record);
  return true;
}

}  // namespace fuzz_support
