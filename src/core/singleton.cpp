#include "core/singleton.h"

std::vector<std::function<void()>>& SingletonRegistry::Resets() {
  static std::vector<std::function<void()>> resets;
  return resets;
}

void SingletonRegistry::Track(std::function<void()> reset) { Resets().push_back(std::move(reset)); }

void SingletonRegistry::ResetAll() {
  auto& r = Resets();
  // A singleton's destructor may touch another singleton; take the list first.
  auto resets = std::move(r);
  r.clear();
  for (auto it = resets.rbegin(); it != resets.rend(); ++it) (*it)();
}
