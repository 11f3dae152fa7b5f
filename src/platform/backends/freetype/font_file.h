#pragma once
// Inside the FreeType backend only: where the font file of a family is. The desktop asks
// fontconfig; the browser build has the font packed beside its content.
#include <string>

namespace engine {

// What looked for the font, for the log line when none was found.
extern const char* const kFontFinder;

// The path of the family's font file; empty when there is none.
std::string FindFontFile(const std::string& family);

}  // namespace engine
