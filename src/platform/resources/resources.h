#pragma once
// Reads files under the content root by resource path ("refdata/RefFish", "Prefab/Boat/Boat_1").
// Paths are given without their file ending, as game code names them; the loader tries the
// endings content uses. Paths that climb out of the root ("..", absolute) are refused.
#include <optional>
#include <string>
#include <string_view>

namespace engine {

class Resources {
 public:
  static void SetRoot(std::string root);
  static const std::string& Root();
  // The text of the resource, or nothing when no file is there (or the path is refused).
  static std::optional<std::string> LoadText(std::string_view path);
  // The file the resource path names, if one exists.
  static std::optional<std::string> Resolve(std::string_view path);
  // Whether a path stays inside the root: relative, no "..", no empty or "." steps at the front.
  static bool IsSafePath(std::string_view path);
};

}  // namespace engine
