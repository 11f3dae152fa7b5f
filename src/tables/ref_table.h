#pragma once
// The loaded rows of one table: looked up by key, walked in file order. Managers build their
// per-map records by walking it, so a replaced row keeps the place of the row it replaced.
#include <cstddef>
#include <memory>
#include <unordered_map>
#include <vector>

template <class TKey, class TValue>
class RefTable {
 public:
  struct Entry {
    TKey key;
    std::unique_ptr<TValue> row;
  };

  const TValue* Find(const TKey& key) const {
    auto it = index_.find(key);
    return it == index_.end() ? nullptr : entries_[it->second].row.get();
  }
  bool Contains(const TKey& key) const { return index_.count(key) > 0; }

  // Adds the row, or replaces the row already under the key in its place.
  void Set(const TKey& key, std::unique_ptr<TValue> row) {
    auto it = index_.find(key);
    if (it != index_.end()) {
      entries_[it->second].row = std::move(row);
      return;
    }
    index_.emplace(key, entries_.size());
    entries_.push_back({key, std::move(row)});
  }

  size_t size() const { return entries_.size(); }
  bool empty() const { return entries_.empty(); }
  auto begin() const { return entries_.cbegin(); }
  auto end() const { return entries_.cend(); }
  void Clear() {
    entries_.clear();
    index_.clear();
  }

 private:
  std::vector<Entry> entries_;
  std::unordered_map<TKey, size_t> index_;
};
