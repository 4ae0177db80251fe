#pragma once
// Runs fc2gpx-cli in the test process, with its streams kept for reading.

#include <sstream>
#include <string>
#include <vector>

#include "CliApp.h"

namespace fc2gpx::test {

struct CliRun {
    int status = -1;
    std::string out;
    std::string err;
};

inline CliRun runCli(std::vector<std::string> args)
{
    args.insert(args.begin(), "fc2gpx-cli");
    std::vector<const char*> argv;
    for (const auto& a : args)
        argv.push_back(a.c_str());
    std::ostringstream out, err;
    CliApp app(out, err);
    CliRun r;
    r.status = app.exec(static_cast<int>(argv.size()), argv.data());
    r.out = out.str();
    r.err = err.str();
    return r;
}

} // namespace fc2gpx::test
