#include <gtest/gtest.h>

#include <charconv>
#include <cmath>
#include <limits>
#include <random>
#include <string>

#include "gpxexport/GpxText.h"

namespace fc2gpx {
namespace {

// The exact decimal rounding of the binary value to 5 places, trimmed as a
// coordinate is written: the text formatCoordinate must give for any value.
std::string exactCoordinateText(double v)
{
    char buf[400];
    const auto res = std::to_chars(buf, buf + sizeof buf, v, std::chars_format::fixed, 5);
    std::string e(buf, res.ptr);
    while (e.find('.') != std::string::npos && (e.back() == '0' || e.back() == '.'))
        e.pop_back();
    return e == "-0" ? "0" : e;
}

struct CoordinateCase {
    double value;
    const char* text;
};

TEST(CoordinateText, RoundsToFivePlacesInPlainDecimalForm)
{
    const CoordinateCase cases[] = {
        {45.123456, "45.12346"},
        {9.5, "9.5"},
        {9, "9"},
        {-7.123456, "-7.12346"},
        {0, "0"},
        {-0.0, "0"},           // negative zero
        {-0.000001, "0"},      // rounds to negative zero
        {0.00001, "0.00001"},  // never exponent form
        {-0.00004, "-0.00004"},
        {180, "180"},
        {-179.999999, "-180"}, // carries into the integer part
        {89.999994, "89.99999"},
        {0.1, "0.1"},
        {12.3450000001, "12.345"},
        // Exact binary halves at the sixth place go to the even neighbour.
        {0.015625, "0.01562"},   // 1/64
        {0.046875, "0.04688"},   // 3/64
        {-0.015625, "-0.01562"},
        {2.5e-6, "0"},           // below a half unit of the last place
        // Large values: 15 significant digits, still no exponent.
        {1234567890.123456, "1234567890.12346"},
        {123456789012345678.0, "123456789012346000"},
        {-98765432109.87654, "-98765432109.8765"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(coordinateText(c.value), c.text) << "value " << c.value;
    // Found by fuzzing: the plain form of the largest values is long.
    EXPECT_EQ(coordinateText(1e300), "1" + std::string(300, '0'));
    const std::string max = coordinateText(-std::numeric_limits<double>::max());
    EXPECT_EQ(max.size(), 310u);
    EXPECT_EQ(max.substr(0, 16), "-179769313486232");
}

TEST(CoordinateText, AgreesWithExactDecimalRoundingOnDenseSample)
{
    // Walks values whose sixth decimal is near 5, where a fast path that
    // rounds value * 1e5 could pick the wrong neighbour.
    for (int i = -200000; i <= 200000; i += 7) {
        const double v = i / 1000.0 + 0.000005 * ((i % 3) - 1) + 1e-12 * (i % 5);
        ASSERT_EQ(coordinateText(v), exactCoordinateText(v)) << "value " << v;
    }
}

TEST(CoordinateText, AgreesWithExactDecimalRoundingOnRandomValues)
{
    // Coordinates anywhere on the globe, values a hair either side of a half
    // or of a whole unit of the last place, every digit count of the whole
    // part up to where 15 significant digits still reach the fifth place,
    // and tiny magnitudes.
    std::mt19937_64 rng(20261213);
    std::uniform_real_distribution<double> globe(-180.5, 180.5), unit(0, 1);
    const auto check = [](double v) { ASSERT_EQ(coordinateText(v), exactCoordinateText(v)) << "value " << v; };
    for (int i = 0; i < 300000; ++i) {
        const double g = globe(rng);
        check(g);
        const double k = static_cast<double>(static_cast<long long>(rng() % 36000001) - 18000000);
        for (const double v : {(k + 0.5) / 1e5, k / 1e5}) {
            check(v);
            check(std::nextafter(v, HUGE_VAL));
            check(std::nextafter(v, -HUGE_VAL));
        }
        const double scale = std::pow(10.0, static_cast<double>(rng() % 10));
        check(scale * (1 + unit(rng)) * (i % 2 ? 1 : -1));
        check(std::nextafter(scale, 0.0));
        check(std::ldexp(unit(rng), -static_cast<int>(rng() % 40)));
        if (HasFatalFailure())
            return;
    }
}

TEST(NumberText, GeneralFormWithRegionalSeparator)
{
    EXPECT_EQ(numberText(2.5, 15, ","), "2,5");
    EXPECT_EQ(numberText(2.5, 15, "."), "2.5");
    EXPECT_EQ(numberText(9, 15, ","), "9");
    EXPECT_EQ(numberText(0.1 + 0.2, 15, "."), "0.3");
    EXPECT_EQ(numberText(static_cast<float>(3.14159265), 7, "."), "3.141593");
    EXPECT_EQ(numberText(1e20, 15, "."), "1E+20");
    EXPECT_EQ(numberText(-0.0, 15, "."), "0");
}

struct EncodingCase {
    const char* name;
    std::string input;
    std::string output;
};

TEST(NameEncoding, WritesIsoLatin1XmlText)
{
    const EncodingCase cases[] = {
        {"plain ascii", "Main Street 12", "Main Street 12"},
        {"xml specials", "A&B <1>", "A&amp;B &lt;1&gt;"},
        {"apostrophe and quote stay", "O'Neil \"x\"", "O'Neil \"x\""},
        {"latin-1 letters as single bytes", "Z\xC3\xBCrich \xC3\xA9", "Z\xFCrich \xE9"},
        {"U+00FF is the last single byte", "\xC3\xBF", "\xFF"},
        {"beyond latin-1 as reference", "\xE6\x9D\xB1", "&#26481;"},
        {"beyond the BMP as reference", "\xF0\x9F\x98\x80", "&#128512;"},
        {"allowed controls stay", "a\tb\r\nc", "a\tb\r\nc"},
        {"forbidden controls replaced", std::string("a\x01" "b\x1F" "c\0d", 7), "a&#65533;b&#65533;c&#65533;d"},
        {"non-characters replaced", "\xEF\xBF\xBE\xEF\xBF\xBF", "&#65533;&#65533;"},
        {"invalid utf-8 taken as latin-1", "caf\xE9 \xFF", "caf\xE9 \xFF"},
        {"truncated sequence", "a\xE6\x9D", "a\xE6\x9D"},
        {"encoded surrogate taken byte by byte", "\xED\xA0\x80", "\xED\xA0\x80"},
        {"overlong form taken byte by byte", "\xC0\xAF", "\xC0\xAF"},
        {"C1 range stays a single byte", "\xC2\x85", "\x85"},
    };
    for (const auto& c : cases) {
        std::string out = "<";
        appendXmlLatin1(out, c.input);
        EXPECT_EQ(out, "<" + c.output) << c.name;
    }
}

} // namespace
} // namespace fc2gpx
