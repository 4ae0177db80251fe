#pragma once

#include <string>
#include <vector>

#include "gpxexport/RegionalSettings.h"
#include "gpxexport/Reporter.h"

namespace fc2gpx::test {

// Keeps every message; can cancel after a number of progress calls.
class RecordingReporter : public Reporter {
public:
    void message(MessageKind kind, const std::string& text) override { messages.push_back({kind, text}); }
    bool progress(const Progress& p) override
    {
        last = p;
        ++progressCalls;
        return cancelAfter < 0 || progressCalls <= cancelAfter;
    }
    bool writeBeyondLimits(const std::string& excess) override
    {
        beyondLimits.push_back(excess);
        return writeAnyway;
    }
    std::vector<std::string> texts() const
    {
        std::vector<std::string> out;
        for (const auto& m : messages)
            out.push_back(m.text);
        return out;
    }

    struct Entry {
        MessageKind kind;
        std::string text;
    };
    std::vector<Entry> messages;
    Progress last;
    int progressCalls = 0;
    int cancelAfter = -1;
    std::vector<std::string> beyondLimits; // what each question about the receiver's limits said
    bool writeAnyway = false;
};

// A decimal comma and day-first dates, as in much of Europe.
class CommaRegionalSettings : public RegionalSettings {
public:
    std::string decimalSeparator() const override { return ","; }
    std::string shortDate(int y, int m, int d) const override
    {
        char buf[32];
        std::snprintf(buf, sizeof buf, "%02d.%02d.%04d", d, m, y);
        return buf;
    }
    std::string timeOfDay(int h, int mi, int s) const override
    {
        char buf[32];
        std::snprintf(buf, sizeof buf, "%02d:%02d:%02d", h, mi, s);
        return buf;
    }
};

} // namespace fc2gpx::test
