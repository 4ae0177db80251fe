// Writes the huge line feature class of the window tests for the tests that
// run the real program: fc2gpx-test-huge-lines PATH.gpkg FEATURES VERTICES
// [ZIGZAG], ZIGZAG the metres across of zigzags (default: straight lines).

#include <exception>
#include <iostream>
#include <string>

#include "gislayer/GisRuntime.h"
#include "support/Fixtures.h"

int main(int argc, char** argv)
{
    if (argc != 4 && argc != 5) {
        std::cerr << "usage: fc2gpx-test-huge-lines PATH.gpkg FEATURES VERTICES [ZIGZAG]\n";
        return 2;
    }
    try {
        fc2gpx::InitializeGisRuntime();
        fc2gpx::test::makeHugeLines(argv[1], std::stoi(argv[2]), std::stoi(argv[3]), argc == 5 ? std::stod(argv[4]) : 0);
    } catch (const std::exception& e) {
        std::cerr << "fc2gpx-test-huge-lines: " << e.what() << '\n';
        return 1;
    }
    return 0;
}
