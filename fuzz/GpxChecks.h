#pragma once
// Checks shared by the fuzz harnesses: what must hold of any GPX text the
// program writes, whatever its input. A failed check aborts, which is what
// the fuzzer looks for.

#include <cstdio>
#include <cstdlib>
#include <string_view>

namespace fc2gpx::fuzz {

[[noreturn]] inline void fail(const char* what, std::string_view text)
{
    std::fprintf(stderr, "check failed: %s\n%.*s\n", what, static_cast<int>(text.size() > 400 ? 400 : text.size()),
                 text.data());
    std::abort();
}

inline void check(bool ok, const char* what, std::string_view text)
{
    if (!ok)
        fail(what, text);
}

// Whether a code point may stand in an XML 1.0 document.
inline bool isXmlChar(unsigned long cp)
{
    return cp == 0x9 || cp == 0xA || cp == 0xD || (cp >= 0x20 && cp <= 0xD7FF) || (cp >= 0xE000 && cp <= 0xFFFD) ||
           (cp >= 0x10000 && cp <= 0x10FFFF);
}

} // namespace fc2gpx::fuzz
