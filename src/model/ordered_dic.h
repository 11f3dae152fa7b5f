#pragma once
// The dictionaries of the progress model: looked up by key, walked in the order the rows were
// added (table order). Setting a key that is there already replaces its value in place, so a
// table that lists a kind twice keeps the first row's place with the last row's data.
#include <memory>
#include <utility>
#include <vector>

template <class K, class V>
class OrderedDic {
 public:
  struct Entry {
    K key;
    std::unique_ptr<V> value;
  };

  V* Find(const K& key) const {
    for (const Entry& e : entries_)
      if (e.key == key) return e.value.get();
    return nullptr;
  }
  bool Contains(const K& key) const { return Find(key) != nullptr; }
  V& Set(const K& key, std::unique_ptr<V> value) {
    for (Entry& e : entries_) {
      if (e.key == key) {
        e.value = std::move(value);
        return *e.value;
      }
    }
    entries_.push_back({key, std::move(value)});
    return *entries_.back().value;
  }
  size_t size() const { return entries_.size(); }
  bool empty() const { return entries_.empty(); }
  auto begin() const { return entries_.cbegin(); }
  auto end() const { return entries_.cend(); }
  void Clear() { entries_.clear(); }

 private:
  std::vector<Entry> entries_;
};
