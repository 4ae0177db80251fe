/*
 * Builds spatial references and transformations into WGS 84, all set to traditional GIS axis
 * order. It also checks that PROJ has its database and judges whether only a ballpark datum shift
 * exists from a given system. That judgement is cached per source WKT 2 text plus the PROJ
 * settings, and a new one is searched for on a thread of its own. Wgs84Projector owns a copied WGS
 * 84 target and a transformation to it; ProjectInPlace transforms a batch and snaps positions just
 * past ±180/±90. It keeps the reason and number of the first failure until clearFailure.
 */
#include "Projection.h"

#include <cmath>
#include <cstdlib>
#include <future>
#include <memory>
#include <limits>
#include <map>
#include <mutex>
#include <string>

#include <cpl_conv.h>
#include <cpl_error.h>
#include <proj.h>

#include "GisError.h"
#include "GisRuntime.h"
#include "locale/Translation.h"

namespace fc2gpx {

// wgs84() reads this text once per process; every projector and every ballpark search targets the
// system it describes.
const char* const kWgs84Wkt =
    "GEOGCS[\"GCS_WGS_1984\",DATUM[\"D_WGS_1984\",SPHEROID[\"WGS_1984\",6378137.0,298.257223563]],"
    "PRIMEM[\"Greenwich\",0.0],UNIT[\"Degree\",0.0174532925199433]]";

UniqueSpatialReference SpatialReferenceFromText(const std::string& wkt)
{
    UniqueSpatialReference srs(new OGRSpatialReference());
    // The reason is GDAL's last error, or the WKT text itself when GDAL gave none, thrown as
    // CPLE_IllegalArg.
    if (srs->importFromWkt(wkt.c_str()) != OGRERR_NONE)
        throw GisError(
            "", fillIn(translate("Projection", "cannot read the coordinate system text: %1"), {lastGdalError(wkt)}),
            CPLE_IllegalArg);
    // With this order x is longitude or easting and y latitude or northing, which is what
    // ProjectInPlace's callers pass and expect.
    srs->SetAxisMappingStrategy(OAMS_TRADITIONAL_GIS_ORDER);
    return srs;
}

UniqueTransformation CreateTransformation(const OGRSpatialReference& source,
                                          const OGRSpatialReference& target)
{
    // The caller's reference is const, so the axis order is set on a clone rather than on the
    // caller's object.
    UniqueSpatialReference src(source.Clone());
    src->SetAxisMappingStrategy(OAMS_TRADITIONAL_GIS_ORDER);
    // Holds the messages of a failed creation so that the last one can be appended to the thrown
    // reason.
    GdalMessageCapture capture;
    UniqueTransformation ct(OGRCreateCoordinateTransformation(src.get(), &target));
    if (!ct) {
        std::string reason = translate("Projection", "no transformation to WGS 84 can be made");
        if (!capture.messages().empty())
            reason += ": " + capture.messages().back().text;
        // Uses GDAL's last error number when it is nonzero, otherwise CPLE_NotSupported.
        throw GisError("", reason, CPLGetLastErrorNo() ? CPLGetLastErrorNo() : CPLE_NotSupported);
    }
    return ct;
}

namespace {

// These deleters let unique_ptr release PROJ handles on every return path, including the early
// returns of onlyBallparkTransformation.
struct ProjContextDeleter {
    void operator()(PJ_CONTEXT* c) const noexcept { proj_context_destroy(c); }
};
struct ProjDeleter {
    void operator()(PJ* p) const noexcept { proj_destroy(p); }
};
struct ProjListDeleter {
    void operator()(PJ_OBJ_LIST* l) const noexcept { proj_list_destroy(l); }
};
struct ProjFactoryDeleter {
    void operator()(PJ_OPERATION_FACTORY_CONTEXT* f) const noexcept { proj_operation_factory_context_destroy(f); }
};
using UniqueProjContext = std::unique_ptr<PJ_CONTEXT, ProjContextDeleter>;
using UniqueProj = std::unique_ptr<PJ, ProjDeleter>;

// A PROJ context that says nothing on stderr.
UniqueProjContext quietProjContext()
{
    UniqueProjContext ctx(proj_context_create());
    // The log function does nothing, so PROJ's messages for this context are dropped.
    if (ctx)
        proj_log_func(ctx.get(), nullptr, [](void*, int, const char*) {});
    return ctx;
}

// The WKT 2 text of a coordinate system; empty when it has none.
std::string wkt2Of(const OGRSpatialReference& srs)
{
    char* wkt = nullptr;
    const char* const options[] = {"FORMAT=WKT2_2019", nullptr};
    std::string text;
    if (srs.exportToWkt(&wkt, options) == OGRERR_NONE && wkt)
        text = wkt;
    // Frees whatever the export allocated; a null pointer is freed as nothing.
    CPLFree(wkt);
    return text;
}

UniqueProj projCrs(PJ_CONTEXT* ctx, const OGRSpatialReference& srs)
{
    const std::string wkt = wkt2Of(srs);
    // Null when the system has no WKT 2 text or PROJ cannot read it; callers check for this.
    return wkt.empty() ? nullptr : UniqueProj(proj_create(ctx, wkt.c_str()));
}

std::string environmentValue(const char* name)
{
    const char* v = std::getenv(name);
    // An unset variable and an empty one read the same.
    return v ? v : "";
}

// WGS 84 as every transformation targets it: read from its text once (which
// looks up its names in PROJ's database), then copied.
UniqueSpatialReference wgs84()
{
    static std::mutex mutex;
    // Kept to the end of the process, past GDAL's own clean-up.
    static const OGRSpatialReference* const read = SpatialReferenceFromText(kWgs84Wkt).release();
    // Clones of the one shared object are made one at a time, including those requested from the
    // asynchronous search threads.
    std::lock_guard lock(mutex);
    UniqueSpatialReference copy(read->Clone());
    copy->SetAxisMappingStrategy(OAMS_TRADITIONAL_GIS_ORDER);
    return copy;
}

// A system of WGS 84's own datum, neither vertical nor compound, reaches
// WGS 84 by a conversion alone: no datum shift is involved.
bool onWgs84Datum(const OGRSpatialReference& source)
{
    // Compound, vertical and other kinds of system are left to the database search.
    if (source.IsCompound() || source.IsVertical() || !(source.IsGeographic() || source.IsProjected()))
        return false;
    // IsSameGeogCS compares the geographic base only. A UTM zone on WGS 84 therefore counts as on
    // the datum, and no database search is made for it.
    return source.IsSameGeogCS(wgs84().get()) != 0;
}

} // namespace

void requireProjectionDatabase()
{
    InitializeGisRuntime();
    const UniqueProjContext ctx = quietProjContext();
    // A database path means PROJ found proj.db; nothing more is checked.
    if (ctx && proj_context_get_database_path(ctx.get()))
        return;
    std::string where;
    // PROJ_DATA=/a alone gives " (PROJ_DATA=/a)", and both variables give " (PROJ_DATA=/a,
    // PROJ_LIB=/b)". With neither set the text stays empty, so %1 fills in nothing.
    for (const char* name : {"PROJ_DATA", "PROJ_LIB"})
        if (const std::string v = environmentValue(name); !v.empty())
            where += std::string(where.empty() ? " (" : ", ") + name + "=" + v;
    if (!where.empty())
        where += ")";
    throw GisError(
        "",
        fillIn(translate("Projection", "PROJ cannot find its database proj.db%1: set PROJ_DATA to the folder "
                                       "that holds proj.db (on Debian /usr/share/proj). Without it coordinates "
                                       "cannot be projected to WGS 84 reliably."),
               {where}),
        CPLE_FileIO);
}

namespace {

// `sourceWkt`: the WKT 2 text of the source system.
bool onlyBallparkTransformation(const std::string& sourceWkt)
{
    // Any failure to set up the search answers false: no warning is given rather than a doubtful
    // one.
    const UniqueProjContext ctx = quietProjContext();
    if (!ctx)
        return false;
    const UniqueProj src(proj_create(ctx.get(), sourceWkt.c_str()));
    const UniqueProj dst = projCrs(ctx.get(), *wgs84());
    if (!src || !dst)
        return false;
    // The candidates a transformation chooses from, as GDAL asks for them.
    std::unique_ptr<PJ_OPERATION_FACTORY_CONTEXT, ProjFactoryDeleter> factory(
        proj_create_operation_factory_context(ctx.get(), nullptr));
    if (!factory)
        return false;
    proj_operation_factory_context_set_spatial_criterion(ctx.get(), factory.get(),
                                                         PROJ_SPATIAL_CRITERION_PARTIAL_INTERSECTION);
    // Without network access, operations whose grid file is missing are dropped, so a missing grid
    // can leave a ballpark shift as the only candidate.
    proj_operation_factory_context_set_grid_availability_use(
        ctx.get(), factory.get(),
        proj_context_is_network_enabled(ctx.get()) ? PROJ_GRID_AVAILABILITY_KNOWN_AVAILABLE
                                                   : PROJ_GRID_AVAILABILITY_DISCARD_OPERATION_IF_MISSING_GRID);
    std::unique_ptr<PJ_OBJ_LIST, ProjListDeleter> operations(
        proj_create_operations(ctx.get(), src.get(), dst.get(), factory.get()));
    const int n = operations ? proj_list_get_count(operations.get()) : 0;
    // No candidate at all is not reported as ballpark-only.
    if (n == 0)
        return false;
    // A single operation that is not ballpark answers false; an operation that cannot be fetched
    // is skipped.
    for (int i = 0; i < n; ++i) {
        const UniqueProj op(proj_list_get(ctx.get(), operations.get(), i));
        if (op && !proj_coordoperation_has_ballpark_transformation(ctx.get(), op.get()))
            return false;
    }
    return true;
}

// A future that is already ready, so cached and trivial answers have the same type as a search in
// progress.
std::future<bool> answered(bool answer)
{
    std::promise<bool> promise;
    promise.set_value(answer);
    return promise.get_future();
}

} // namespace

std::future<bool> findOnlyBallparkTransformation(const OGRSpatialReference& source)
{
    // Searching PROJ's database takes a while, and the answer depends on the
    // coordinate system and on where PROJ looks for grids alone: feature
    // classes in one system (hundreds of layers of one file) ask once.
    if (onWgs84Datum(source))
        return answered(false);
    const std::string wkt = wkt2Of(source);
    if (wkt.empty())
        return answered(false);
    // Key layout: WKT, then for each name "\n", the environment value, "|" and GDAL's config
    // option. A change to any of these settings gives a new key and a fresh search.
    std::string key = wkt;
    for (const char* name : {"PROJ_NETWORK", "PROJ_DATA", "PROJ_LIB"})
        key += "\n" + environmentValue(name) + "|" + CPLGetConfigOption(name, "");
    static std::mutex mutex;
    static std::map<std::string, bool> answers;
    {
        // The lock is held only for the lookup, not during the search, so other callers are not
        // blocked while PROJ's database is read.
        std::lock_guard lock(mutex);
        if (const auto it = answers.find(key); it != answers.end())
            return answered(it->second);
    }
    // wkt and key are captured by value, so the search does not depend on `source` outliving the
    // call. Two asks for the same key before either finishes both search, and emplace keeps the
    // first answer stored.
    return std::async(std::launch::async, [wkt, key = std::move(key)]() mutable {
        const bool answer = onlyBallparkTransformation(wkt);
        std::lock_guard lock(mutex);
        answers.emplace(std::move(key), answer);
        return answer;
    });
}

bool hasOnlyBallparkTransformation(const OGRSpatialReference& source)
{
    // Blocks until the search, if one is needed, has finished.
    return findOnlyBallparkTransformation(source).get();
}

namespace {

// A coordinate within half the output precision beyond a limit of the globe
// (longitude 180 written as 180.00000000000006, a pole a hair past 90) lies
// on that limit: it becomes the limit. Anything further out is off the
// globe; false then.
bool snapToGlobe(double& value, double limit)
{
    // NaN and infinities fail.
    if (!std::isfinite(value))
        return false;
    const double magnitude = std::fabs(value);
    if (magnitude <= limit)
        return true;
    // With a limit of 180: 180.000004 becomes 180, -180.000003 becomes -180, and 180.00001 exceeds
    // 180.000005 and fails.
    if (magnitude > limit + kGlobeLimitTolerance)
        return false;
    value = std::copysign(limit, value);
    return true;
}

} // namespace

// m_target is declared before m_transformation, so it is initialised first and *m_target is valid
// when the transformation is created.
Wgs84Projector::Wgs84Projector(const OGRSpatialReference& source)
    : m_target(wgs84()),
      m_transformation(CreateTransformation(source, *m_target))
{
}

Wgs84Projector::Wgs84Projector(const Wgs84Projector& other)
    : m_target(other.m_target->Clone()), m_transformation(other.m_transformation->Clone())
{
    // The transformation's Clone can give null, which is thrown as an error here rather than kept.
    if (!m_transformation)
        throw GisError("",
                       fillIn(translate("Projection", "the transformation to WGS 84 cannot be copied: %1"),
                              {lastGdalError(translate("Projection", "no reason given"))}),
                       CPLE_NotSupported);
}

std::size_t Wgs84Projector::ProjectInPlace(double* x, double* y, std::size_t n, int* ok)
{
    // An empty batch returns at once, without calling Transform.
    if (n == 0)
        return 0;
    std::size_t failed = 0;
    {
        GdalMessageCapture capture;
        // Resets GDAL's last error so that errors from earlier calls do not show up as the reason
        // for this batch.
        CPLErrorReset();
        m_transformation->Transform(static_cast<int>(n), x, y, nullptr, ok);
        for (std::size_t i = 0; i < n; ++i) {
            if (!ok[i]) {
                ++failed;
                // Only the first failure since construction or clearFailure is recorded; later
                // ones are only counted.
                if (m_firstFailure.empty()) {
                    m_firstFailure = capture.messages().empty()
                                         ? translate("Projection", "the point cannot be transformed to WGS 84")
                                         : capture.messages().front().text;
                    m_firstFailureNumber =
                        capture.messages().empty() ? CPLE_AppDefined : capture.messages().front().number;
                }
            }
        }
    }
    // Only points that Transform accepted are checked against the globe, x against 180 and y
    // against 90.
    for (std::size_t i = 0; i < n; ++i) {
        if (!ok[i])
            continue;
        // x is snapped before y is checked, so a point with x 180.000003 and y 95 has its x
        // changed and is still marked failed.
        if (!snapToGlobe(x[i], 180.0) || !snapToGlobe(y[i], 90.0)) {
            ok[i] = 0;
            ++failed;
            if (m_firstFailure.empty()) {
                m_firstFailure = translate("Projection", "the result lies outside latitude -90..90 or longitude "
                                                         "-180..180 (are the coordinate system and the data in the "
                                                         "same units?)");
                m_firstFailureNumber = CPLE_AppDefined;
            }
        }
    }
    // Counts both transformation failures and positions off the globe.
    return failed;
}

} // namespace fc2gpx
