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
            self->m_messages.push_back({errClass >= CE_Failure, number, text ? text : ""});
        },
        this);
}

GdalMessageCapture::~GdalMessageCapture() { CPLPopErrorHandler(); }

std::string GdalMessageCapture::summary(std::size_t limit) const
{
    std::string out;
    std::size_t shown = 0;
    for (const auto& m : m_messages) {
        if (shown == limit)
            break;
        if (!out.empty())
            out += "\r\n";
        out += m.text;
        ++shown;
    }
    const std::size_t more = m_messages.size() - shown + m_dropped;
    if (more > 0)
        out += "\r\n(" + std::to_string(more) + " more messages)";
    return out;
}

std::string lastGdalError(const std::string& fallback)
{
    const char* msg = CPLGetLastErrorMsg();
    if (msg && *msg)
        return msg;
    return fallback;
}

} // namespace fc2gpx
