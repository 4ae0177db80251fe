/*
 * Collects GPX text in one heap buffer and hands it to the ByteSink only when the buffer runs
 * short, on flush, or when a piece of text is too long to buffer. Point lines format their
 * coordinates straight into the buffer through room(), with no temporary string. The element
 * methods record which segment, track or route is open, so closeOpenElements can finish the
 * document after a failure. No destructor is declared, so text still buffered reaches the sink
 * only when flush is called.
 */
#include "GpxWriter.h"

#include <cstring>

#include "GpxText.h"

namespace fc2gpx {

namespace {

// Header lines 1 to 5, each ending in CR LF.
constexpr std::string_view kGpxHeader =
    "<?xml version='1.0' encoding='iso-8859-1' standalone='yes' ?>\r\n"
    "  <gpx version='1.0' creator='ver_er' xmlns:xsi='http://www.w3.org/2001/XMLSchema-instance' "
    "xmlns='http://www.topografix.com/GPX/1/0' "
    "xmlns:topografix='http://www.topografix.com/GPX/Private/TopoGrafix/0/2' "
    "xsi:schemaLocation='http://www.topografix.com/GPX/1/0 http://www.topografix.com/GPX/1/0/gpx.xsd "
    "http://www.topografix.com/GPX/Private/TopoGrafix/0/2 "
    "http://www.topografix.com/GPX/Private/TopoGrafix/0/2/topografix.xsd'>\r\n"
    "       <author>Corvelle GIS</author>\r\n"
    "       <email>developers@fctwogpx.org</email>\r\n"
    "       <url>https://fctwogpx.org/</url>\r\n";

} // namespace

// The buffer is never smaller than 256 bytes: a bufferSize of 100 gives 256, and 4096 stays 4096.
GpxWriter::GpxWriter(ByteSink& sink, std::size_t bufferSize)
    : m_sink(sink), m_buffer(new char[bufferSize < 256 ? 256 : bufferSize]),
      m_capacity(bufferSize < 256 ? 256 : bufferSize)
{
}

void GpxWriter::flush()
{
    if (m_used > 0) {
        // m_used is cleared before put, so a sink that throws does not leave the same bytes to be
        // sent again by a later flush.
        const std::size_t n = m_used;
        m_used = 0;
        m_sink.put(m_buffer.get(), n);
    }
}

char* GpxWriter::room(std::size_t n)
{
    // Flushes only when fewer than n bytes are free; after a flush the whole capacity is free
    // again.
    if (m_capacity - m_used < n)
        flush();
    return m_buffer.get() + m_used;
}

void GpxWriter::Write(std::string_view text)
{
    // With the default 1 MiB buffer, text over 512 KiB skips the buffer. The flush comes first so
    // the sink still gets the bytes in document order.
    if (text.size() > m_capacity / 2) {
        flush();
        m_sink.put(text.data(), text.size());
        return;
    }
    // The text is at most half the capacity here, so room() can always make space for it.
    std::memcpy(room(text.size()), text.data(), text.size());
    m_used += text.size();
}

void GpxWriter::appendCoordinate(double value)
{
    // Reserves the worst-case length and counts only the characters formatCoordinate actually
    // wrote.
    m_used += formatCoordinate(value, room(kMaxCoordinateText));
}

void GpxWriter::waypoint(double lat, double lon, std::string_view nameLine)
{
    Write("<wpt lat='");
    appendCoordinate(lat);
    Write("' lon='");
    appendCoordinate(lon);
    Write("' >\r\n");
    Write(nameLine);
    Write("</wpt>\r\n");
}

void GpxWriter::waypoint(double lat, double lon, std::string_view elevation, std::string_view nameLine)
{
    Write("<wpt lat='");
    appendCoordinate(lat);
    Write("' lon='");
    appendCoordinate(lon);
    // The elevation comes before the name lines.
    Write("' >\r\n<ele>");
    Write(elevation);
    Write("</ele>\r\n");
    Write(nameLine);
    Write("</wpt>\r\n");
}

void GpxWriter::trackPoint(double lat, double lon, std::string_view elevation)
{
    // The open text ends in "<ele>", so the close text starts with the matching "</ele>".
    pointLine("<trkpt lat='", lat, lon, elevation, "</ele></trkpt>\r\n");
}

void GpxWriter::pointLine(std::string_view open, double lat, double lon, std::string_view elevation,
                          std::string_view close)
{
    Write(open);
    appendCoordinate(lat);
    Write("' lon='");
    appendCoordinate(lon);
    Write("' ><ele>");
    Write(elevation);
    Write(close);
}

void GpxWriter::beginTrack(std::string_view nameLine)
{
    Write("<trk>\r\n");
    Write(nameLine);
    m_inTrack = true;
}

void GpxWriter::beginSegment()
{
    Write("<trkseg>\r\n");
    m_inSegment = true;
}

// With no elevation, the close text itself finishes the start tag.
void GpxWriter::trackPoint(double lat, double lon) { pointLine("<trkpt lat='", lat, lon, "' ></trkpt>\r\n"); }

void GpxWriter::pointLine(std::string_view open, double lat, double lon, std::string_view close)
{
    constexpr std::string_view mid = "' lon='";
    // One reservation covers the whole line, so it is written in place without another flush.
    // m_used grows only at the end, when the line is complete.
    char* p = room(open.size() + mid.size() + close.size() + 2 * kMaxCoordinateText);
    char* const start = p;
    std::memcpy(p, open.data(), open.size());
    p += open.size();
    p += formatCoordinate(lat, p);
    std::memcpy(p, mid.data(), mid.size());
    p += mid.size();
    p += formatCoordinate(lon, p);
    std::memcpy(p, close.data(), close.size());
    p += close.size();
    m_used += static_cast<std::size_t>(p - start);
}

void GpxWriter::endSegment()
{
    Write("</trkseg>\r\n");
    m_inSegment = false;
}

void GpxWriter::endTrack()
{
    Write("</trk>\r\n");
    m_inTrack = false;
}

void GpxWriter::beginRoute(std::string_view nameLine)
{
    Write("<rte>\r\n");
    Write(nameLine);
    m_inRoute = true;
}

void GpxWriter::routePoint(double lat, double lon) { pointLine("<rtept lat='", lat, lon, "' ></rtept>\r\n"); }

void GpxWriter::routePoint(double lat, double lon, std::string_view elevation)
{
    pointLine("<rtept lat='", lat, lon, elevation, "</ele></rtept>\r\n");
}

void GpxWriter::endRoute()
{
    Write("</rte>\r\n");
    m_inRoute = false;
}

void GpxWriter::closeOpenElements()
{
    // The segment closes before its track, because it is nested inside the track.
    if (m_inSegment)
        endSegment();
    if (m_inTrack)
        endTrack();
    if (m_inRoute)
        endRoute();
}

void WriteGpxHeader(GpxWriter& stream) { stream.Write(kGpxHeader); }

// No CR LF follows the last end tag.
void WriteGpxFooter(GpxWriter& stream) { stream.Write("\r\n</gpx>"); }

} // namespace fc2gpx
