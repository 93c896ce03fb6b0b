// SPDX-License-Identifier: GPL-3.0-or-later
// The data file store: named sections of named, typed keys, kept in memory and written whole.
#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "core/debug_log.h"
#include "storage/archive.h"
#include "storage/safe_file.h"
#include "storage/value.h"

namespace flumox {

// One key of a section as GetSectionEntries hands it out: the name and the value as text.
struct Entry {
  std::string name;
  std::string value;
  bool operator==(const Entry&) const = default;
};

// One key to store with its typed value (SaveSettings, ReplaceSection).
struct KeyValue {
  std::string name;
  Value value;
};

class DataFile {
 public:
  // Where the store reports what went wrong; without a log it reports nothing.
  void SetLog(DebugLog& log) { log_ = &log; }
  // The system calls its saves make (tests watch them or make them fail); the real ones by default.
  void SetFileCalls(FileCalls& calls) { calls_ = &calls; }

  // Sets the path and loads the file, after removing what interrupted saves left. A missing
  // file is an empty store. A file that was read and found damaged, in whole or in part, is
  // renamed aside (see DamagedCopy) and the store keeps what could be made of it; the next
  // Save writes a clean file under the original name. A file that cannot be opened or read
  // is left as it is (see Unreadable): the store starts empty and never saves over it.
  void Init(const std::filesystem::path& path);

  // The key's value as text, or the fallback as text when the section or the key is missing.
  std::string GetSetting(std::string_view section, std::string_view key, const Value& fallback) const;
  std::string GetSetting(std::string_view section, std::string_view key, std::string_view fallback = "") const;

  // Stores the value with its type (creating the section and the key at the end) and saves.
  void SaveSetting(std::string_view section, std::string_view key, const Value& value);
  // Stores several keys of one section as SaveSetting does, in order, and saves once: a record
  // that spans many keys is on disk whole or not at all.
  void SaveSettings(std::string_view section, const std::vector<KeyValue>& keys);
  // The section anew with exactly these keys (at the end of the file, as a deleted section
  // saved again would be), saved once.
  void ReplaceSection(std::string_view section, const std::vector<KeyValue>& keys);
  // Removes the key and saves; nothing when absent. An emptied section stays.
  void DeleteSetting(std::string_view section, std::string_view key);
  // Removes the section with its keys and saves; nothing when absent.
  void DeleteSection(std::string_view section);

  // Fills `entries` with the section's keys in order and returns their number; returns 0 and
  // leaves `entries` alone when the section is missing or has no keys.
  int GetSectionEntries(std::string_view section, std::vector<Entry>& entries) const;

  // Writes the whole file; LastSaveOk tells whether it reached the disk. The store in memory
  // keeps its contents either way.
  void Save();
  bool LastSaveOk() const { return lastSaveOk_; }
  // A save was tried and did not reach the disk (a store never saved has not failed).
  bool LastSaveFailed() const { return saveTried_ && !lastSaveOk_; }
  // How many saves have failed so far, each one a change the player may not know is lost.
  // Saves held back over a file that could not be read are not counted (Unreadable says that
  // once), nor those of a store that was never given a file.
  int32_t FailedSaves() const { return failedSaves_; }

  // The store as an element tree, and back. DeSerialize returns false when the tree was not
  // the shape the store writes; the sections it could make sense of are kept regardless.
  Element Serialize() const;
  bool DeSerialize(const Element& tree);

  const std::filesystem::path& Path() const { return path_; }
  // Where Init put an unreadable file, if it had to.
  const std::optional<std::filesystem::path>& DamagedCopy() const { return damagedCopy_; }
  // Why Init could not open or read the file, if it could not.
  const std::optional<std::string>& Unreadable() const { return unreadable_; }
  // For a file that matters less than saving on: the one Init could not read is put aside
  // (see DamagedCopy) and the store saves under its name from now on. False, with the reason,
  // when it could not be moved; it then stays unreadable.
  bool PutUnreadableAside(std::string& why);

 private:
  struct Key {
    std::string name;
    Value value;
  };
  struct Section {
    std::string name;
    std::vector<Key> keys;
    std::unordered_map<std::string, size_t> index;  // folded name -> position in keys

    const Key* Find(std::string_view keyName) const;
    Key& Add(std::string_view keyName, const Value& value);
    void Reindex();
  };

  const Section* FindSection(std::string_view name) const;
  Section* FindSection(std::string_view name);
  Section& AddSection(std::string_view name);
  void Store(std::string_view section, std::string_view key, const Value& value);
  void ReindexSections();
  void Report(std::string_view location, int number, std::string_view description) const;

  std::filesystem::path path_;
  std::vector<Section> sections_;
  std::unordered_map<std::string, size_t> sectionIndex_;  // folded name -> position
  std::optional<std::filesystem::path> damagedCopy_;
  std::optional<std::string> unreadable_;
  bool lastSaveOk_ = false;
  bool saveTried_ = false;
  int32_t failedSaves_ = 0;
  DebugLog* log_ = nullptr;
  FileCalls* calls_ = &SystemFileCalls();
};

}  // namespace flumox
