// SPDX-License-Identifier: GPL-3.0-or-later
// The data file store: named sections of named, typed keys, kept in memory and written whole.
#include "storage/data_file.h"

#include <algorithm>
#include <limits>
#include <stdexcept>
#include <utility>

#include "core/guard.h"
#include "storage/safe_file.h"
#include "storage/text_case.h"

namespace flumox {

namespace {

// Our data files hold tens of sections, a few kilobytes; a file this large is not one of them,
// and the store never writes one (see Save).
constexpr size_t kMaxFileBytes = 1024 * 1024;
// Building the tree for a save is retried after an error, but not forever.
constexpr int kSaveBuildTries = 3;

constexpr const char* kWhereInit = "DataFile.Init";
constexpr const char* kWhereSave = "DataFile.Save";

Element Text(std::string_view s) { return Element::Scalar(Value::Text(std::string(s))); }

// How many of the `declared` items a read array actually holds past its `header` items;
// `whole` turns false when the array was cut short.
size_t ItemsPresent(const Element& array, int64_t declared, size_t header, bool& whole) {
  const size_t present = array.items.size() - header;
  if (declared < 0) {
    whole = false;
    return 0;
  }
  if (static_cast<uint64_t>(declared) > present) {
    whole = false;
    return present;
  }
  return static_cast<size_t>(declared);
}

}  // namespace

const DataFile::Key* DataFile::Section::Find(std::string_view keyName) const {
  const auto it = index.find(FoldName(keyName));
  return it == index.end() ? nullptr : &keys[it->second];
}

DataFile::Key& DataFile::Section::Add(std::string_view keyName, const Value& value) {
  index.emplace(FoldName(keyName), keys.size());
  keys.push_back(Key{std::string(keyName), value});
  return keys.back();
}

void DataFile::Section::Reindex() {
  index.clear();
  for (size_t i = 0; i < keys.size(); ++i) index.emplace(FoldName(keys[i].name), i);
}

const DataFile::Section* DataFile::FindSection(std::string_view name) const {
  const auto it = sectionIndex_.find(FoldName(name));
  return it == sectionIndex_.end() ? nullptr : &sections_[it->second];
}

DataFile::Section* DataFile::FindSection(std::string_view name) {
  return const_cast<Section*>(std::as_const(*this).FindSection(name));
}

DataFile::Section& DataFile::AddSection(std::string_view name) {
  sectionIndex_.emplace(FoldName(name), sections_.size());
  sections_.push_back(Section{std::string(name), {}, {}});
  return sections_.back();
}

void DataFile::ReindexSections() {
  sectionIndex_.clear();
  for (size_t i = 0; i < sections_.size(); ++i) sectionIndex_.emplace(FoldName(sections_[i].name), i);
}

void DataFile::Report(std::string_view location, int number, std::string_view description) const {
  if (log_ != nullptr) ReportError(*log_, location, number, description);
}

void DataFile::Init(const std::filesystem::path& path) {
  path_ = path;
  sections_.clear();
  sectionIndex_.clear();
  damagedCopy_.reset();
  unreadable_.reset();
  // Stores are opened once, at start, by the one running instance: no save is under way.
  RemoveLeftoverTemps(path);

  std::string why;
  try {
    std::string bytes;
    const ReadOutcome outcome = ReadWholeFile(path, kMaxFileBytes, bytes, why);
    if (outcome == ReadOutcome::roMissing) return;
    // What cannot be opened may be perfectly good (wrong permissions, a passing fault):
    // leave it as it is and never save over it.
    if (outcome == ReadOutcome::roUnreadable) {
      unreadable_ = why;
      Report(kWhereInit, kErrPathAccess, why);
      return;
    }
    bool whole = true;
    // An empty file is an empty store, as is a lone empty scalar.
    if (!bytes.empty()) {
      Element tree;
      whole = ReadElement(bytes, tree);
      if (!DeSerialize(tree)) whole = false;
      if (!whole) why = "damaged contents in " + path.string();
    }
    if (whole) return;
  } catch (const std::exception& e) {
    why = e.what();
  }

  // Keep the original for whoever wants to look at it; the next save writes a clean file.
  Report(kWhereInit, kErrBadFileFormat, why);
  std::string moveWhy;
  damagedCopy_ = MoveAside(FollowLinks(path), moveWhy);
  if (!damagedCopy_) Report(kWhereInit, kErrPathAccess, moveWhy);
}

bool DataFile::PutUnreadableAside(std::string& why) {
  if (!unreadable_) return true;
  damagedCopy_ = MoveAside(FollowLinks(path_), why);
  if (!damagedCopy_) return false;
  unreadable_.reset();
  return true;
}

std::string DataFile::GetSetting(std::string_view section, std::string_view key, const Value& fallback) const {
  const Section* s = FindSection(section);
  const Key* k = s ? s->Find(key) : nullptr;
  return k ? k->value.ToText() : fallback.ToText();
}

std::string DataFile::GetSetting(std::string_view section, std::string_view key, std::string_view fallback) const {
  const Section* s = FindSection(section);
  const Key* k = s ? s->Find(key) : nullptr;
  return k ? k->value.ToText() : std::string(fallback);
}

void DataFile::Store(std::string_view section, std::string_view key, const Value& value) {
  Section* s = FindSection(section);
  if (!s) s = &AddSection(section);
  const auto it = s->index.find(FoldName(key));
  if (it != s->index.end()) {
    s->keys[it->second].value = value;
  } else {
    s->Add(key, value);
  }
}

void DataFile::SaveSetting(std::string_view section, std::string_view key, const Value& value) {
  Store(section, key, value);
  Save();
}

void DataFile::SaveSettings(std::string_view section, const std::vector<KeyValue>& keys) {
  for (const KeyValue& k : keys) Store(section, k.name, k.value);
  Save();
}

void DataFile::ReplaceSection(std::string_view section, const std::vector<KeyValue>& keys) {
  if (const auto it = sectionIndex_.find(FoldName(section)); it != sectionIndex_.end()) {
    sections_.erase(sections_.begin() + static_cast<std::ptrdiff_t>(it->second));
    ReindexSections();
  }
  AddSection(section);
  for (const KeyValue& k : keys) Store(section, k.name, k.value);
  Save();
}

void DataFile::DeleteSetting(std::string_view section, std::string_view key) {
  Section* s = FindSection(section);
  if (!s) return;
  const auto it = s->index.find(FoldName(key));
  if (it == s->index.end()) return;
  s->keys.erase(s->keys.begin() + static_cast<std::ptrdiff_t>(it->second));
  s->Reindex();
  Save();
}

void DataFile::DeleteSection(std::string_view section) {
  const auto it = sectionIndex_.find(FoldName(section));
  if (it == sectionIndex_.end()) return;
  sections_.erase(sections_.begin() + static_cast<std::ptrdiff_t>(it->second));
  ReindexSections();
  Save();
}

int DataFile::GetSectionEntries(std::string_view section, std::vector<Entry>& entries) const {
  const Section* s = FindSection(section);
  if (!s || s->keys.empty()) return 0;
  entries.clear();
  entries.reserve(s->keys.size());
  for (const Key& k : s->keys) entries.push_back(Entry{k.name, k.value.ToText()});
  return static_cast<int>(entries.size());
}

Element DataFile::Serialize() const {
  // The section count is a 16-bit integer in the file.
  if (sections_.size() > static_cast<size_t>(std::numeric_limits<int16_t>::max())) {
    Raise(kErrOverflow, "too many sections for the file: " + std::to_string(sections_.size()));
  }
  // A length field of 16 bits cannot describe a longer text: clip it rather than write a
  // length that disagrees with the bytes.
  auto clipped = [this](const std::string& s) {
    if (s.size() <= kMaxTextBytes) return Text(s);
    Report(kWhereSave, kErrOverflow, "text longer than " + std::to_string(kMaxTextBytes) + " bytes clipped");
    return Text(std::string_view(s).substr(0, kMaxTextBytes));
  };

  Element file = Element::Array();
  file.items.reserve(sections_.size() + 1);
  file.items.push_back(Element::Scalar(Value::Integer(static_cast<int16_t>(sections_.size()))));
  for (const Section& s : sections_) {
    if (s.keys.size() > static_cast<size_t>(std::numeric_limits<int32_t>::max() - 2)) {
      Raise(kErrOverflow, "too many keys in section " + s.name);
    }
    Element section = Element::Array();
    section.items.reserve(s.keys.size() + 2);
    section.items.push_back(clipped(s.name));
    section.items.push_back(Element::Scalar(Value::Long(static_cast<int32_t>(s.keys.size()))));
    for (const Key& k : s.keys) {
      Value v = k.value.IsText() ? clipped(k.value.AsTextRef()).scalar : k.value;
      section.items.push_back(Element::Array({clipped(k.name), Element::Scalar(std::move(v))}));
    }
    file.items.push_back(std::move(section));
  }
  return file;
}

// What is kept from a tree that is cut short or misshapen: every section whose name and key
// count were read, holding each of its keys whose name and value were both read whole, in
// file order. Anything else is skipped and makes the result false, as does a repeated name,
// which the store never writes: a repeated section joins the first, a repeated key is dropped.
bool DataFile::DeSerialize(const Element& tree) {
  sections_.clear();
  sectionIndex_.clear();
  if (!tree.isArray) return tree.scalar.IsEmpty();
  if (tree.items.empty() || !tree.items[0].scalar.IsWholeNumber() || tree.items[0].isArray) return false;

  bool whole = true;
  const size_t sectionCount = ItemsPresent(tree, tree.items[0].scalar.AsWholeNumber(), 1, whole);
  for (size_t i = 1; i <= sectionCount; ++i) {
    const Element& s = tree.items[i];
    if (!s.isArray || s.items.size() < 2 || s.items[0].isArray || !s.items[0].scalar.IsText() ||
        s.items[1].isArray || !s.items[1].scalar.IsWholeNumber()) {
      whole = false;
      continue;
    }
    const std::string& name = s.items[0].scalar.AsTextRef();
    Section* section = FindSection(name);
    if (section) {
      whole = false;
    } else {
      section = &AddSection(name);
    }

    const size_t keyCount = ItemsPresent(s, s.items[1].scalar.AsWholeNumber(), 2, whole);
    for (size_t j = 2; j < keyCount + 2; ++j) {
      const Element& k = s.items[j];
      if (!k.isArray || k.items.size() < 2 || k.items[0].isArray || !k.items[0].scalar.IsText() ||
          k.items[1].isArray) {
        whole = false;
        continue;
      }
      const std::string& keyName = k.items[0].scalar.AsTextRef();
      if (section->Find(keyName)) {
        whole = false;
      } else {
        section->Add(keyName, k.items[1].scalar);
      }
    }
  }
  return whole;
}

void DataFile::Save() {
  lastSaveOk_ = false;
  saveTried_ = true;
  if (path_.empty()) {
    Report(kWhereSave, kErrInvalidCall, "the store has no file");
    return;
  }
  if (unreadable_) {
    Report(kWhereSave, kErrPathAccess, "not saved over a file that could not be read: " + *unreadable_);
    return;
  }
  std::string bytes;
  DebugLog unlogged;
  DebugLog& log = log_ != nullptr ? *log_ : unlogged;
  bool built = false;
  for (int attempt = 0; attempt < kSaveBuildTries && !built; ++attempt) {
    bytes.clear();
    built = Guard(log, kWhereSave, [&] {
      if (!WriteElement(Serialize(), bytes)) Raise(kErrInvalidCall, "the store cannot be encoded");
    });
  }
  // Written, it would be refused at the next start.
  if (built && bytes.size() > kMaxFileBytes) {
    Report(kWhereSave, kErrOverflow, "the store has grown past " + std::to_string(kMaxFileBytes) + " bytes");
    built = false;
  }
  if (!built) {
    ++failedSaves_;
    return;
  }

  std::string why;
  lastSaveOk_ = ReplaceFile(path_, bytes, why, *calls_);
  if (!lastSaveOk_) {
    ++failedSaves_;
    Report(kWhereSave, kErrPathAccess, why);
  }
}

}  // namespace flumox
