#pragma once
// How the core speaks to the user. The window shows each message in a
// message box; the command line prints it. The core itself never prints.

#include <cstdint>
#include <string>

namespace fc2gpx {

enum class MessageKind {
    Info,    // "Conversion completed" and the like
    Warning, // something was left out, the file was still written
    Error,   // the command could not do its work
};

// Work done so far. Features are counted once per pass a feature class
// takes part in, so featuresDone reaches featuresTotal at the end.
struct Progress {
    std::size_t classesDone = 0;
    std::size_t classesTotal = 0; // one per pass a feature class takes part in
    std::int64_t featuresDone = 0;
    std::int64_t featuresTotal = -1; // -1 when a format cannot tell cheaply
    std::int64_t verticesDone = 0;
};

class Reporter {
public:
    virtual ~Reporter() = default;
    // Text with CR LF line breaks, exactly as the user is to read it.
    virtual void message(MessageKind kind, const std::string& text) = 0;
    // A message about one feature class, named by its catalog path. The
    // window shows the text alone; the command line puts the path before it.
    virtual void classMessage(const std::string& catalogPath, MessageKind kind, const std::string& text)
    {
        (void)catalogPath;
        message(kind, text);
    }
    // Called during long work, after every thousand features or so and at
    // least every 65,536 vertices; returning false cancels it.
    virtual bool progress(const Progress&) { return true; }
    // Asked when the file holds more waypoints, routes or tracks than the
    // receiver keeps, before it takes the place of an earlier one; `excess`
    // says each count beside its limit, a line each. True writes it anyway.
    virtual bool writeBeyondLimits(const std::string& excess)
    {
        (void)excess;
        return false;
    }
};

} // namespace fc2gpx
