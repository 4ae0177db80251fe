#include "GisRuntime.h"

#include <mutex>

#include <cpl_error.h>
#include <gdal.h>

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

namespace {
// Bounded so that a feature class with a broken record per feature cannot
// make a run's memory grow without limit.
constexpr std::size_t kMaxKeptMessages = 1000;
}

GdalMessageCapture::GdalMessageCapture()
{
    CPLPushErrorHandlerEx(
        [](CPLErr errClass, CPLErrorNum number, const char* text) {
            auto* self = static_cast<GdalMessageCapture*>(CPLGetErrorHandlerUserData());
            if (errClass == CE_None || errClass == CE_Debug || !self)
                return;
            if (self->m_messages.size() >= kMaxKeptMessages) {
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
    if (more > 0)
        out += "\r\n(" + std::to_string(more) + " more messages)";
    return out;
}

std::string lastGdalError(const std::string& fallback)
{
    const char* msg = CPLGetLastErrorMsg();
    if (msg && *msg)
        return conciseGdalMessage(msg);
    return fallback;
}

std::string conciseGdalMessage(const std::string& text)
{
    constexpr std::size_t kLongest = 300;
    std::string out = text;
    const std::string success = ": Success.";
    if (out.size() >= success.size() && out.compare(out.size() - success.size(), success.size(), success) == 0)
        out.erase(out.size() - success.size());
    if (out.size() > kLongest) {
        const auto failed = out.rfind(") failed: ");
        if (failed != std::string::npos)
            out = "a query of the database failed: " + out.substr(failed + 10);
    }
    if (out.size() > kLongest)
        out = out.substr(0, kLongest) + "...";
    return out;
}

} // namespace fc2gpx
