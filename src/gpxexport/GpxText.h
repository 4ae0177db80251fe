#pragma once
// Text rules of the GPX file: coordinates, numbers in names, and the
// encoding of name text into ISO-8859-1 XML character data.

#include <cstddef>
#include <string>
#include <string_view>

namespace fc2gpx {

// Room that formatCoordinate needs at most: the largest double has 309
// digits before the point.
constexpr std::size_t kMaxCoordinateText = 320;

// A coordinate rounded to 5 decimal places (exact halves to even) in plain
// decimal form with a full stop: no exponent, no trailing zeros, no
// separator for whole numbers, at most 15 significant digits, and "0" for
// negative zero. The value must be finite. Writes into `out` and returns
// the length.
std::size_t formatCoordinate(double value, char* out) noexcept;
std::string coordinateText(double value);

// An elevation in metres rounded to 2 decimal places, plain decimal form
// with a full stop, no trailing zeros, "0" for zero. The value must be finite.
std::string elevationText(double metres);

// General numeric form with at most `significantDigits` digits, as names
// show numbers: 2.5, 9, 1E+20; `decimalSeparator` replaces the full stop.
std::string numberText(double value, int significantDigits, std::string_view decimalSeparator);

// Appends UTF-8 text as XML character data in ISO-8859-1: & < > escaped,
// characters up to U+00FF as single bytes, characters beyond as decimal
// character references, characters XML does not allow as &#65533;. Bytes
// that are not valid UTF-8 are taken as ISO-8859-1 characters.
void appendXmlLatin1(std::string& out, std::string_view utf8);

} // namespace fc2gpx
