/*
 * Declares the message builders for one feature class. Each returns a finished, translated string,
 * with lines joined by \r\n, ready to hand to a reporter as a warning or note.
 */
#pragma once
// The messages about one feature class, each worded here and nowhere else.

#include <cstddef>
#include <cstdint>
#include <string>

#include "PassPlan.h"

namespace fc2gpx {

std::string missingProjectionMessage(const std::string& alias);
std::string unsupportedShapeMessage(int shapeType);
// Unlike most builders here, the alias comes last.
std::string unsupportedFeaturesMessage(int shapeType, std::int64_t count, const std::string& alias);
std::string notProjectableMessage(const std::string& alias, int number, const std::string& reason);
std::string pointsLeftOutMessage(const std::string& alias, std::int64_t count, int number, const std::string& reason);
std::string conversionErrorMessage(const std::string& description, int number);
// The pass selects route or track-segment wording.
std::string simplifiedMessage(const std::string& alias, ConversionPass pass, std::int64_t count, std::size_t limit,
                              double metres);
std::string splitMessage(const std::string& alias, std::int64_t tracks, std::size_t limit, std::int64_t pieces);
std::string namesCutMessage(const std::string& alias, std::int64_t names, std::size_t length);
std::string mergedMessage(const std::string& alias, std::int64_t features, std::int64_t tracks);
std::string readingMessage(const std::string& catalogPath, const std::string& gdalText);
std::string damagedRecordsMessage(const std::string& alias, std::int64_t count, int number, const std::string& reason);
// srsName is the display name of the class's spatial reference.
std::string ballparkMessage(const std::string& alias, const std::string& srsName);

} // namespace fc2gpx
