// Coordinate text: always plain decimal, parsing back to the value rounded
// to 5 decimal places (15 significant digits for huge values).

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "GpxChecks.h"
#include "gpxexport/GpxText.h"

using namespace fc2gpx;
using fuzz::check;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    if (size < sizeof(double))
        return 0;
    double value;
    std::memcpy(&value, data, sizeof value);
    if (!std::isfinite(value))
        return 0; // never written: the conversion leaves such points out

    char buf[kMaxCoordinateText + 1];
    const std::size_t n = formatCoordinate(value, buf);
    check(n > 0 && n <= kMaxCoordinateText, "length", std::string_view(buf, n));
    buf[n] = '\0';
    const std::string text(buf, n);

    // -?digits(.digits)? with no trailing zero after the point, no "-0".
    std::size_t i = text[0] == '-' ? 1 : 0;
    check(i < n && std::isdigit(static_cast<unsigned char>(text[i])), "starts with a digit", text);
    while (i < n && std::isdigit(static_cast<unsigned char>(text[i])))
        ++i;
    if (i < n) {
        check(text[i] == '.', "only a full stop after the digits", text);
        check(i + 1 < n, "digits after the point", text);
        for (std::size_t k = i + 1; k < n; ++k)
            check(std::isdigit(static_cast<unsigned char>(text[k])), "digits only after the point", text);
        check(text.back() != '0', "no trailing zero", text);
        check(n - i - 1 <= 5, "at most five decimals", text);
    }
    check(text != "-0", "no negative zero", text);

    // The reference rounding is printf's, which rounds the exact binary value.
    char expected[512];
    if (std::fabs(value) < 1e10)
        std::snprintf(expected, sizeof expected, "%.5f", value);
    else
        std::snprintf(expected, sizeof expected, "%.14e", value);
    check(std::strtod(buf, nullptr) == std::strtod(expected, nullptr), "value rounded to five places", text);
    return 0;
}
