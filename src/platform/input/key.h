#pragma once
// Keyboard keys the engine knows, by the names scripts and logs use ("A", "Space", "F11").
#include <optional>
#include <string_view>

namespace engine {

enum class Key {
  Unknown,
  Escape,
  Enter,
  Space,
  Backspace,
  Tab,
  Left,
  Right,
  Up,
  Down,
  A,
  B,
  C,
  D,
  E,
  F,
  G,
  H,
  I,
  J,
  K,
  L,
  M,
  N,
  O,
  P,
  Q,
  R,
  S,
  T,
  U,
  V,
  W,
  X,
  Y,
  Z,
  Num0,
  Num1,
  Num2,
  Num3,
  Num4,
  Num5,
  Num6,
  Num7,
  Num8,
  Num9,
  F1,
  F2,
  F3,
  F4,
  F5,
  F6,
  F7,
  F8,
  F9,
  F10,
  F11,
  F12,
};

const char* KeyName(Key key);
// The key with that name, letters and names in any case ("a", "space"); none for an unknown name.
std::optional<Key> KeyFromName(std::string_view name);

}  // namespace engine
