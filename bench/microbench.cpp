// Micro-benchmarks of the hot paths: coordinate text, name text encoding,
// projecting a part.

#include <benchmark/benchmark.h>

#include <cmath>
#include <string>
#include <vector>

#include "gislayer/GisRuntime.h"
#include "gislayer/Projection.h"
#include "gpxexport/GpxText.h"

using namespace fc2gpx;

namespace {

// Builds a fixed, repeatable spread of values in [-180, 180). Each index times a small step plus
// an offset is wrapped by fmod into [0, 360), then shifted down by 180; for example, i = 0 gives
// 0.123456789 - 180 = -179.876543211.
std::vector<double> coordinates(std::size_t n)
{
    std::vector<double> v(n);
    for (std::size_t i = 0; i < n; ++i)
        v[i] = std::fmod(static_cast<double>(i) * 0.0137911 + 0.123456789, 360.0) - 180.0;
    return v;
}

void CoordinateText(benchmark::State& state)
{
    const auto values = coordinates(4096);
    // The buffer is sized to kMaxCoordinateText and never terminated here, because the result is
    // only passed to DoNotOptimize and never read as a C string.
    char buf[kMaxCoordinateText];
    for (auto _ : state) {
        for (double v : values) {
            benchmark::DoNotOptimize(formatCoordinate(v, buf));
            // ClobberMemory after each call makes the compiler treat the written buffer as
            // observed, so no formatting call can be dropped or merged with the next.
            benchmark::ClobberMemory();
        }
    }
    // Each iteration formats all 4096 values, so items are iterations times 4096 and the reported
    // rate is coordinates per second.
    state.SetItemsProcessed(static_cast<std::int64_t>(state.iterations() * values.size()));
}
BENCHMARK(CoordinateText);

void NameEncoding(benchmark::State& state)
{
    const std::string ascii = "Via Roma 12, Torino";
    const std::string mixed = "Caf\xC3\xA9 Z\xC3\xBCrich & \xE6\x9D\xB1\xE4\xBA\xAC <Mitte>";
    // Argument 0 picks the all-ASCII name and 1 the one with multi-byte UTF-8 and the XML-special
    // characters '&', '<' and '>', which go down the encoder's slower paths.
    const std::string& name = state.range(0) == 0 ? ascii : mixed;
    std::string out;
    for (auto _ : state) {
        // Clearing rather than re-creating the string means each iteration encodes into an empty
        // output.
        out.clear();
        appendXmlLatin1(out, name);
        benchmark::DoNotOptimize(out.data());
    }
    // The byte rate counts input bytes, not the longer escaped output.
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * name.size()));
}
BENCHMARK(NameEncoding)->Arg(0)->Arg(1)->ArgName("non_ascii");

void ProjectPart(benchmark::State& state)
{
    // The runtime is initialised before any spatial reference is built from an EPSG code.
    InitializeGisRuntime();
    OGRSpatialReference utm;
    utm.importFromEPSG(32632);
    Wgs84Projector projector(utm);
    const std::size_t n = 1000;
    std::vector<double> x(n), y(n), xs(n), ys(n);
    std::vector<int> ok(n);
    for (std::size_t i = 0; i < n; ++i) {
        // 1000 points on a diagonal starting at (500000, 5000000), 37.5 and 12.25 units apart.
        xs[i] = 500000 + static_cast<double>(i) * 37.5;
        ys[i] = 5000000 + static_cast<double>(i) * 12.25;
    }
    for (auto _ : state) {
        // ProjectInPlace overwrites x and y, so each iteration starts from the untouched copies.
        // Without this, later runs would re-project values that are already projected. The copy is
        // timed along with the projection.
        x = xs;
        y = ys;
        projector.ProjectInPlace(x.data(), y.data(), n, ok.data());
        benchmark::DoNotOptimize(x.data());
    }
    state.SetItemsProcessed(static_cast<std::int64_t>(state.iterations() * n));
}
BENCHMARK(ProjectPart);

} // namespace

BENCHMARK_MAIN();
