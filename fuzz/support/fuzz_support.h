#pragma once
// What the fuzz targets share: quiet logs, splitting an input into pieces, and checks that
// stop the run the way a crash would, so libFuzzer keeps the input that broke a promise.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size);

namespace fuzz {

// Silences the console once per process; captures and formatting still run.
void QuietLogs();

std::string_view AsText(const uint8_t* data, size_t size);

// Every piece between separators, empty ones included.
std::vector<std::string_view> Split(std::string_view text, char separator);

// The seed templates and other fixed files the targets read, under fuzz/.
std::string FuzzDir();

[[noreturn]] void Fail(const char* file, int line, const std::string& what);

}  // namespace fuzz

#define FUZZ_CHECK(cond, what)                             \
  do {                                                     \
    if (!(cond)) ::fuzz::Fail(__FILE__, __LINE__, (what)); \
  } while (false)
