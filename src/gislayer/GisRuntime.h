#pragma once
// Start-up of the GIS runtime and capture of GDAL's own diagnostics.

#include <cstddef>
#include <string>
#include <vector>

namespace fc2gpx {

// Registers GDAL's drivers. Cheap after the first call; safe to call often.
void InitializeGisRuntime();

// While alive, GDAL errors and warnings of this thread are collected here
// instead of going to stderr. Captures nest: the innermost one collects.
class GdalMessageCapture {
public:
    // Keeps at most `keep` messages and counts the rest.
    explicit GdalMessageCapture(std::size_t keep = 1000);
    ~GdalMessageCapture();
    GdalMessageCapture(const GdalMessageCapture&) = delete;
    GdalMessageCapture& operator=(const GdalMessageCapture&) = delete;

    struct Message {
        bool failure; // CE_Failure or worse; otherwise a warning
        int number;
        std::string text;
    };

    const std::vector<Message>& messages() const noexcept { return m_messages; }
    // The messages as lines, at most `limit` of them plus a line telling how
    // many more were left out; empty when nothing was captured.
    std::string summary(std::size_t limit = 10) const;
    void clear() noexcept { m_messages.clear(); m_dropped = 0; }
    // Messages beyond the ones kept.
    std::size_t dropped() const noexcept { return m_dropped; }

private:
    std::vector<Message> m_messages;
    std::size_t m_keep;
    std::size_t m_dropped = 0;
};

// Runs `read` with GDAL's messages of this thread held back and returns
// them, so that the caller can judge them before passing them on.
template<class Read>
std::vector<GdalMessageCapture::Message> heldMessages(Read&& read)
{
    GdalMessageCapture capture;
    read();
    return capture.messages();
}

// Passes held messages on to whoever listens to GDAL now.
void passOn(const std::vector<GdalMessageCapture::Message>& messages);

// Message lines as a user reads them: at most `limit` of them, then a line
// telling how many more (`more` beyond those given) were left out.
std::string messageSummary(const std::vector<std::string>& texts, std::size_t more, std::size_t limit = 10);

// The last GDAL error message of this thread, or `fallback` when there is none.
std::string lastGdalError(const std::string& fallback);

// A GDAL message as a user can read it: without the text of a failed SQL
// statement (only why it failed), without a trailing ": Success." that
// some drivers add when the system reported no error, and cut short if it
// is still very long.
std::string conciseGdalMessage(const std::string& text);

} // namespace fc2gpx
