#include <gtest/gtest.h>

#include <ostream>
#include <sstream>
#include <string>
#include <vector>

#include "TerminalCharset.h"

namespace fc2gpx {
namespace {

TEST(TerminalCharsetTest, RecodesOnlyWhereTheLocaleHasAnotherSet)
{
    EXPECT_FALSE(charsetNeedsRecoding("UTF-8"));
    EXPECT_FALSE(charsetNeedsRecoding("ANSI_X3.4-1968")); // C: bytes as they are
    EXPECT_TRUE(charsetNeedsRecoding("ISO-8859-1"));
    EXPECT_TRUE(charsetNeedsRecoding("ISO-8859-15"));
}

// UTF-8 given in pieces, as a stream writes it, some cut inside a character.
TEST(TerminalCharsetTest, WritesUtf8InTheCharsetPieceByPiece)
{
    struct Case {
        const char* charset;
        std::vector<std::string> pieces;
        std::string expected;
    } const cases[] = {
        {"ISO-8859-1", {"Z\xC3", "\xBCrich: H\xC3\xB6he\n"}, "Z\xFCrich: H\xF6he\n"},
        {"ISO-8859-15", {"12\xE2\x80", "\xAF\xE2\x82\xAC ; \xC2\xAB\xC2\xA0x\xC2\xA0\xC2\xBB\n"},
         "12 \xA4 ; \xAB\xA0x\xA0\xBB\n"},
        // What the set lacks: the nearest likeness.
        {"ISO-8859-1", {"\xE2\x80\x9E" "a\xE2\x80\x9C \xE2\x82\xAC\n"}, ",,a\" EUR\n"},
        // No UTF-8: a name in the locale's own set passes as it is.
        {"ISO-8859-1", {"/data/Z\xFCrich.shp: \xC3\xA9", "t\xE9\n"}, "/data/Z\xFCrich.shp: \xE9t\xE9\n"},
        // Cut off at the end: the bytes there are.
        {"ISO-8859-1", {"a\xC3"}, "a\xC3"},
    };
    for (const Case& c : cases) {
        std::ostringstream target;
        {
            CharsetBuffer buffer(*target.rdbuf(), c.charset);
            std::ostream out(&buffer);
            for (const std::string& piece : c.pieces)
                out << piece << std::flush;
        }
        EXPECT_EQ(target.str(), c.expected) << c.charset << " " << c.pieces.front();
    }
}

} // namespace
} // namespace fc2gpx
