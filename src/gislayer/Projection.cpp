#include "Projection.h"

#include <cmath>
#include <limits>

#include <cpl_error.h>

#include "GisError.h"
#include "GisRuntime.h"

namespace fc2gpx {

const char* const kWgs84Wkt =
    "GEOGCS[\"GCS_WGS_1984\",DATUM[\"D_WGS_1984\",SPHEROID[\"WGS_1984\",6378137.0,298.257223563]],"
    "PRIMEM[\"Greenwich\",0.0],UNIT[\"Degree\",0.0174532925199433]]";

UniqueSpatialReference SpatialReferenceFromText(const std::string& wkt)
{
    UniqueSpatialReference srs(new OGRSpatialReference());
    if (srs->importFromWkt(wkt.c_str()) != OGRERR_NONE)
        throw GisError("", "cannot read the coordinate system text: " + lastGdalError(wkt), CPLE_IllegalArg);
    srs->SetAxisMappingStrategy(OAMS_TRADITIONAL_GIS_ORDER);
    return srs;
}

UniqueTransformation CreateTransformation(const OGRSpatialReference& source,
                                          const OGRSpatialReference& target)
{
    UniqueSpatialReference src(source.Clone());
    src->SetAxisMappingStrategy(OAMS_TRADITIONAL_GIS_ORDER);
    GdalMessageCapture capture;
    UniqueTransformation ct(OGRCreateCoordinateTransformation(src.get(), &target));
    if (!ct) {
        std::string reason = "no transformation to WGS 84 can be made";
        if (!capture.messages().empty())
            reason += ": " + capture.messages().back().text;
        throw GisError("", reason, CPLGetLastErrorNo() ? CPLGetLastErrorNo() : CPLE_NotSupported);
    }
    return ct;
}

namespace {

// A coordinate within half the output precision beyond a limit of the globe
// (longitude 180 written as 180.00000000000006, a pole a hair past 90) lies
// on that limit: it becomes the limit. Anything further out is off the
// globe; false then.
bool snapToGlobe(double& value, double limit)
{
    if (!std::isfinite(value))
        return false;
    const double magnitude = std::fabs(value);
    if (magnitude <= limit)
        return true;
    if (magnitude > limit + kGlobeLimitTolerance)
        return false;
    value = std::copysign(limit, value);
    return true;
}

} // namespace

Wgs84Projector::Wgs84Projector(const OGRSpatialReference& source)
    : m_target(SpatialReferenceFromText(kWgs84Wkt)),
      m_transformation(CreateTransformation(source, *m_target))
{
}

std::size_t Wgs84Projector::ProjectInPlace(double* x, double* y, std::size_t n, int* ok)
{
    if (n == 0)
        return 0;
    std::size_t failed = 0;
    {
        GdalMessageCapture capture;
        CPLErrorReset();
        m_transformation->Transform(static_cast<int>(n), x, y, nullptr, ok);
        for (std::size_t i = 0; i < n; ++i) {
            if (!ok[i]) {
                ++failed;
                if (m_firstFailure.empty()) {
                    m_firstFailure = capture.messages().empty()
                                         ? "the point cannot be transformed to WGS 84"
                                         : capture.messages().front().text;
                    m_firstFailureNumber =
                        capture.messages().empty() ? CPLE_AppDefined : capture.messages().front().number;
                }
            }
        }
    }
    for (std::size_t i = 0; i < n; ++i) {
        if (!ok[i])
            continue;
        if (!snapToGlobe(x[i], 180.0) || !snapToGlobe(y[i], 90.0)) {
            ok[i] = 0;
            ++failed;
            if (m_firstFailure.empty()) {
                m_firstFailure = "the result lies outside latitude -90..90 or longitude -180..180 "
                                 "(are the coordinate system and the data in the same units?)";
                m_firstFailureNumber = CPLE_AppDefined;
            }
        }
    }
    return failed;
}

} // namespace fc2gpx
