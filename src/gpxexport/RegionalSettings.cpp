#include "RegionalSettings.h"

#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <cwchar>
#include <memory>
#include <type_traits>

#include <langinfo.h>
#include <locale.h>

#include "locale/UserLocale.h"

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

// The broken-down time of a calendar date, whole: weekday and day of the
// year as well, which date forms with %a, %j or %U need. The proleptic
// Gregorian calendar, as GDAL holds dates (years 1 to 9999 and beyond);
// the day is counted from the first of its month, so even a day the month
// does not have gets the weekday it would fall on. The zone is that of UTC:
// the text never depends on the zone of the machine. False for a month or
// day that no calendar has.
bool calendarDate(int year, int month, int day, std::tm& tm)
{
    namespace chr = std::chrono;
    if (year < -32767 || year > 32767 || month < 1 || month > 12 || day < 1 || day > 31)
        return false;
    const chr::year y{year};
    const chr::sys_days date =
        chr::sys_days{y / chr::month{static_cast<unsigned>(month)} / 1} + chr::days{day - 1};
    tm = std::tm{};
    tm.tm_year = year - 1900;
    tm.tm_mon = month - 1;
    tm.tm_mday = day;
    tm.tm_wday = static_cast<int>(chr::weekday{date}.c_encoding());
    tm.tm_yday = static_cast<int>((date - chr::sys_days{y / chr::January / 1}).count());
    tm.tm_zone = "GMT";
    return true;
}

void appendUtf8(std::string& out, wchar_t wc)
{
    auto cp = static_cast<std::uint32_t>(wc);
    if (cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF))
        cp = 0xFFFD;
    if (cp < 0x80) {
        out += static_cast<char>(cp);
    } else if (cp < 0x800) {
        out += static_cast<char>(0xC0 | (cp >> 6));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else if (cp < 0x10000) {
        out += static_cast<char>(0xE0 | (cp >> 12));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (cp >> 18));
        out += static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    }
}

// A locale object of newlocale(), freed with it.
struct LocaleDeleter {
    void operator()(locale_t locale) const noexcept { freelocale(locale); }
};
using UniqueLocale = std::unique_ptr<std::remove_pointer_t<locale_t>, LocaleDeleter>;

class PosixRegionalSettings : public NeutralRegionalSettings {
public:
    PosixRegionalSettings(UniqueLocale numeric, UniqueLocale time)
        : m_numericLocale(std::move(numeric)), m_timeLocale(std::move(time)),
          m_numeric(m_numericLocale.get()), m_time(m_timeLocale.get())
    {
    }

    std::string decimalSeparator() const override
    {
        if (!m_numeric)
            return ".";
        const char* radix = nl_langinfo_l(RADIXCHAR, m_numeric);
        return radix && *radix ? radix : ".";
    }
    std::string shortDate(int year, int month, int day) const override
    {
        std::tm tm;
        std::string text;
        if (m_time && calendarDate(year, month, day, tm))
            text = format(L"%x", tm);
        return text.empty() ? NeutralRegionalSettings::shortDate(year, month, day) : text;
    }
    std::string timeOfDay(int hour, int minute, int second) const override
    {
        std::tm tm;
        calendarDate(1970, 1, 1, tm);
        tm.tm_hour = hour;
        tm.tm_min = minute;
        tm.tm_sec = second;
        const std::string text = m_time ? format(L"%X", tm) : std::string();
        return text.empty() ? NeutralRegionalSettings::timeOfDay(hour, minute, second) : text;
    }

private:
    // The locale's form of a date or time, in UTF-8 whatever the locale's
    // character set: the wide form holds the locale's names as characters.
    std::string format(const wchar_t* conversion, const std::tm& tm) const
    {
        std::wstring buf(128, L'\0');
        std::size_t n = 0;
        while ((n = wcsftime_l(buf.data(), buf.size(), conversion, &tm, m_time)) == 0 && buf.size() < 8192)
            buf.resize(buf.size() * 4);
        std::string out;
        for (std::size_t i = 0; i < n; ++i)
            appendUtf8(out, buf[i]);
        return out;
    }

    UniqueLocale m_numericLocale;
    UniqueLocale m_timeLocale;
    locale_t m_numeric; // null: the neutral form
    locale_t m_time;
};

UniqueLocale openLocale(int mask, const std::string& name)
{
    if (isNeutralLocaleName(name))
        return nullptr;
    return UniqueLocale(newlocale(mask, name.c_str(), nullptr));
}

} // namespace

std::unique_ptr<RegionalSettings> regionalSettingsFromEnvironment()
{
    const UserLocale locale = userLocaleFromEnvironment();
    UniqueLocale numeric = openLocale(LC_NUMERIC_MASK, locale.numeric);
    UniqueLocale time = openLocale(LC_TIME_MASK, locale.time);
    if (!numeric && !time)
        return std::make_unique<NeutralRegionalSettings>();
    return std::make_unique<PosixRegionalSettings>(std::move(numeric), std::move(time));
}

} // namespace fc2gpx
