#pragma once
// Projection of coordinates into geographic WGS 84.

#include <cstddef>
#include <future>
#include <string>
#include <vector>

#include "GdalHandles.h"

namespace fc2gpx {

// The target coordinate system of every GPX coordinate, as well-known text.
extern const char* const kWgs84Wkt;

// How far beyond longitude ±180 or latitude ±90 a projected position may
// lie and still count as on that limit: half the precision of a written
// coordinate (5 decimal places).
constexpr double kGlobeLimitTolerance = 0.000005;

// A spatial reference read from well-known text, with longitude/latitude
// (easting/northing) axis order whatever the authority says.
UniqueSpatialReference SpatialReferenceFromText(const std::string& wkt);

// A transformation between two references, both taken in traditional GIS
// axis order. Throws GisError when none can be made.
UniqueTransformation CreateTransformation(const OGRSpatialReference& source,
                                          const OGRSpatialReference& target);

// Throws GisError naming the setting to fix when PROJ cannot find its
// database (proj.db): without it every datum shift silently degrades to
// none, and positions move by up to some hundred metres.
void requireProjectionDatabase();

// Whether PROJ knows nothing better than a ballpark datum shift from
// `source` to WGS 84 (no grid, no published parameters): positions may then
// be off by up to some hundred metres. False when no shift is needed.
bool hasOnlyBallparkTransformation(const OGRSpatialReference& source);
// The same answer to come: known at once when the system was asked about
// before, else searched for in PROJ's database on a thread of its own while
// the caller goes on.
std::future<bool> findOnlyBallparkTransformation(const OGRSpatialReference& source);

// Brings coordinates of one feature class into WGS 84 longitude (x) and
// latitude (y). Made once per feature class; each call to ProjectInPlace
// handles a whole part, which gives the same result as point by point.
class Wgs84Projector {
public:
    explicit Wgs84Projector(const OGRSpatialReference& source);
    // The same transformation for another thread, with the same results:
    // copied rather than looked up again in PROJ's database. Throws GisError
    // when it cannot be copied.
    Wgs84Projector(const Wgs84Projector& other);
    Wgs84Projector& operator=(const Wgs84Projector&) = delete;

    // Transforms n points in place. ok[i] tells whether point i was projected
    // to a finite position within latitude -90..90 and longitude -180..180;
    // a position just past a limit (see kGlobeLimitTolerance) is put on it.
    // Returns the number of points that failed; the reason of the first
    // failure is kept in firstFailure().
    std::size_t ProjectInPlace(double* x, double* y, std::size_t n, int* ok);

    const std::string& firstFailure() const noexcept { return m_firstFailure; }
    int firstFailureNumber() const noexcept { return m_firstFailureNumber; }
    void clearFailure() noexcept
    {
        m_firstFailure.clear();
        m_firstFailureNumber = 0;
    }

private:
    UniqueSpatialReference m_target;
    UniqueTransformation m_transformation;
    std::string m_firstFailure;
    int m_firstFailureNumber = 0;
};

} // namespace fc2gpx
