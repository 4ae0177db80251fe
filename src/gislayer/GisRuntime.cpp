#include "GisRuntime.h"

#include <algorithm>
#include <cstdio>
#include <iterator>
#include <mutex>
#include <string_view>

#include <cpl_error.h>
#include <gdal.h>

#include "locale/Translation.h"

namespace fc2gpx {

void InitializeGisRuntime()
{
    static std::once_flag once;
    std::call_once(once, [] {
        GDALAllRegister();
        // Nothing of GDAL reaches stderr unless a capture is active: the
        // core never prints, its callers decide what the user sees.
        CPLSetErrorHandler(CPLQuietErrorHandler);
    });
}

// Bounded by default so that a feature class with a broken record per
// feature cannot make a run's memory grow without limit.
GdalMessageCapture::GdalMessageCapture(std::size_t keep) : m_keep(keep)
{
    CPLPushErrorHandlerEx(
        [](CPLErr errClass, CPLErrorNum number, const char* text) {
            auto* self = static_cast<GdalMessageCapture*>(CPLGetErrorHandlerUserData());
            if (errClass == CE_None || errClass == CE_Debug || !self)
                return;
            if (self->m_messages.size() >= self->m_keep) {
                ++self->m_dropped;
                return;
            }
            self->m_messages.push_back({errClass >= CE_Failure, number, conciseGdalMessage(text ? text : "")});
        },
        this);
}

GdalMessageCapture::~GdalMessageCapture() { CPLPopErrorHandler(); }

std::string GdalMessageCapture::summary(std::size_t limit) const
{
    std::vector<std::string> texts;
    for (const auto& m : m_messages)
        texts.push_back(m.text);
    return messageSummary(texts, m_dropped, limit);
}

void passOn(const std::vector<GdalMessageCapture::Message>& messages)
{
    for (const auto& m : messages)
        CPLError(m.failure ? CE_Failure : CE_Warning, m.number, "%s", m.text.c_str());
}

std::string messageSummary(const std::vector<std::string>& texts, std::size_t more, std::size_t limit)
{
    std::string out;
    std::size_t shown = 0;
    for (const auto& text : texts) {
        if (shown == limit)
            break;
        if (!out.empty())
            out += "\r\n";
        out += text;
        ++shown;
    }
    more += texts.size() - shown;
    // lupdate reads the count of a plural text only as a plain name.
    if (const auto n = static_cast<std::int64_t>(more); n > 0)
        out += "\r\n" + (n == 1 ? translate("GisRuntime", "(1 more message)")
                                : translate("GisRuntime", "(%Ln more messages)", nullptr, n));
    return out;
}

std::string lastGdalError(const std::string& fallback)
{
    const char* msg = CPLGetLastErrorMsg();
    if (msg && *msg)
        return conciseGdalMessage(msg);
    return fallback;
}

namespace {

bool isDigit(char c) { return c >= '0' && c <= '9'; }

// The end of a reference to GDAL's own source at `at` ("./ogr/x.cpp, 443: "
// or "port/y.c: 12: "), which some of its messages start with; `at` itself
// when there is none.
std::size_t sourceReferenceEnd(const std::string& text, std::size_t at)
{
    const std::size_t separator = text.find_first_of(",: ", at);
    if (separator == std::string::npos || text[separator] == ' ')
        return at;
    const std::string_view file(text.data() + at, separator - at);
    static constexpr std::string_view kSources[] = {".c", ".cpp", ".cc", ".cxx", ".h", ".hpp"};
    const bool source = std::any_of(std::begin(kSources), std::end(kSources), [&](std::string_view ext) {
        return file.size() > ext.size() && file.substr(file.size() - ext.size()) == ext;
    });
    if (!source)
        return at;
    std::size_t i = separator + 1;
    while (i < text.size() && text[i] == ' ')
        ++i;
    const std::size_t digits = i;
    while (i < text.size() && isDigit(text[i]))
        ++i;
    if (i == digits || i == text.size() || text[i] != ':')
        return at;
    ++i;
    while (i < text.size() && text[i] == ' ')
        ++i;
    return i;
}

std::string withoutSourceReferences(const std::string& text)
{
    std::string out;
    for (std::size_t word = 0; word < text.size();) {
        if (text[word] == '(' || text[word] == '[') {
            out += text[word++];
            continue;
        }
        const std::size_t end = sourceReferenceEnd(text, word);
        if (end != word) {
            word = end;
            continue;
        }
        const std::size_t next = text.find(' ', word);
        const std::size_t stop = next == std::string::npos ? text.size() : next + 1;
        out.append(text, word, stop - word);
        word = stop;
    }
    return out;
}

// An amount of memory as people read it: "96 MB", "1.5 GB".
std::string memoryText(double bytes)
{
    static constexpr const char* kUnits[] = {"bytes", "kB", "MB", "GB", "TB", "PB", "EB"};
    std::size_t unit = 0;
    while (bytes >= 1000 && unit + 1 < std::size(kUnits)) {
        bytes /= 1000;
        ++unit;
    }
    char buf[32];
    std::snprintf(buf, sizeof buf, bytes < 10 && unit > 0 ? "%.1f %s" : "%.0f %s", bytes, kUnits[unit]);
    return buf;
}

// GDAL's words for an allocation that failed ("cannot allocate 96000000
// bytes", "cannot allocate 1000x96 bytes", "Multiplication overflow :
// 10 * 20"), in plain words; other text as it is.
std::string plainMemoryMessage(const std::string& text)
{
    const std::string cannot = "cannot allocate ";
    if (text.compare(0, cannot.size(), cannot) == 0) {
        double bytes = 1;
        std::size_t i = cannot.size();
        for (;;) {
            const std::size_t digits = i;
            double factor = 0;
            while (i < text.size() && isDigit(text[i]))
                factor = factor * 10 + (text[i++] - '0');
            if (i == digits)
                return text;
            bytes *= factor;
            if (i < text.size() && text[i] == 'x') {
                ++i;
                continue;
            }
            break;
        }
        if (text.compare(i, std::string::npos, " bytes") != 0)
            return text;
        return "not enough memory to read it (" + memoryText(bytes) + ")";
    }
    if (text.compare(0, 23, "Multiplication overflow") == 0)
        return "not enough memory to read it (more than can be addressed)";
    return text;
}

} // namespace

std::string conciseGdalMessage(const std::string& text)
{
    constexpr std::size_t kLongest = 300;
    // The place in GDAL's source that reported it means nothing to a user.
    std::string out = plainMemoryMessage(withoutSourceReferences(text));
    const std::string success = ": Success.";
    if (out.size() >= success.size() && out.compare(out.size() - success.size(), success.size(), success) == 0)
        out.erase(out.size() - success.size());
    if (out.size() > kLongest) {
        const auto failed = out.rfind(") failed: ");
        if (failed != std::string::npos)
            out = fillIn(translate("GisRuntime", "a query of the database failed: %1"), {out.substr(failed + 10)});
    }
    if (out.size() > kLongest)
        out = out.substr(0, kLongest) + "...";
    return out;
}

} // namespace fc2gpx
