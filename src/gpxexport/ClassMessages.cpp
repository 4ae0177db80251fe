/*
 * Builds each user-facing message about a feature class by filling translated patterns with
 * fillIn. Counts use a %Ln pattern translated with the count, so the translation can choose plural
 * forms. A count of exactly 1 gets a pattern of its own, so the singular wording is translated
 * separately. Lines inside a message are joined with \r\n.
 */
#include "ClassMessages.h"

#include "GpxText.h"
#include "locale/Translation.h"

namespace fc2gpx {

namespace {

// Shared three-line layout: the record number and reason, then what became of the data.
std::string projectionFailedMessage(int number, const std::string& reason, const std::string& consequence)
{
    return fillIn(translate("FeatureClassConversion", "Error occured while projecting point:\r\n%1 %2\r\n%3"),
                  {std::to_string(number), reason, consequence});
}

} // namespace

std::string missingProjectionMessage(const std::string& alias)
{
    return fillIn(translate("FeatureClassConversion",
                            "Projection information is missing. Please define the projection of the input "
                            "featureclass: %1.\r\nThis featureclass was not included in the GPX file"),
                  {alias});
}

std::string unsupportedShapeMessage(int shapeType)
{
    return fillIn(translate("FeatureClassConversion", "Feature type not supported, shape type %1"),
                  {std::to_string(shapeType)});
}

std::string unsupportedFeaturesMessage(int shapeType, std::int64_t count, const std::string& alias)
{
    // The shape-type line comes first, then the count line, joined by \r\n.
    return unsupportedShapeMessage(shapeType) + "\r\n" +
           fillIn(count == 1 ? translate("FeatureClassConversion", "1 feature of %1 left out")
                             : translate("FeatureClassConversion", "%Ln features of %1 left out", nullptr, count),
                  {alias});
}

std::string notProjectableMessage(const std::string& alias, int number, const std::string& reason)
{
    // Used when the class could not be projected at all, unlike pointsLeftOut, which covers single
    // points.
    return projectionFailedMessage(
        number, reason,
        fillIn(translate("FeatureClassConversion", "Nothing of %1 was included in the GPX file"), {alias}));
}

std::string pointsLeftOutMessage(const std::string& alias, std::int64_t count, int number, const std::string& reason)
{
    // Only the consequence line varies with the count; the number and reason are those of one
    // failing point.
    return projectionFailedMessage(
        number, reason,
        fillIn(count == 1 ? translate("FeatureClassConversion",
                                      "1 point of %1 could not be projected to WGS 84 and was left out of "
                                      "the GPX file")
                          : translate("FeatureClassConversion",
                                      "%Ln points of %1 could not be projected to WGS 84 and were left out "
                                      "of the GPX file",
                                      nullptr, count),
               {alias}));
}

std::string conversionErrorMessage(const std::string& description, int number)
{
    return fillIn(translate("FeatureClassConversion", "Errore in fetureClassToGPX: %1 %2"),
                  {description, std::to_string(number)});
}

std::string simplifiedMessage(const std::string& alias, ConversionPass pass, std::int64_t count, std::size_t limit,
                              double metres)
{
    const bool routes = pass == ConversionPass::Routes;
    // QT_TRANSLATE_NOOP only marks these texts for extraction; the chosen one is translated below
    // with the same context.
    const char* const one =
        routes ? QT_TRANSLATE_NOOP("FeatureClassConversion",
                                   "1 route of %1 held more than %2 points and was simplified; no dropped vertex lies "
                                   "farther than %3 m from the line written")
               : QT_TRANSLATE_NOOP("FeatureClassConversion",
                                   "1 track segment of %1 held more than %2 points and was simplified; no dropped "
                                   "vertex lies farther than %3 m from the line written");
    // Count 1 takes the singular text picked above; otherwise the pass picks the plural wording.
    // For example, Routes with count 3 gives "3 routes of …". The limit is formatted through
    // localCount and the distance through elevationText.
    return fillIn(count == 1 ? translate("FeatureClassConversion", one)
                  : routes   ? translate("FeatureClassConversion",
                                         "%Ln routes of %1 held more than %2 points and were simplified; no dropped "
                                         "vertex lies farther than %3 m from the line written",
                                         nullptr, count)
                             : translate("FeatureClassConversion",
                                         "%Ln track segments of %1 held more than %2 points and were simplified; "
                                         "no dropped vertex lies farther than %3 m from the line written",
                                         nullptr, count),
                  {alias, localCount(static_cast<std::int64_t>(limit)), elevationText(metres)});
}

std::string splitMessage(const std::string& alias, std::int64_t tracks, std::size_t limit, std::int64_t pieces)
{
    // %3 is the number of tracks the split lines became.
    return fillIn(tracks == 1 ? translate("FeatureClassConversion",
                                          "1 track of %1 held more than %2 points and was split into %3 tracks")
                              : translate("FeatureClassConversion",
                                          "%Ln tracks of %1 held more than %2 points and were split into %3 tracks",
                                          nullptr, tracks),
                  {alias, localCount(static_cast<std::int64_t>(limit)), localCount(pieces)});
}

std::string namesCutMessage(const std::string& alias, std::int64_t names, std::size_t length)
{
    return fillIn(names == 1 ? translate("FeatureClassConversion", "1 name of %1 was shortened to %2 characters")
                             : translate("FeatureClassConversion", "%Ln names of %1 were shortened to %2 characters",
                                         nullptr, names),
                  {alias, localCount(static_cast<std::int64_t>(length))});
}

std::string mergedMessage(const std::string& alias, std::int64_t features, std::int64_t tracks)
{
    // A single feature can still give several tracks, hence "written as" rather than "merged".
    return fillIn(features == 1 ? translate("FeatureClassConversion", "1 track of %1 written as %2 tracks by its name")
                                : translate("FeatureClassConversion",
                                            "%Ln tracks of %1 merged by their names into %2 tracks", nullptr, features),
                  {alias, localCount(tracks)});
}

std::string readingMessage(const std::string& catalogPath, const std::string& gdalText)
{
    // The catalogue path and the text GDAL gave while reading.
    return fillIn(translate("FeatureClassConversion", "While reading %1:\r\n%2"), {catalogPath, gdalText});
}

std::string damagedRecordsMessage(const std::string& alias, std::int64_t count, int number, const std::string& reason)
{
    // The arguments fill %1 to %3 in order: record number, reason, alias.
    return fillIn(count == 1 ? translate("FeatureClassConversion",
                                         "Error occured while reading feature:\r\n%1 %2\r\n1 feature of "
                                         "%3 could not be read and was left out of the GPX file")
                             : translate("FeatureClassConversion",
                                         "Error occured while reading feature:\r\n%1 %2\r\n%Ln features "
                                         "of %3 could not be read and were left out of the GPX file",
                                         nullptr, count),
                  {std::to_string(number), reason, alias});
}

std::string ballparkMessage(const std::string& alias, const std::string& srsName)
{
    // The spatial reference name fills %1 and the alias %2, the reverse of the parameter order.
    return fillIn(translate("FeatureClassConversion",
                            "Only a ballpark datum shift from %1 to WGS 84 is known (no transformation "
                            "grid, no published parameters): positions of %2 may be off by up to some "
                            "hundred metres"),
                  {srsName, alias});
}

} // namespace fc2gpx
