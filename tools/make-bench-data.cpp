// Writes the benchmark data: deterministic (a fixed-seed generator of our
// own, so every machine gets the same bytes), in UTM zone 32N.
//
//   lines      2,000 polylines of 1,000 vertices, as lines.shp and lines.gpkg
//   points     200,000 points with a string name, points.shp
//   polygons   5,000 polygons with a hole, 1 million vertices, polygons.shp
//   lines-big  20,000 polylines of 1,000 vertices, lines-big.shp
//   pieces     a trail network in 1 million pieces of 4 vertices, 1,000
//              trails of 1,000 pieces each, the pieces of the trails
//              interleaved, named by their trail, pieces.shp
//   shapes that split unevenly when simplified, one feature each:
//     stair     a 200,000-vertex stair-step line (a polygonised raster edge)
//     sawtooth  a 200,000-vertex sawtooth line
//     walk      a 200,000-vertex random line, to compare the two with
//     noisy-one a 5 million-vertex noisy line (a day's GPS log)
//     noisy-many the same vertices as 5,000 lines of 1,000
//     ring      a 10 million-vertex zigzag ring (a polygon)
//     spiral    a 1 million-vertex spiral line (a search flown outward from
//               its centre), 7,958 turns 3.1 m apart
//     spiral-4m the same spiral flown on to 4 million vertices, 31,831 turns
//     laps      2,000 laps of a 400 m running track in one line, every lap
//               the same 1,000 vertices (a circuit copied lap after lap)
//     laps-many the same vertices as 2,000 lines of a lap each
//   many layers in one container, 1,000 small layers each (alternately 10
//   points and 5 polylines of 20 vertices), named layer0000 ... layer0999:
//     layers.gpkg  a GeoPackage
//     layers.gdb   a File Geodatabase
//
// --tiny divides every count by 100, for a quick check that all runs;
// --lines-only writes lines.shp alone.

#include <cmath>
#include <cstdio>
#include <cstdint>
#include <cstring>
#include <filesystem>
#include <iostream>
#include <string>
#include <utility>

#include <gdal_priv.h>
#include <ogrsf_frmts.h>

#include "datagen/Random.h"
#include "gislayer/GdalHandles.h"
#include "gislayer/GisRuntime.h"

using namespace fc2gpx;

namespace {

struct Output {
    UniqueDataset dataset;
    OGRLayer* layer = nullptr;
};

Output create(const std::string& driverName, const std::string& path, const char* layerName, OGRwkbGeometryType type)
{
    GDALDriver* driver = GetGDALDriverManager()->GetDriverByName(driverName.c_str());
    std::filesystem::remove(path);
    Output out;
    out.dataset.reset(driver->Create(path.c_str(), 0, 0, 0, GDT_Unknown, nullptr));
    if (!out.dataset)
        throw std::runtime_error("cannot create " + path);
    OGRSpatialReference utm;
    utm.importFromEPSG(32632);
    out.layer = out.dataset->CreateLayer(layerName, &utm, type, nullptr);
    OGRFieldDefn name("NAME", OFTString);
    name.SetWidth(32);
    out.layer->CreateField(&name);
    OGRFieldDefn id("ID", OFTInteger);
    out.layer->CreateField(&id);
    out.dataset->StartTransaction();
    return out;
}

void add(Output& out, long id, OGRGeometry* geometry)
{
    UniqueFeature f(OGRFeature::CreateFeature(out.layer->GetLayerDefn()));
    f->SetField(0, ("feature " + std::to_string(id)).c_str());
    f->SetField(1, static_cast<int>(id));
    f->SetGeometryDirectly(geometry);
    if (out.layer->CreateFeature(f.get()) != OGRERR_NONE)
        throw std::runtime_error("cannot write a feature");
}

void finish(Output& out) { out.dataset->CommitTransaction(); }

// A random walk of 50 m steps from a random start inside the zone.
OGRLineString* walk(Random& rnd, int vertices)
{
    auto* line = new OGRLineString();
    line->setNumPoints(vertices);
    double x = 300000 + rnd.uniform() * 400000, y = 4500000 + rnd.uniform() * 1000000;
    double heading = rnd.uniform() * 2 * M_PI;
    for (int i = 0; i < vertices; ++i) {
        line->setPoint(i, x, y);
        heading += (rnd.uniform() - 0.5) * 0.8;
        x += 50 * std::cos(heading);
        y += 50 * std::sin(heading);
    }
    return line;
}

void lines(const std::string& driver, const std::string& path, long count, int vertices)
{
    Random rnd(42);
    Output out = create(driver, path, "lines", wkbLineString);
    for (long i = 0; i < count; ++i)
        add(out, i, walk(rnd, vertices));
    finish(out);
}

void pieces(const std::string& path, long count, long trails)
{
    Random rnd(23);
    Output out = create("ESRI Shapefile", path, "pieces", wkbLineString);
    for (long i = 0; i < count; ++i) {
        UniqueFeature f(OGRFeature::CreateFeature(out.layer->GetLayerDefn()));
        f->SetField(0, ("trail " + std::to_string(i % trails)).c_str());
        f->SetField(1, static_cast<int>(i));
        f->SetGeometryDirectly(walk(rnd, 4));
        if (out.layer->CreateFeature(f.get()) != OGRERR_NONE)
            throw std::runtime_error("cannot write a feature");
    }
    finish(out);
}

void points(const std::string& path, long count)
{
    Random rnd(7);
    Output out = create("ESRI Shapefile", path, "points", wkbPoint);
    for (long i = 0; i < count; ++i)
        add(out, i, new OGRPoint(300000 + rnd.uniform() * 400000, 4500000 + rnd.uniform() * 1000000));
    finish(out);
}

OGRLinearRing* ring(Random& rnd, double cx, double cy, double radius, int vertices, bool clockwise)
{
    auto* r = new OGRLinearRing();
    r->setNumPoints(vertices);
    for (int i = 0; i < vertices - 1; ++i) {
        const double a = (clockwise ? -1 : 1) * 2 * M_PI * i / (vertices - 1);
        const double d = radius * (0.8 + 0.2 * rnd.uniform());
        r->setPoint(i, cx + d * std::cos(a), cy + d * std::sin(a));
    }
    r->setPoint(vertices - 1, r->getX(0), r->getY(0));
    return r;
}

void polygons(const std::string& path, long count)
{
    Random rnd(99);
    Output out = create("ESRI Shapefile", path, "polygons", wkbPolygon);
    for (long i = 0; i < count; ++i) {
        const double cx = 300000 + rnd.uniform() * 400000, cy = 4500000 + rnd.uniform() * 1000000;
        auto* polygon = new OGRPolygon();
        polygon->addRingDirectly(ring(rnd, cx, cy, 2000, 150, true));
        polygon->addRingDirectly(ring(rnd, cx, cy, 500, 50, false));
        add(out, i, polygon);
    }
    finish(out);
}

// Lines of the given vertex pattern (vertex i of the whole run of them),
// `each` vertices to a feature, east-north-east from a point in the zone.
template<class Vertex>
void patternLines(const std::string& path, const char* name, long features, long each, Vertex vertex)
{
    Output out = create("ESRI Shapefile", path, name, wkbLineString);
    for (long f = 0; f < features; ++f) {
        auto* line = new OGRLineString();
        line->setNumPoints(static_cast<int>(each));
        for (long i = 0; i < each; ++i) {
            const auto [x, y] = vertex(f * each + i);
            line->setPoint(static_cast<int>(i), 400000 + x, 5000000 + y);
        }
        add(out, f, line);
    }
    finish(out);
}

template<class Vertex>
void oneLine(const std::string& path, const char* name, long vertices, Vertex vertex)
{
    patternLines(path, name, 1, vertices, vertex);
}

// A line drifting east with GPS-like noise: one feature of `vertices`, or
// the same vertices cut into `features` features.
void noisy(const std::string& path, long vertices, long features)
{
    Random rnd(3);
    // Walked from the point the lines start at, and given relative to it.
    double x = 400000, y = 5000000, heading = 0;
    patternLines(path, "noisy", features, vertices / features, [&](long) {
        heading += (rnd.uniform() - 0.5) * 0.3;
        x += 2 + std::cos(heading) + (rnd.uniform() - 0.5) * 3;
        y += std::sin(heading) + (rnd.uniform() - 0.5) * 3;
        return std::pair(x - 400000, y - 5000000);
    });
}

// The point `s` metres round a 400 m running track from the start of its
// back straight: straights of 84.39 m, bends of 36.8 m radius.
std::pair<double, double> aroundTrack(double s)
{
    const double straight = 84.39, radius = (400 - 2 * straight) / (2 * M_PI), bend = M_PI * radius;
    if (s < straight)
        return {s, -radius};
    if ((s -= straight) < bend)
        return {straight + radius * std::sin(s / radius), -radius * std::cos(s / radius)};
    if ((s -= bend) < straight)
        return {straight - s, radius};
    s -= straight;
    return {-radius * std::sin(s / radius), radius * std::cos(s / radius)};
}

// A ring of `vertices` around a circle of 20 km, every other vertex 5 m inside.
void zigzagRing(const std::string& path, long vertices)
{
    Output out = create("ESRI Shapefile", path, "ring", wkbPolygon);
    auto* r = new OGRLinearRing();
    r->setNumPoints(static_cast<int>(vertices));
    for (long i = 0; i + 1 < vertices; ++i) {
        const double a = -2 * M_PI * static_cast<double>(i) / static_cast<double>(vertices - 1);
        const double radius = 20000 - 5.0 * static_cast<double>(i % 2);
        r->setPoint(static_cast<int>(i), 500000 + radius * std::cos(a), 5000000 + radius * std::sin(a));
    }
    r->setPoint(static_cast<int>(vertices - 1), r->getX(0), r->getY(0));
    auto* polygon = new OGRPolygon();
    polygon->addRingDirectly(r);
    add(out, 0, polygon);
    finish(out);
}

// `count` small layers in one container: even ones of 10 points, odd ones
// of 5 polylines of 20 vertices, each with a name and an id.
void manyLayers(const std::string& driverName, const std::string& path, int count)
{
    GDALDriver* driver = GetGDALDriverManager()->GetDriverByName(driverName.c_str());
    std::filesystem::remove_all(path);
    UniqueDataset ds(driver->Create(path.c_str(), 0, 0, 0, GDT_Unknown, nullptr));
    if (!ds)
        throw std::runtime_error("cannot create " + path);
    OGRSpatialReference utm;
    utm.importFromEPSG(32632);
    Random rnd(5);
    ds->StartTransaction();
    for (int i = 0; i < count; ++i) {
        char name[32];
        std::snprintf(name, sizeof name, "layer%04d", i);
        const bool points = i % 2 == 0;
        Output out;
        out.layer = ds->CreateLayer(name, &utm, points ? wkbPoint : wkbLineString, nullptr);
        if (!out.layer)
            throw std::runtime_error("cannot create layer " + std::string(name) + " in " + path);
        OGRFieldDefn nameField("NAME", OFTString);
        nameField.SetWidth(32);
        OGRFieldDefn id("ID", OFTInteger);
        out.layer->CreateField(&nameField);
        out.layer->CreateField(&id);
        for (long f = 0; f < (points ? 10 : 5); ++f) {
            if (points)
                add(out, f, new OGRPoint(300000 + rnd.uniform() * 400000, 4500000 + rnd.uniform() * 1000000));
            else
                add(out, f, walk(rnd, 20));
        }
    }
    ds->CommitTransaction();
}

const char* const kUsage =
    "usage: fc2gpx-bench-data FOLDER [--tiny] [--lines-only]\n"
    "Writes the benchmark data into FOLDER, which is made if needed:\n"
    "lines.shp, lines.gpkg, points.shp, polygons.shp, lines-big.shp, and shapes\n"
    "that split unevenly when simplified: stair.shp, sawtooth.shp, walk.shp,\n"
    "noisy-one.shp, noisy-many.shp, ring.shp, spiral.shp, spiral-4m.shp,\n"
    "laps.shp, laps-many.shp;\n"
    "containers of 1,000 small layers: layers.gpkg, layers.gdb.\n"
    "  --tiny        every count divided by 100\n"
    "  --lines-only  lines.shp alone\n";

} // namespace

int main(int argc, char** argv)
{
    std::string dir;
    long scale = 1;
    bool linesOnly = false;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        if (arg == "--help" || arg == "-h") {
            std::cout << kUsage;
            return 0;
        }
        if (arg == "--tiny") {
            scale = 100;
        } else if (arg == "--lines-only") {
            linesOnly = true;
        } else if (arg.empty() || arg[0] == '-' || !dir.empty()) {
            std::cerr << "fc2gpx-bench-data: unexpected argument '" << arg << "'\n" << kUsage;
            return 2;
        } else {
            dir = arg;
        }
    }
    if (dir.empty()) {
        std::cerr << kUsage;
        return 2;
    }
    try {
        InitializeGisRuntime();
        std::filesystem::create_directories(dir);
        lines("ESRI Shapefile", dir + "/lines.shp", 2000 / scale, 1000);
        if (linesOnly)
            return 0;
        lines("GPKG", dir + "/lines.gpkg", 2000 / scale, 1000);
        points(dir + "/points.shp", 200000 / scale);
        polygons(dir + "/polygons.shp", 5000 / scale);
        lines("ESRI Shapefile", dir + "/lines-big.shp", 20000 / scale, 1000);
        pieces(dir + "/pieces.shp", 1000000 / scale, 1000 / (scale > 1 ? 10 : 1));
        const long shapeVertices = 200000 / scale;
        oneLine(dir + "/stair.shp", "stair", shapeVertices,
                [](long i) { return std::pair(0.5 * static_cast<double>((i + 1) / 2), 0.5 * static_cast<double>(i / 2)); });
        oneLine(dir + "/sawtooth.shp", "sawtooth", shapeVertices, [](long i) {
            return std::pair(0.5 * static_cast<double>(i), i % 2 ? 3.0 : 0.0);
        });
        Random rnd(11);
        double wx = 0, wy = 0, heading = 0;
        oneLine(dir + "/walk.shp", "walk", shapeVertices, [&](long) {
            const auto at = std::pair(wx, wy);
            heading += (rnd.uniform() - 0.5) * 0.8;
            wx += 5 * std::cos(heading);
            wy += 5 * std::sin(heading);
            return at;
        });
        noisy(dir + "/noisy-one.shp", 5000000 / scale, 1);
        noisy(dir + "/noisy-many.shp", 5000000 / scale, 5000 / scale);
        zigzagRing(dir + "/ring.shp", 10000000 / scale);
        const auto spiral = [](long i) {
            const double a = 0.05 * static_cast<double>(i);
            return std::pair(0.5 * a * std::cos(a), 0.5 * a * std::sin(a));
        };
        oneLine(dir + "/spiral.shp", "spiral", 1000000 / scale, spiral);
        oneLine(dir + "/spiral-4m.shp", "spiral", 4000000 / scale, spiral);
        const long laps = 2000 / scale, lap = 1000;
        const auto aroundLaps = [](long i) { return aroundTrack(0.4 * static_cast<double>(i % lap)); };
        oneLine(dir + "/laps.shp", "laps", laps * lap, aroundLaps);
        patternLines(dir + "/laps-many.shp", "laps", laps, lap, aroundLaps);
        manyLayers("GPKG", dir + "/layers.gpkg", static_cast<int>(1000 / scale));
        manyLayers("OpenFileGDB", dir + "/layers.gdb", static_cast<int>(1000 / scale));
    } catch (const std::exception& e) {
        std::cerr << "fc2gpx-bench-data: " << e.what() << '\n';
        return 1;
    }
    return 0;
}
