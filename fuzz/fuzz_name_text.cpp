// Name text encoding: whatever the bytes, the result is XML character data
// in ISO-8859-1 that reads back as the input's characters.

#include <cstdint>
#include <string>
#include <vector>

#include "GpxChecks.h"
#include "gpxexport/GpxText.h"

using namespace fc2gpx;
using fuzz::check;

namespace {

// The characters the input stands for: valid UTF-8 sequences as their code
// points, any other byte as the ISO-8859-1 character of that value,
// characters XML does not allow as U+FFFD.
std::vector<unsigned long> expectedCharacters(const std::uint8_t* s, std::size_t n)
{
    std::vector<unsigned long> out;
    for (std::size_t i = 0; i < n;) {
        const unsigned b = s[i];
        std::size_t len = 0;
        unsigned long cp = 0, min = 0;
        if (b >= 0xC2 && b <= 0xDF)
            len = 2, cp = b & 0x1F, min = 0x80;
        else if (b >= 0xE0 && b <= 0xEF)
            len = 3, cp = b & 0x0F, min = 0x800;
        else if (b >= 0xF0 && b <= 0xF4)
            len = 4, cp = b & 0x07, min = 0x10000;
        bool valid = len > 0 && i + len <= n;
        for (std::size_t k = 1; valid && k < len; ++k) {
            valid = (s[i + k] & 0xC0) == 0x80;
            cp = (cp << 6) | (s[i + k] & 0x3F);
        }
        valid = valid && cp >= min && cp <= 0x10FFFF && !(cp >= 0xD800 && cp <= 0xDFFF);
        if (!valid) {
            cp = b;
            len = 1;
        }
        out.push_back(fuzz::isXmlChar(cp) ? cp : 0xFFFD);
        i += len;
    }
    return out;
}

// Reads the encoder's output as an XML parser would, checking it on the way.
std::vector<unsigned long> readBack(const std::string& text)
{
    std::vector<unsigned long> out;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const auto c = static_cast<unsigned char>(text[i]);
        check(c != '<' && c != '>', "raw angle bracket", text);
        if (c < 0x20)
            check(c == '\t' || c == '\n' || c == '\r', "control character", text);
        if (c != '&') {
            out.push_back(c);
            continue;
        }
        const auto end = text.find(';', i);
        check(end != std::string::npos, "unterminated reference", text);
        const std::string ref = text.substr(i + 1, end - i - 1);
        if (ref == "amp")
            out.push_back('&');
        else if (ref == "lt")
            out.push_back('<');
        else if (ref == "gt")
            out.push_back('>');
        else {
            check(ref.size() > 1 && ref[0] == '#' && ref.find_first_not_of("0123456789", 1) == std::string::npos &&
                      ref.size() < 10,
                  "malformed character reference", text);
            const unsigned long cp = std::stoul(ref.substr(1));
            check(fuzz::isXmlChar(cp), "reference to a character XML does not allow", text);
            check(cp > 0xFF || cp == 0xFFFD, "reference to a character that fits in one byte", text);
            out.push_back(cp);
        }
        i = end;
    }
    return out;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    std::string out;
    appendXmlLatin1(out, std::string_view(reinterpret_cast<const char*>(data), size));
    check(readBack(out) == expectedCharacters(data, size), "characters lost or changed", out);
    return 0;
}
