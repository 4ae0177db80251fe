/*
 * Checks the exact bytes GpxWriter sends to a ByteSink, using an in-memory StringSink. The writer
 * buffers output, and the optional second constructor argument sets the buffer size, so flush()
 * must be called before sink.data() is read. The header and footer alone must equal the fixture's
 * empty document. closeOpenElements() ends open segments and tracks. Exceptions thrown by the sink
 * reach whoever called the writer.
 */
#include <gtest/gtest.h>

#include "gpxexport/GpxWriter.h"
#include "gpxexport/OutputFile.h"
#include "support/Fixtures.h"

namespace fc2gpx {
namespace {

TEST(GpxWriter, EmptyDocumentIsPrologueEmptyLineAndEndTag)
{
    StringSink sink;
    GpxWriter w(sink);
    WriteGpxHeader(w);
    WriteGpxFooter(w);
    w.flush();
    EXPECT_EQ(sink.data(), test::emptyGpx());
}

TEST(GpxWriter, WritesElementsWithTheirExactText)
{
    StringSink sink;
    GpxWriter w(sink, 256); // small buffer: many flushes
    // Arguments are latitude then longitude; 45.123456 is rounded to five places. The name text is
    // copied as given, CRLF included.
    w.waypoint(45.123456, 9.5, "<name>W</name>\r\n");
    w.beginTrack("<name>T</name>\r\n");
    w.beginSegment();
    w.trackPoint(-33.9, 151.2);
    w.endSegment();
    w.beginSegment();
    w.endSegment();
    w.endTrack();
    w.flush();
    EXPECT_EQ(sink.data(), "<wpt lat='45.12346' lon='9.5' >\r\n<name>W</name>\r\n</wpt>\r\n"
                           "<trk>\r\n<name>T</name>\r\n"
                           "<trkseg>\r\n<trkpt lat='-33.9' lon='151.2' ></trkpt>\r\n</trkseg>\r\n"
                           "<trkseg>\r\n</trkseg>\r\n"
                           "</trk>\r\n");
}

TEST(GpxWriter, ClosesWhatIsLeftOpen)
{
    StringSink sink;
    GpxWriter w(sink);
    w.beginTrack("<name>T</name>\r\n");
    w.beginSegment();
    // Open elements are closed innermost first, segment before track; a second call finds nothing
    // open.
    w.closeOpenElements();
    w.closeOpenElements(); // nothing more to close
    w.flush();
    EXPECT_EQ(sink.data(), "<trk>\r\n<name>T</name>\r\n<trkseg>\r\n</trkseg>\r\n</trk>\r\n");
}

// A sink that fails once it has taken `limit` bytes, as a full disk does.
class FailingSink : public ByteSink {
public:
    explicit FailingSink(std::size_t limit) : m_limit(limit) {}
    void put(const char*, std::size_t size) override
    {
        // The write that would pass the limit throws without being counted.
        if (m_taken + size > m_limit)
            throw OutputError("/full/gpx.gpx", "No space left on device");
        m_taken += size;
    }

private:
    std::size_t m_limit;
    std::size_t m_taken = 0;
};

TEST(GpxWriter, WriteErrorsReachTheCaller)
{
    FailingSink sink(1000);
    GpxWriter w(sink, 256);
    // A point line such as <trkpt lat='1' lon='2' ></trkpt> plus CRLF is 34 bytes. One hundred of
    // them, about 3400 bytes, pass the 1000-byte limit during one of the buffer flushes.
    EXPECT_THROW(
        {
            for (int i = 0; i < 100; ++i)
                w.trackPoint(1, 2);
            w.flush();
        },
        OutputError);
}

} // namespace
} // namespace fc2gpx
