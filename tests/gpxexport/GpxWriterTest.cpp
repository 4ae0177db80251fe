#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <sys/file.h>
#include <unistd.h>

#include "gpxexport/GpxWriter.h"
#include "gpxexport/OutputFile.h"
#include "support/Fixtures.h"

namespace fc2gpx {
namespace {

using test::TempDir;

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
    EXPECT_THROW(
        {
            for (int i = 0; i < 100; ++i)
                w.trackPoint(1, 2);
            w.flush();
        },
        OutputError);
}

TEST(AtomicOutputFile, ReplacesTheTargetOnlyOnCommit)
{
    TempDir dir;
    const std::string target = dir / "gpx.gpx";
    test::writeFile(target, "old");
    {
        AtomicOutputFile f(target);
        f.put("new", 3);
        EXPECT_EQ(test::readFile(target), "old");
        f.commit();
    }
    EXPECT_EQ(test::readFile(target), "new");
    EXPECT_EQ(test::folderEntries(dir.path()), std::vector<std::string>{"gpx.gpx"});
}

TEST(AtomicOutputFile, LeavesNothingBehindWithoutCommit)
{
    TempDir dir;
    const std::string target = dir / "gpx.gpx";
    test::writeFile(target, "old");
    {
        AtomicOutputFile f(target);
        f.put("partial", 7);
    }
    EXPECT_EQ(test::readFile(target), "old");
    EXPECT_EQ(test::folderEntries(dir.path()), std::vector<std::string>{"gpx.gpx"});
}

TEST(AtomicOutputFile, RemovesTemporaryFilesOfDeadRunsButNotOfLiveOnes)
{
    TempDir dir;
    const std::string stale = dir / ".gpx.gpx.abcdef.part";
    test::writeFile(stale, "left by a killed run");
    // A run that is still writing holds a lock on its file.
    const std::string live = dir / ".gpx.gpx.ghijkl.part";
    test::writeFile(live, "being written");
    const int fd = ::open(live.c_str(), O_RDONLY);
    ASSERT_EQ(::flock(fd, LOCK_EX), 0);
    const std::string unrelated = dir / ".other.abcdef.part";
    test::writeFile(unrelated, "not ours");
    {
        AtomicOutputFile f(dir / "gpx.gpx");
        f.commit();
    }
    ::close(fd);
    EXPECT_FALSE(test::fileExists(stale));
    EXPECT_TRUE(test::fileExists(live));
    EXPECT_TRUE(test::fileExists(unrelated));
}

TEST(AtomicOutputFile, ReportsTheTargetPathAndReason)
{
    TempDir dir;
    try {
        AtomicOutputFile f(dir / "missing/gpx.gpx");
        FAIL() << "a file in a missing folder was created";
    } catch (const OutputError& e) {
        EXPECT_EQ(std::string(e.what()), "Cannot write " + (dir / "missing/gpx.gpx") + ": No such file or directory");
    }
    // A folder in the way is not replaced.
    ASSERT_EQ(::mkdir((dir / "gpx.gpx").c_str(), 0755), 0);
    {
        AtomicOutputFile f(dir / "gpx.gpx");
        f.put("x", 1);
        EXPECT_THROW(f.commit(), OutputError);
    }
    EXPECT_EQ(test::folderEntries(dir.path()), std::vector<std::string>{"gpx.gpx"});
}

} // namespace
} // namespace fc2gpx
