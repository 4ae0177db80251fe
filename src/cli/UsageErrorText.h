#pragma once
// CLI11's messages about the arguments, in the user's language.

#include <string>

namespace CLI {
class App;
class Error;
} // namespace CLI

namespace fc2gpx {

// Each form an option of fc2gpx-cli can give is matched in the English
// CLI11 writes and its parts filled into the translation, whose English
// source words it as CLI11 does. Any other form stays as CLI11 words it.
// `app` is the parser that failed, for the arguments it did not expect.
std::string usageErrorText(const CLI::App& app, const CLI::Error& e);

// kDecimalCount's refusal (CommandLine.cpp), worded as CLI11 words its own
// and translated with them.
std::string notACountText(const std::string& value);

} // namespace fc2gpx
