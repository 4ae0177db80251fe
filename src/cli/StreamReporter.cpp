/*
 * Writes reporter messages to the error stream, first clearing any progress line so a message
 * never shares its line. Progress is drawn over itself with a carriage return, at most every 200
 * ms, and always answers true, so it never asks to stop.
 */
#include "StreamReporter.h"

#include <cstdint>
#include <ostream>

#include "ErrorLine.h"
#include "locale/Translation.h"

namespace fc2gpx {

namespace {

// Drops a CR that comes right before a LF, so "a\r\nb" becomes "a\nb"; a lone CR stays.
std::string withNewlines(const std::string& text)
{
    std::string out;
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '\r' && i + 1 < text.size() && text[i + 1] == '\n')
            continue;
        out += text[i];
    }
    return out;
}

} // namespace

void StreamReporter::message(MessageKind kind, const std::string& text)
{
    clearProgress();
    if (kind == MessageKind::Error)
        printError(m_err, withNewlines(text));
    else
        m_err << withNewlines(text) << '\n';
}

// As compilers and GDAL's tools do: the feature class first.
void StreamReporter::classMessage(const std::string& catalogPath, MessageKind kind, const std::string& text)
{
    message(kind, catalogPath + ": " + text);
}

bool StreamReporter::progress(const Progress& p)
{
    if (!m_showProgress)
        return true;
    const auto now = std::chrono::steady_clock::now();
    // Calls within 200 ms of the last drawn line are skipped; m_last starts at the clock's epoch,
    // so the first call draws.
    if (now - m_last < std::chrono::milliseconds(200))
        return true;
    m_last = now;
    m_err << "\r"
          << fillIn(translate("CliApp", "%1/%2 feature classes, %3 features"),
                    {localCount(static_cast<std::int64_t>(p.classesDone)),
                     localCount(static_cast<std::int64_t>(p.classesTotal)), localCount(p.featuresDone)})
          << std::flush;
    m_progressShown = true;
    return true;
}

void StreamReporter::clearProgress()
{
    if (m_progressShown) {
        // Carriage return, then the terminal sequence that erases to the end of the line, leaving
        // the cursor at the line's start.
        m_err << "\r\033[K";
        m_progressShown = false;
    }
}

} // namespace fc2gpx
