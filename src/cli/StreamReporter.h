#pragma once
// The Reporter of fc2gpx-cli: messages on standard error, errors after the
// program's name, a message about one feature class after its catalog
// path; progress on one line that is written over, when asked for (a
// terminal).

#include <chrono>
#include <iosfwd>
#include <string>

#include "gpxexport/Reporter.h"

namespace fc2gpx {

class StreamReporter : public Reporter {
public:
    StreamReporter(std::ostream& err, bool showProgress, bool writeBeyondLimits = false)
        : m_err(err), m_showProgress(showProgress), m_writeBeyondLimits(writeBeyondLimits)
    {
    }

    void message(MessageKind kind, const std::string& text) override;
    void classMessage(const std::string& catalogPath, MessageKind kind, const std::string& text) override;
    bool progress(const Progress& p) override;
    // The answer --ignore-limits gives.
    bool writeBeyondLimits(const std::string&) override { return m_writeBeyondLimits; }

    // Takes the progress line away, if one is shown.
    void clearProgress();

private:
    std::ostream& m_err;
    bool m_showProgress;
    bool m_writeBeyondLimits;
    bool m_progressShown = false;
    std::chrono::steady_clock::time_point m_last{};
};

} // namespace fc2gpx
