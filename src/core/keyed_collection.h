// SPDX-License-Identifier: GPL-3.0-or-later
// Ordered, string-keyed collections: the one container behind every board collection.
#pragma once

#include <cstdint>
#include <list>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <unordered_map>
#include <utility>

#include "core/guard.h"

namespace flumox {

// The key of item n of a numbered collection ("K" + n): pieces, launchers, cells, colours, trail dots.
inline std::string Key(int64_t n) { return "K" + std::to_string(n); }
// The same for a number already kept as text (a trail dot's Index).
inline std::string Key(std::string_view n) { return "K" + std::string(n); }

// The classic error for adding a key that is already present.
inline constexpr int32_t kErrDuplicateKey = 457;

// Keeps insertion order; looks items up by key or by 1-based position. Items live behind
// shared pointers, so a routine holding one keeps it alive after it leaves the collection.
// ForEach visits the items present when it starts, in order; the visitor may remove any item
// (the current one included) and add new ones, which that walk does not reach.
template <class T>
class KeyedCollection {
 public:
  KeyedCollection() = default;
  KeyedCollection(const KeyedCollection&) = delete;
  KeyedCollection& operator=(const KeyedCollection&) = delete;
  KeyedCollection(KeyedCollection&&) noexcept = default;
  KeyedCollection& operator=(KeyedCollection&&) noexcept = default;

  // An empty key adds an item reachable only by position and iteration.
  T& Add(T item, const std::string& key = {}) {
    return *Add(std::make_shared<T>(std::move(item)), key);
  }
  std::shared_ptr<T> Add(std::shared_ptr<T> item, const std::string& key = {}) {
    if (!key.empty() && index_.count(key) != 0)
      Raise(kErrDuplicateKey, "This key is already associated with an element of this collection");
    entries_.push_back(Entry{key, item, nextSerial_++, false});
    if (!key.empty()) index_.emplace(key, std::prev(entries_.end()));
    ++count_;
    return item;
  }

  void Remove(const std::string& key) {
    const auto found = index_.find(key);
    if (found == index_.end()) Raise(kErrInvalidCall);
    const auto entry = found->second;
    index_.erase(found);
    --count_;
    if (walks_ > 0) {
      // A walk may stand on this entry: drop it once every walk has finished.
      entry->removed = true;
      entry->item.reset();
      purgePending_ = true;
    } else {
      entries_.erase(entry);
    }
  }

  bool Contains(const std::string& key) const { return index_.count(key) != 0; }

  T* Find(const std::string& key) const {
    const auto found = index_.find(key);
    return found == index_.end() ? nullptr : found->second->item.get();
  }
  T& Item(const std::string& key) const {
    T* item = Find(key);
    if (item == nullptr) Raise(kErrInvalidCall);
    return *item;
  }
  std::shared_ptr<T> Share(const std::string& key) const {
    const auto found = index_.find(key);
    if (found == index_.end()) Raise(kErrInvalidCall);
    return found->second->item;
  }

  T& At(int32_t position) const {
    if (position >= 1 && position <= count_) {
      int32_t seen = 0;
      for (const Entry& e : entries_)
        if (!e.removed && ++seen == position) return *e.item;
    }
    Raise(kErrSubscript);
  }
  const std::string& KeyAt(int32_t position) const {
    if (position >= 1 && position <= count_) {
      int32_t seen = 0;
      for (const Entry& e : entries_)
        if (!e.removed && ++seen == position) return e.key;
    }
    Raise(kErrSubscript);
  }

  int32_t Count() const { return count_; }

  // visit(T&) returns void, or bool where false stops the walk.
  template <class Visit>
  void ForEach(Visit&& visit) {
    Walk<T>(*this, std::forward<Visit>(visit));
  }
  template <class Visit>
  void ForEach(Visit&& visit) const {
    Walk<const T>(*this, std::forward<Visit>(visit));
  }

 private:
  struct Entry {
    std::string key;
    std::shared_ptr<T> item;
    uint64_t serial = 0;
    bool removed = false;
  };

  template <class Item, class Self, class Visit>
  static void Walk(Self& self, Visit&& visit) {
    const uint64_t end = self.nextSerial_;
    ++self.walks_;
    struct WalkEnd {
      const KeyedCollection& c;
      ~WalkEnd() {
        if (--c.walks_ == 0 && c.purgePending_) {
          c.entries_.remove_if([](const Entry& e) { return e.removed; });
          c.purgePending_ = false;
        }
      }
    } walkEnd{self};
    for (auto it = self.entries_.begin(); it != self.entries_.end() && it->serial < end; ++it) {
      if (it->removed) continue;
      const std::shared_ptr<T> keep = it->item;
      Item& item = *keep;
      if constexpr (std::is_same_v<std::invoke_result_t<Visit&, Item&>, bool>) {
        if (!visit(item)) break;
      } else {
        visit(item);
      }
    }
  }

  mutable std::list<Entry> entries_;
  std::unordered_map<std::string, typename std::list<Entry>::iterator> index_;
  int32_t count_ = 0;
  uint64_t nextSerial_ = 0;
  mutable int32_t walks_ = 0;
  mutable bool purgePending_ = false;
};

// A collection that may not exist; using a missing one is the classic "object not set".
template <class T>
KeyedCollection<T>& Existing(std::optional<KeyedCollection<T>>& collection) {
  if (!collection) Raise(kErrObjectNotSet);
  return *collection;
}
template <class T>
const KeyedCollection<T>& Existing(const std::optional<KeyedCollection<T>>& collection) {
  if (!collection) Raise(kErrObjectNotSet);
  return *collection;
}

// Adds value under key; false (and the collection unchanged) when the key is already present.
template <class T>
bool AddToUniqueCollection(KeyedCollection<T>& collection, T value, const std::string& key) {
  if (collection.Contains(key)) return false;
  collection.Add(std::move(value), key);
  return true;
}

// The same, keyed by the value's own text.
template <class T>
bool AddToUniqueList(KeyedCollection<T>& collection, T value) {
  std::string key;
  if constexpr (std::is_arithmetic_v<T>) {
    key = std::to_string(value);
  } else {
    key = std::string(value);
  }
  return AddToUniqueCollection(collection, std::move(value), key);
}

template <class T>
bool ItemInCollection(const KeyedCollection<T>& collection, const std::string& key) {
  return collection.Contains(key);
}

}  // namespace flumox
