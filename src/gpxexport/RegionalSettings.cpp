#include "RegionalSettings.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>

#include <langinfo.h>
#include <locale.h>

namespace fc2gpx {

std::string NeutralRegionalSettings::shortDate(int year, int month, int day) const
{
    char buf[32];
    std::snprintf(buf, sizeof buf, "%04d-%02d-%02d", year, month, day);
    return buf;
}

std::string NeutralRegionalSettings::timeOfDay(int hour, int minute, int second) const
{
    char buf[32];
    std::snprintf(buf, sizeof buf, "%02d:%02d:%02d", hour, minute, second);
    return buf;
}

namespace {

bool isNeutralLocaleName(const char* name)
{
    return !name || !*name || std::strcmp(name, "C") == 0 || std::strcmp(name, "POSIX") == 0 ||
           std::strncmp(name, "C.", 2) == 0;
}

class PosixRegionalSettings : public NeutralRegionalSettings {
public:
    PosixRegionalSettings(locale_t numeric, locale_t time) : m_numeric(numeric), m_time(time) {}
    ~PosixRegionalSettings() override
    {
        if (m_numeric)
            freelocale(m_numeric);
        if (m_time)
            freelocale(m_time);
    }
    PosixRegionalSettings(const PosixRegionalSettings&) = delete;
    PosixRegionalSettings& operator=(const PosixRegionalSettings&) = delete;

    std::string decimalSeparator() const override
    {
        if (!m_numeric)
            return ".";
        const char* radix = nl_langinfo_l(RADIXCHAR, m_numeric);
        return radix && *radix ? radix : ".";
    }
    std::string shortDate(int year, int month, int day) const override
    {
        return m_time ? format(D_FMT, year, month, day, 0, 0, 0) : NeutralRegionalSettings::shortDate(year, month, day);
    }
    std::string timeOfDay(int hour, int minute, int second) const override
    {
        return m_time ? format(T_FMT, 1970, 1, 1, hour, minute, second)
                      : NeutralRegionalSettings::timeOfDay(hour, minute, second);
    }

private:
    std::string format(nl_item item, int year, int month, int day, int hour, int minute, int second) const
    {
        std::tm tm{};
        tm.tm_year = year - 1900;
        tm.tm_mon = month - 1;
        tm.tm_mday = day;
        tm.tm_hour = hour;
        tm.tm_min = minute;
        tm.tm_sec = second;
        const char* fmt = nl_langinfo_l(item, m_time);
        char buf[128];
        const std::size_t n = strftime_l(buf, sizeof buf, fmt && *fmt ? fmt : "%x", &tm, m_time);
        return std::string(buf, n);
    }

    locale_t m_numeric;
    locale_t m_time;
};

// The locale name the environment gives for one category, as setlocale
// would choose it.
const char* environmentLocale(const char* category)
{
    for (const char* var : {"LC_ALL", category, "LANG"}) {
        const char* v = std::getenv(var);
        if (v && *v)
            return v;
    }
    return nullptr;
}

locale_t openLocale(int mask, const char* name)
{
    if (isNeutralLocaleName(name))
        return nullptr;
    return newlocale(mask, name, nullptr);
}

} // namespace

std::unique_ptr<RegionalSettings> regionalSettingsFromEnvironment()
{
    locale_t numeric = openLocale(LC_NUMERIC_MASK, environmentLocale("LC_NUMERIC"));
    locale_t time = openLocale(LC_TIME_MASK, environmentLocale("LC_TIME"));
    if (!numeric && !time)
        return std::make_unique<NeutralRegionalSettings>();
    return std::make_unique<PosixRegionalSettings>(numeric, time);
}

} // namespace fc2gpx
