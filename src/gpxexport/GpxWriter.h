#pragma once
// Streaming writer of the GPX 1.0 document. Every piece of text goes
// through a fixed buffer into a ByteSink; nothing of the document is kept.

#include <memory>
#include <string>
#include <string_view>

#include "OutputFile.h"

namespace fc2gpx {

class GpxWriter {
public:
    explicit GpxWriter(ByteSink& sink, std::size_t bufferSize = std::size_t(1) << 20);
    GpxWriter(const GpxWriter&) = delete;
    GpxWriter& operator=(const GpxWriter&) = delete;

    // Appends text unchanged; adds no line break.
    void Write(std::string_view text);
    // Hands everything buffered to the sink.
    void flush();

    // Body elements. A name line is "<name>...</name>" with its CR LF.
    void waypoint(double lat, double lon, std::string_view nameLine);
    // With the elevation text as the first child.
    void waypoint(double lat, double lon, std::string_view elevation, std::string_view nameLine);
    void beginTrack(std::string_view nameLine);
    void beginSegment();
    void trackPoint(double lat, double lon);
    void trackPoint(double lat, double lon, std::string_view elevation);
    void endSegment();
    void endTrack();
    // A route: its name lines, then one route point per vertex.
    void beginRoute(std::string_view nameLine);
    void routePoint(double lat, double lon);
    void routePoint(double lat, double lon, std::string_view elevation);
    void endRoute();
    // Writes the end tags of a segment, track or route left open, if any.
    void closeOpenElements();

private:
    void appendCoordinate(double value);
    // One point line: open, latitude, "' lon='", longitude, close.
    void pointLine(std::string_view open, double lat, double lon, std::string_view close);
    void pointLine(std::string_view open, double lat, double lon, std::string_view elevation,
                   std::string_view close);
    char* room(std::size_t n);

    ByteSink& m_sink;
    std::unique_ptr<char[]> m_buffer;
    std::size_t m_capacity;
    std::size_t m_used = 0;
    bool m_inTrack = false;
    bool m_inSegment = false;
    bool m_inRoute = false;
};

void WriteGpxHeader(GpxWriter& stream);
void WriteGpxFooter(GpxWriter& stream);

} // namespace fc2gpx
