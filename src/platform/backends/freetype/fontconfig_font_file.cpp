/*
 * Asks fontconfig for the best match to a family name, which may be another family, and returns
 * its file path.
 */
#include <fontconfig/fontconfig.h>

#include "font_file.h"

namespace engine {

const char* const kFontFinder = "fontconfig";

std::string FindFontFile(const std::string& family) {
  if (!FcInit()) return {};
  FcPattern* pattern = FcNameParse(reinterpret_cast<const FcChar8*>(family.c_str()));
  if (!pattern) return {};
  FcConfigSubstitute(nullptr, pattern, FcMatchPattern);
  FcDefaultSubstitute(pattern);
  FcResult result = FcResultNoMatch;
  FcPattern* match = FcFontMatch(nullptr, pattern, &result);
  std::string file;
  if (match) {
    FcChar8* path = nullptr;
    if (FcPatternGetString(match, FC_FILE, 0, &path) == FcResultMatch && path)
      file = reinterpret_cast<const char*>(path);
    // The path belongs to the match, so it is copied into the string before this frees it.
    FcPatternDestroy(match);
  }
  FcPatternDestroy(pattern);
  return file;
}

}  // namespace engine
