#include <gtest/gtest.h>

#include <algorithm>
#include <ctime>
#include <optional>
#include <string_view>

#include <langinfo.h>
#include <locale.h>

#include "gpxexport/RegionalSettings.h"
#include "support/CliRunner.h"
#include "support/Fixtures.h"
#include "support/Locales.h"

namespace fc2gpx {
namespace {

// A locale whose forms show the day of the year, the week numbers of every
// kind and the weekday as a name and as a number.
const char* const kWeeksLocale = R"(LC_CTYPE
copy "POSIX"
END LC_CTYPE
LC_TIME
abday "Su";"Mo";"Tu";"We";"Th";"Fr";"Sa"
day "Sunday";"Monday";"Tuesday";"Wednesday";"Thursday";"Friday";"Saturday"
abmon "Jan";"Feb";"Mar";"Apr";"May";"Jun";"Jul";"Aug";"Sep";"Oct";"Nov";"Dec"
mon "January";"February";"March";"April";"May";"June";"July";"August";"September";"October";"November";"December"
d_t_fmt "%F %T"
d_fmt "%A %a %u %w %j %U %W %V %G %g %b %B %C %y %Y %e"
t_fmt "%I:%M:%S %p %k %l %R %T %a %j %Z"
am_pm "AM";"PM"
t_fmt_ampm "%I:%M:%S %p"
END LC_TIME
LC_COLLATE
copy "POSIX"
END LC_COLLATE
LC_NUMERIC
copy "POSIX"
END LC_NUMERIC
LC_MONETARY
copy "POSIX"
END LC_MONETARY
LC_MESSAGES
copy "POSIX"
END LC_MESSAGES
LC_PAPER
copy "en_US"
END LC_PAPER
LC_NAME
copy "en_US"
END LC_NAME
LC_ADDRESS
copy "en_US"
END LC_ADDRESS
LC_TELEPHONE
copy "en_US"
END LC_TELEPHONE
LC_MEASUREMENT
copy "en_US"
END LC_MEASUREMENT
LC_IDENTIFICATION
copy "en_US"
END LC_IDENTIFICATION
)";

struct LocaleCase {
    const char* name;
    const char* charset;
    // What the text must follow: the locale's own forms, or fixed ones.
    const char* dateForm = nullptr;
    const char* timeForm = nullptr;
};

const LocaleCase kLocales[] = {
    {"is_IS.ISO-8859-1", "ISO-8859-1"},  // %a %e.%b %Y, names beyond ASCII
    {"is_IS.UTF-8", "UTF-8"},            // the same in UTF-8
    {"ar_SA.ISO-8859-6", "ISO-8859-6"},  // %A %e %B %Y in an 8-bit set beyond ISO-8859-1
    {"weeks.UTF-8", "UTF-8"},            // %j, %U, %W, %V, %G; a 12-hour clock
    {"C", "ANSI_X3.4-1968", "%04Y-%m-%d", "%H:%M:%S"}, // ISO dates, not the C library's 05/07/24
};

struct Day {
    int year, month, day;
};

const Day kDays[] = {
    {1, 1, 1},      {1, 5, 7},      {1600, 2, 29},  {1899, 12, 31}, {1900, 3, 1},   {1969, 12, 31},
    {1970, 1, 1},   {2000, 2, 29},  {2024, 5, 7},   {2024, 5, 8},   {2024, 5, 9},   {2024, 12, 30},
    {2038, 1, 19},  {2038, 1, 20},  {2100, 3, 1},   {2400, 12, 31}, {9999, 12, 31},
};

// The C library's own text for a date and time, from a broken-down time
// that timegm has completed, converted from the locale's character set.
std::string libcText(const LocaleCase& lc, const Day& d, int hour, int minute, int second, bool time)
{
    locale_t loc = newlocale(LC_ALL_MASK, lc.name, nullptr);
    if (!loc)
        throw std::runtime_error(std::string("no locale ") + lc.name);
    std::tm tm{};
    tm.tm_year = d.year - 1900;
    tm.tm_mon = d.month - 1;
    tm.tm_mday = d.day;
    tm.tm_hour = hour;
    tm.tm_min = minute;
    tm.tm_sec = second;
    timegm(&tm);
    const char* form = time ? (lc.timeForm ? lc.timeForm : nl_langinfo_l(T_FMT, loc))
                            : (lc.dateForm ? lc.dateForm : nl_langinfo_l(D_FMT, loc));
    char buf[512];
    const std::size_t n = strftime_l(buf, sizeof buf, form, &tm, loc);
    freelocale(loc);
    return test::toUtf8(std::string(buf, n), lc.charset);
}

const test::LocaleSource kSources[] = {
    {"is_IS.ISO-8859-1", "is_IS", "ISO-8859-1"},
    {"is_IS.UTF-8", "is_IS", "UTF-8"},
    {"ar_SA.ISO-8859-6", "ar_SA", "ISO-8859-6"},
    {"weeks.UTF-8", kWeeksLocale, "UTF-8"},
};

class RegionalSettingsTest : public ::testing::Test {
protected:
    // Makes the named locales, for this test only.
    void useLocales(std::initializer_list<std::string_view> names)
    {
        std::vector<test::LocaleSource> sources;
        for (const auto& s : kSources)
            if (std::find(names.begin(), names.end(), s.name) != names.end())
                sources.push_back(s);
        ASSERT_EQ(sources.size(), names.size());
        m_locales.emplace(sources);
    }

    // The settings the program takes from an environment naming the locale.
    static std::unique_ptr<RegionalSettings> settingsOf(const char* locale)
    {
        test::ScopedEnv all("LC_ALL", locale);
        return regionalSettingsFromEnvironment();
    }

    std::optional<test::CompiledLocales> m_locales;
};

TEST_F(RegionalSettingsTest, DatesAndTimesAreTheLocalesWholeCalendarForms)
{
    useLocales({"is_IS.ISO-8859-1", "is_IS.UTF-8", "ar_SA.ISO-8859-6", "weeks.UTF-8"});
    for (const auto& lc : kLocales) {
        const auto settings = settingsOf(lc.name);
        for (const Day& d : kDays) {
            EXPECT_EQ(settings->shortDate(d.year, d.month, d.day), libcText(lc, d, 0, 0, 0, false))
                << lc.name << " " << d.year << "-" << d.month << "-" << d.day;
        }
        for (const auto& [h, mi, s] : {std::tuple{0, 0, 0}, {9, 5, 7}, {12, 0, 0}, {13, 4, 5}, {23, 59, 59}}) {
            EXPECT_EQ(settings->timeOfDay(h, mi, s), libcText(lc, {1970, 1, 1}, h, mi, s, true))
                << lc.name << " " << h << ":" << mi << ":" << s;
        }
    }
}

TEST_F(RegionalSettingsTest, WeekdaysAreThoseOfTheDate)
{
    useLocales({"is_IS.UTF-8", "weeks.UTF-8"});
    // The Icelandic short form of three days in a row, as the locale writes them.
    const auto settings = settingsOf("is_IS.UTF-8");
    EXPECT_EQ(settings->shortDate(2024, 5, 7), "þri  7.maí 2024");
    EXPECT_EQ(settings->shortDate(2024, 5, 8), "mið  8.maí 2024");
    EXPECT_EQ(settings->shortDate(2024, 5, 9), "fim  9.maí 2024");
    EXPECT_EQ(settingsOf("weeks.UTF-8")->shortDate(2024, 12, 30),
              "Monday Mo 1 1 365 52 53 01 2025 25 Dec December 20 24 2024 30");
}

TEST_F(RegionalSettingsTest, ImpossibleDatesKeepTheirNumbers)
{
    useLocales({"is_IS.UTF-8"});
    const auto settings = settingsOf("is_IS.UTF-8");
    EXPECT_EQ(settings->shortDate(2024, 13, 1), "2024-13-01");
    EXPECT_EQ(settings->shortDate(2024, 5, 0), "2024-05-00");
    // A day the month lacks is shown as stored, on the weekday it would be.
    EXPECT_EQ(settings->shortDate(2023, 2, 30), "fim 30.feb 2023");
}

// Date names in a GPX file, from a locale whose character set is not UTF-8:
// characters, not the locale's bytes.
TEST_F(RegionalSettingsTest, DateNamesOfEightBitLocalesAreCharactersInTheFile)
{
    useLocales({"is_IS.ISO-8859-1", "ar_SA.ISO-8859-6"});
    test::TempDir dir;
    const std::string data = dir / "days.gpkg";
    test::createDataset("GPKG", data,
                        {{"days",
                          wkbPoint,
                          "EPSG:4326",
                          {{"day", OFTDate}, {"stamp", OFTDateTime}},
                          {{"POINT (9 45)", {"2024/05/07", "2024/05/08 13:04:05"}}}}});
    struct Case {
        const char* locale;
        const char* field;
        std::string name;
    };
    const Case cases[] = {
        {"is_IS.ISO-8859-1", "day", "\xFEri  7.ma\xED 2024"},
        {"is_IS.ISO-8859-1", "stamp", "mi\xF0  8.ma\xED 2024 13:04:05"},
        {"ar_SA.ISO-8859-6", "day",
         "&#1575;&#1604;&#1579;&#1604;&#1575;&#1579;&#1575;&#1569;  7 &#1605;&#1575;&#1610;&#1608; 2024"},
    };
    for (const auto& c : cases) {
        test::ScopedEnv all("LC_ALL", c.locale);
        const std::string out = dir / "gpx.gpx";
        const auto run = test::runCli({"-o", out, data + "#" + c.field});
        ASSERT_EQ(run.status, 0) << run.err;
        EXPECT_EQ(test::gpxSchemaErrors(out), "");
        const std::string gpx = test::readFile(out);
        EXPECT_NE(gpx.find("<wpt lat='45' lon='9' >\r\n<name>" + c.name + "</name>\r\n"), std::string::npos)
            << c.locale << " " << c.field << "\n"
            << gpx;
    }
}

} // namespace
} // namespace fc2gpx
