#include "FeatureClassConversion.h"

#include <new>

#include <cpl_error.h>

#include "ClassDelivery.h"
#include "ClassMessages.h"
#include "GpxText.h"
#include "ReadingStrategy.h"
#include "gislayer/GisError.h"
#include "gislayer/GisRuntime.h"

namespace fc2gpx {

namespace {

// The <sym> line of a class's waypoints; empty without a symbol.
std::string symbolLine(const std::string& symbol)
{
    if (symbol.empty())
        return {};
    std::string line = "<sym>";
    appendXmlLatin1(line, symbol);
    return line + "</sym>\r\n";
}

// Metres per unit of the Z values: the unit of a vertical system, plain or
// in a compound one; metres when the system says nothing of heights.
double verticalUnitInMetres(const OGRSpatialReference& srs)
{
    if (!srs.IsVertical() && !srs.IsCompound())
        return 1;
    const double unit = srs.GetTargetLinearUnits("VERT_CS");
    return unit > 0 ? unit : 1;
}

// The rules every feature of the class is converted by.
FeatureRules rulesOf(const FeatureClass& fc, const ConversionInput& input, const ClassPass& step,
                     const GpxOptions& options)
{
    FeatureRules rules;
    rules.step = step;
    rules.tolerance = generalizeTolerance(fc.XYUnits());
    rules.options = &options;
    rules.maxPoints = step.pass == ConversionPass::Routes ? options.routePointsLimit() : options.maxTrackPoints;
    rules.nameLength = options.nameLengthLimit();
    rules.trackPieceLimit = step.pass == ConversionPass::Tracks ? options.trackPointsPerTrack() : 0;
    rules.mergeTracks = step.pass == ConversionPass::Tracks && input.mergeTracks;
    // Every feature of a layer shares its field set, so the name field is
    // looked up once for the feature class.
    rules.nameIndex = fc.FindField(input.nameField);
    rules.nameField = rules.nameIndex >= 0 ? &fc.FieldAt(rules.nameIndex) : nullptr;
    if (!input.descriptionField.empty()) {
        rules.descriptionIndex = fc.FindField(input.descriptionField);
        rules.descriptionField = rules.descriptionIndex >= 0 ? &fc.FieldAt(rules.descriptionIndex) : nullptr;
        if (rules.descriptionIndex < 0)
            rules.descriptionIndex = 0; // written as "not available"
    }
    rules.symbolLine = symbolLine(input.symbol);
    rules.zToMetres = verticalUnitInMetres(*fc.spatialReference());
    return rules;
}

// The checks of the class as a whole, then its features read and
// delivered in order.
void convertClass(FeatureCursor& cursor, const ConversionInput& input, FeatureRules& rules, ClassDelivery& delivery)
{
    const FeatureClass& fc = delivery.featureClass();
    const ClassPass& step = rules.step;
    UniqueFeature first = cursor.NextFeature();
    if (!first)
        return;
    if (fc.SpatialReferenceName() == "Unknown") {
        if (step.announce)
            delivery.warn(missingProjectionMessage(fc.ClassAliasName()));
        return;
    }
    const int shape = fc.ShapeType();
    const bool supported = step.mixed || shape == kShapePoint || shape == kShapePolyline || shape == kShapePolygon;
    if (!supported) {
        if (step.announce)
            delivery.warn(unsupportedShapeMessage(shape));
        return;
    }
    rules = rulesOf(fc, input, step, *rules.options);

    // Whether only a ballpark datum shift is known is a search of PROJ's
    // database of its own: it runs beside making the transformation and
    // converting the first batch, and is told before anything of the class
    // is written or a second thread joins in, as if asked first.
    if (step.announce)
        delivery.searchBallpark();
    const std::unique_ptr<ReadingStrategy> reading = chooseReadingStrategy(cursor, *first, delivery);
    try {
        delivery.addFirstConverter();
    } catch (const GisError& e) {
        if (step.announce)
            delivery.warn(notProjectableMessage(fc.ClassAliasName(), e.number(), e.reason()));
        return;
    }
    reading->run(std::move(first));
    delivery.writeMergedTracks();
}

} // namespace

void fetureClassToGPX(FeatureCursor& cursor, GpxWriter& stream, const ConversionInput& input, const ClassPass& step,
                      ConversionContext& context)
{
    GdalMessageCapture gdal;
    const FeatureClass& fc = cursor.FeatureClassOf();
    FeatureRules rules;
    rules.step = step;
    rules.options = &context.options;
    ClassDelivery delivery(fc, stream, context, rules);
    try {
        convertClass(cursor, input, rules, delivery);
    } catch (const OutputError&) {
        throw;
    } catch (const ConversionCancelled&) {
        throw;
    } catch (const ResourceExhausted&) {
        throw;
    } catch (const std::bad_alloc&) {
        // Not a fault of the data: the run as a whole fails.
        throw;
    } catch (const GisError& e) {
        if (e.number() == CPLE_OutOfMemory)
            throw ResourceExhausted(fc.ItemFullName(),
                                    e.reason().find("memory") != std::string::npos ? e.reason()
                                                                                   : "out of memory: " + e.reason(),
                                    CPLE_OutOfMemory);
        // Keep the document well-formed: close what this feature class
        // left open before telling the user.
        stream.closeOpenElements();
        gdal.clear(); // the message carries GDAL's reason
        delivery.warn(conversionErrorMessage(e.what(), e.number()));
    } catch (const std::exception& e) {
        stream.closeOpenElements();
        delivery.warn(conversionErrorMessage(e.what(), -1));
    }
    delivery.reportAfterwards(gdal, cursor, context.findings[step.input]);
}

} // namespace fc2gpx
