#pragma once
// The JSON file store. It knows nothing about the record it stores: the record is bound by
// a pair of functions (to text, merge from parsed JSON), kept by reference, and written
// whole on every Save().
#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>

#include <nlohmann/json_fwd.hpp>

#include "framework/storage_files.h"

namespace pexa {

struct StorageBinding {
  std::function<std::string()> toText;                  // one line of JSON
  std::function<void(const nlohmann::json&)> mergeJson;  // the parsed file's top-level object
};

class StorageMgr {
 public:
  static constexpr const char* storageName = "save";
  static constexpr const char* corruptName = "save.corrupt";
  static constexpr const char* tempName = "save.tmp";  // the next file while it is written
  // When save.tmp is a folder that is not empty, save.tmp.1 ... save.tmp.9 serve instead.
  static constexpr int kTempNames = 10;
  // Files put aside: save.corrupt, then save.corrupt.1, .2, ...; the first and this many of
  // the newest numbered ones are kept.
  static constexpr int kKeptCorrupt = 9;
  // Files larger than this are not a save we wrote; they are kept aside like unreadable ones.
  static constexpr size_t kMaxFileBytes = 16u << 20;

  // Loads the file in the data folder into the record and binds the record for Save().
  // Any type with ToJsonText() and MergeJson(const nlohmann::json&) serves.
  template <class Record>
  static void InitStorageData(Record& record) {
    InitStorageData(StorageBinding{[&record] { return record.ToJsonText(); },
                                   [&record](const nlohmann::json& j) { record.MergeJson(j); }});
  }
  static void InitStorageData(StorageBinding binding);

  // Writes the bound record to the file through a temporary file and a rename. On failure one
  // line is logged, the previous file stays intact and false is returned; the game goes on.
  // Inside a SaveBatch the write waits for the end of the outermost batch (true is returned).
  static bool Save();
  // Deletes the file if it exists. The game never calls it.
  static void Clear();
  // The whole file, or an empty text when it does not exist or cannot be read.
  static std::string LoadData(const std::filesystem::path& path);
  // Drops the binding (tests boot many games in one process).
  static void Reset();

  static const std::filesystem::path& storagePath();  // empty until InitStorageData
  // The temporary name the next save writes through.
  static const std::filesystem::path& tempPath();
  // True when the save exists but could not be read: it is left as it is and nothing is
  // written for the rest of the session (Save() returns false).
  static bool SavingDisabled();
  static bool IsBound();

  // The file operations in use; nullptr puts the real ones back. Reset() does that too.
  static void UseFiles(std::shared_ptr<StorageFiles> files);
  static StorageFiles& Files();

  // Parses a file's text (with or without the byte-order mark) into the record. An empty text
  // leaves the record; returns false when the text is not a JSON object.
  static bool MergeText(const std::string& text, const StorageBinding& binding);

 private:
  friend class SaveBatch;
  static bool WriteNow();
};

// One player action that changes the record in several steps writes the file once: the saves
// made while a batch is alive are held, and the outermost batch writes when it ends (only if
// something asked to be saved). Batches nest.
class SaveBatch {
 public:
  SaveBatch();
  ~SaveBatch();
  SaveBatch(const SaveBatch&) = delete;
  SaveBatch& operator=(const SaveBatch&) = delete;

 private:
  uint64_t generation_;  // a Reset() in between makes this batch end without writing
};

}  // namespace pexa
