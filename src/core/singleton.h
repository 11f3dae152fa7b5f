#pragma once
// Plain, lazily created singletons: the base of every manager.
#include <functional>
#include <memory>
#include <vector>

class ISingleton {
 public:
  virtual ~ISingleton() = default;
};

// Tests boot the game many times in one process; this forgets every singleton made so far,
// newest first, so the next boot starts from nothing as a new process would.
class SingletonRegistry {
 public:
  static void ResetAll();
  static void Track(std::function<void()> reset);

 private:
  static std::vector<std::function<void()>>& Resets();
};

template <class T>
class Singleton : public ISingleton {
 public:
  static T& Instance() {
    if (!_instance) {
      _instance = std::make_unique<T>();
      SingletonRegistry::Track([] { _instance.reset(); });
    }
    return *_instance;
  }
  static bool HasInstance() { return _instance != nullptr; }

 protected:
  Singleton() = default;

 private:
  static inline std::unique_ptr<T> _instance;
};
