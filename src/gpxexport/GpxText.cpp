#include "GpxText.h"

#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstring>

namespace fc2gpx {

namespace {

// "00" "01" ... "99": two digits at a time.
constexpr char kDigitPairs[] = "00010203040506070809101112131415161718192021222324252627282930313233343536373839"
                               "40414243444546474849505152535455565758596061626364656667686970717273747576777879"
                               "8081828384858687888990919293949596979899";

// Strips trailing zeros of a fraction and a dangling separator; "-0" is "0".
std::size_t trimFraction(char* s, std::size_t n)
{
    if (std::memchr(s, '.', n)) {
        while (n > 0 && s[n - 1] == '0')
            --n;
        if (n > 0 && s[n - 1] == '.')
            --n;
    }
    if (n == 2 && s[0] == '-' && s[1] == '0')
        return (s[0] = '0', 1);
    return n;
}

// Plain decimal text of a large value with 15 significant digits.
std::size_t formatLarge(double value, char* out)
{
    char sci[48];
    const auto res = std::to_chars(sci, sci + sizeof sci, value, std::chars_format::scientific, 14);
    const std::size_t len = static_cast<std::size_t>(res.ptr - sci);
    const char* e = static_cast<const char*>(std::memchr(sci, 'e', len));
    int exponent = 0;
    std::from_chars(e[1] == '+' ? e + 2 : e + 1, sci + len, exponent);
    std::size_t n = 0;
    const char* p = sci;
    if (*p == '-')
        out[n++] = *p++;
    char digits[16];
    std::size_t nd = 0;
    for (; p < e; ++p)
        if (*p != '.')
            digits[nd++] = *p;
    // exponent >= 9 here, so the integer part takes exponent + 1 digits.
    const std::size_t intDigits = static_cast<std::size_t>(exponent) + 1;
    for (std::size_t i = 0; i < intDigits; ++i)
        out[n++] = i < nd ? digits[i] : '0';
    if (intDigits < nd) {
        out[n++] = '.';
        for (std::size_t i = intDigits; i < nd; ++i)
            out[n++] = digits[i];
    }
    return trimFraction(out, n);
}

// Exact rounding of the binary value to 5 places, for the rare values that
// lie too close to a half for the fast path to decide.
std::size_t formatExact(double value, char* out)
{
    const auto res = std::to_chars(out, out + kMaxCoordinateText, value, std::chars_format::fixed, 5);
    return trimFraction(out, static_cast<std::size_t>(res.ptr - out));
}

} // namespace

std::size_t formatCoordinate(double value, char* out) noexcept
{
    if (!std::isfinite(value)) { // outside the contract; never written to a file
        const auto res = std::to_chars(out, out + kMaxCoordinateText, value);
        return static_cast<std::size_t>(res.ptr - out);
    }
    const double magnitude = std::fabs(value);
    if (!(magnitude < 1e9))
        return magnitude < 1e10 ? formatExact(value, out) : formatLarge(value, out);

    // value * 1e5 is off the exact product by at most half an ulp; only when
    // the fraction is that close to a half can the rounding go either way.
    // Below 2^53 the conversion to an integer is the floor of a positive
    // value, and taking it off leaves the fraction exactly.
    const double scaled = magnitude * 1e5;
    const std::uint64_t whole = static_cast<std::uint64_t>(scaled);
    const double fraction = scaled - static_cast<double>(whole);
    if (std::fabs(fraction - 0.5) <= scaled * 4.5e-16)
        return formatExact(value, out);
    const std::uint64_t units = whole + (fraction > 0.5 ? 1 : 0);
    if (units == 0)
        return (out[0] = '0', 1);

    char* p = out;
    if (value < 0)
        *p++ = '-';
    const std::uint64_t intPart = units / 100000;
    std::uint32_t frac = static_cast<std::uint32_t>(units - intPart * 100000);
    if (intPart < 10) {
        *p++ = static_cast<char>('0' + intPart);
    } else if (intPart < 100) {
        std::memcpy(p, kDigitPairs + 2 * intPart, 2);
        p += 2;
    } else if (intPart < 1000) {
        *p++ = static_cast<char>('0' + intPart / 100);
        std::memcpy(p, kDigitPairs + 2 * (intPart % 100), 2);
        p += 2;
    } else {
        p = std::to_chars(p, out + kMaxCoordinateText, intPart).ptr;
    }
    if (frac == 0)
        return static_cast<std::size_t>(p - out);
    // Five digits after the point, then as many as are not trailing zeros.
    *p = '.';
    const std::uint32_t high = frac / 1000, low = frac % 1000;
    std::memcpy(p + 1, kDigitPairs + 2 * high, 2);
    p[3] = static_cast<char>('0' + low / 100);
    std::memcpy(p + 4, kDigitPairs + 2 * (low % 100), 2);
    std::size_t digits = 5;
    while (frac % 10 == 0) {
        frac /= 10;
        --digits;
    }
    return static_cast<std::size_t>(p - out) + 1 + digits;
}

std::string coordinateText(double value)
{
    char buf[kMaxCoordinateText];
    return std::string(buf, formatCoordinate(value, buf));
}

std::string elevationText(double metres)
{
    char buf[kMaxCoordinateText];
    const auto res = std::to_chars(buf, buf + sizeof buf, metres, std::chars_format::fixed, 2);
    std::string out(buf, res.ptr);
    while (out.back() == '0')
        out.pop_back();
    if (out.back() == '.')
        out.pop_back();
    return out == "-0" ? "0" : out;
}

std::string numberText(double value, int significantDigits, std::string_view decimalSeparator)
{
    if (std::isnan(value))
        return "NaN";
    if (std::isinf(value))
        return value > 0 ? "Infinity" : "-Infinity";
    char buf[64];
    const auto res = std::to_chars(buf, buf + sizeof buf, value, std::chars_format::general, significantDigits);
    std::string out;
    for (const char* p = buf; p < res.ptr; ++p) {
        if (*p == '.')
            out += decimalSeparator;
        else if (*p == 'e')
            out += 'E';
        else
            out += *p;
    }
    return out == "-0" ? "0" : out;
}

namespace {

// Length and code point of a valid UTF-8 sequence at s, or 0 when the bytes
// there are not one (overlong forms, surrogates and values past U+10FFFF
// are not valid).
std::size_t decodeUtf8(const unsigned char* s, std::size_t avail, char32_t& cp)
{
    const unsigned char b = s[0];
    std::size_t len;
    char32_t min;
    if (b >= 0xC2 && b <= 0xDF) {
        len = 2, cp = b & 0x1F, min = 0x80;
    } else if (b >= 0xE0 && b <= 0xEF) {
        len = 3, cp = b & 0x0F, min = 0x800;
    } else if (b >= 0xF0 && b <= 0xF4) {
        len = 4, cp = b & 0x07, min = 0x10000;
    } else {
        return 0;
    }
    if (avail < len)
        return 0;
    for (std::size_t i = 1; i < len; ++i) {
        if ((s[i] & 0xC0) != 0x80)
            return 0;
        cp = (cp << 6) | (s[i] & 0x3F);
    }
    if (cp < min || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF))
        return 0;
    return len;
}

void appendReference(std::string& out, std::uint32_t cp)
{
    char buf[16];
    const auto res = std::to_chars(buf, buf + sizeof buf, cp);
    out += "&#";
    out.append(buf, res.ptr);
    out += ';';
}

} // namespace

void appendXmlLatin1(std::string& out, std::string_view utf8)
{
    const auto* s = reinterpret_cast<const unsigned char*>(utf8.data());
    const std::size_t n = utf8.size();
    std::size_t i = 0;
    while (i < n) {
        // Copy the longest run that needs nothing done.
        std::size_t run = i;
        while (run < n && s[run] < 0x80 && s[run] >= 0x20 && s[run] != '&' && s[run] != '<' && s[run] != '>')
            ++run;
        out.append(utf8.data() + i, run - i);
        i = run;
        if (i == n)
            break;
        const unsigned char b = s[i];
        if (b < 0x80) {
            switch (b) {
            case '&': out += "&amp;"; break;
            case '<': out += "&lt;"; break;
            case '>': out += "&gt;"; break;
            case '\t':
            case '\n':
            case '\r': out += static_cast<char>(b); break;
            default: out += "&#65533;"; break;
            }
            ++i;
            continue;
        }
        char32_t cp = 0;
        const std::size_t len = decodeUtf8(s + i, n - i, cp);
        if (len == 0) {
            out += static_cast<char>(b); // not UTF-8: an ISO-8859-1 character
            ++i;
            continue;
        }
        if (cp <= 0xFF)
            out += static_cast<char>(cp);
        else if (cp == 0xFFFE || cp == 0xFFFF)
            out += "&#65533;";
        else
            appendReference(out, static_cast<std::uint32_t>(cp));
        i += len;
    }
}

} // namespace fc2gpx
