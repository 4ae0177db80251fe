#pragma once
// The user's regional settings for name texts: decimal separator and the
// short forms of dates and times. Coordinates never use them.

#include <memory>
#include <string>

namespace fc2gpx {

class RegionalSettings {
public:
    virtual ~RegionalSettings() = default;
    // UTF-8 text of the decimal separator.
    virtual std::string decimalSeparator() const = 0;
    // Short date and time of day, UTF-8.
    virtual std::string shortDate(int year, int month, int day) const = 0;
    virtual std::string timeOfDay(int hour, int minute, int second) const = 0;
};

// Full stop, ISO dates (2024-03-01) and 24-hour times (13:05:09): what
// the C and POSIX locales and the tests use.
class NeutralRegionalSettings : public RegionalSettings {
public:
    std::string decimalSeparator() const override { return "."; }
    std::string shortDate(int year, int month, int day) const override;
    std::string timeOfDay(int hour, int minute, int second) const override;
};

// Settings of the locale the environment names (LC_ALL, then LC_NUMERIC or
// LC_TIME, then LANG). Falls back to the neutral settings when the
// environment names the C locale or one this system does not have.
std::unique_ptr<RegionalSettings> regionalSettingsFromEnvironment();

} // namespace fc2gpx
