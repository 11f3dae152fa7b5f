#pragma once
// A list of listeners that can be invoked, with removal by id or by owner. Windows add their
// handlers when they open and take them off by owner when they close, so identity matters more
// than the callable itself.
#include <cstdint>
#include <functional>
#include <utility>
#include <vector>

namespace engine {

using ListenerId = uint64_t;

template <class... Args>
class Event {
 public:
  using Fn = std::function<void(Args...)>;

  ListenerId AddListener(Fn fn, const void* owner = nullptr) {
    ListenerId id = ++nextId_;
    listeners_.push_back({id, owner, std::move(fn)});
    return id;
  }
  bool RemoveListener(ListenerId id) {
    for (auto it = listeners_.begin(); it != listeners_.end(); ++it)
      if (it->id == id) {
        listeners_.erase(it);
        return true;
      }
    return false;
  }
  // Removes every listener added with this owner; returns how many.
  int RemoveListeners(const void* owner) {
    int n = 0;
    for (auto it = listeners_.begin(); it != listeners_.end();)
      if (owner && it->owner == owner) {
        it = listeners_.erase(it);
        ++n;
      } else {
        ++it;
      }
    return n;
  }
  void RemoveAllListeners() { listeners_.clear(); }
  int Count() const { return static_cast<int>(listeners_.size()); }
  bool HasOwner(const void* owner) const {
    for (const auto& l : listeners_)
      if (l.owner == owner) return true;
    return false;
  }

  // Listeners added or removed by a listener take effect from the next invoke.
  void Invoke(Args... args) const {
    std::vector<Listener> copy = listeners_;
    for (const auto& l : copy)
      if (l.fn) l.fn(args...);
  }

 private:
  struct Listener {
    ListenerId id;
    const void* owner;
    Fn fn;
  };
  std::vector<Listener> listeners_;
  ListenerId nextId_ = 0;
};

}  // namespace engine
