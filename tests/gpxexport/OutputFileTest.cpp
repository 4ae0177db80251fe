/*
 * Checks OutputFile, which writes a target path and replaces the target only on commit(). The
 * target stays unchanged while writing, and no .part temporary is left behind in any case. Links
 * are followed to the file they name; FIFOs, character devices and standard output are written
 * into directly. Sockets, block devices and folders are refused with "Cannot write <path>:
 * <reason>". Further tests cover permissions, temporary names near the file system's name limit,
 * stale temporaries, concurrent writers and interrupt cleanup.
 */
#include <gtest/gtest.h>

#include <optional>
#include <thread>

#include <fcntl.h>
#include <sys/file.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <sys/un.h>
#include <unistd.h>

#include "gpxexport/OutputFile.h"
#include "gpxexport/TemporaryFile.h"
#include "support/Fixtures.h"

namespace fc2gpx {
namespace {

using test::TempDir;

void writeAndCommit(const std::string& path, const std::string& content)
{
    OutputFile file(path);
    file.put(content.data(), content.size());
    file.commit();
}

// Lists the temporaries in a folder: entries whose names end in ".part" and are longer than that
// suffix.
std::vector<std::string> temporaries(const std::string& folder)
{
    std::vector<std::string> found;
    for (const auto& name : test::folderEntries(folder))
        if (name.size() > 5 && name.compare(name.size() - 5, 5, ".part") == 0)
            found.push_back(name);
    return found;
}

// lstat examines a link itself, not its target; 0 means nothing is at the path.
mode_t linkMode(const std::string& path)
{
    struct stat st {};
    return ::lstat(path.c_str(), &st) == 0 ? st.st_mode : 0;
}

// Device nodes and changes of owner need root, so those cases run only as root.
bool isRoot() { return ::geteuid() == 0; }

// Sets the umask for one test.
class UmaskScope {
public:
    // umask() returns the previous mask, which the destructor restores.
    explicit UmaskScope(mode_t mask) : m_old(::umask(mask)) {}
    ~UmaskScope() { ::umask(m_old); }

private:
    mode_t m_old;
};

TEST(OutputFile, ReplacesTheTargetOnlyOnCommit)
{
    // Runs once with commit and once without; the scope ends the OutputFile before the checks.
    for (const bool commit : {true, false}) {
        TempDir dir;
        const std::string target = dir / "gpx.gpx";
        test::writeFile(target, "old");
        {
            OutputFile f(target);
            f.put("new", 3);
            EXPECT_EQ(test::readFile(target), "old");
            if (commit)
                f.commit();
        }
        EXPECT_EQ(test::readFile(target), commit ? "new" : "old");
        // Either way only the target remains, so the temporary is gone after commit and after
        // abandonment.
        EXPECT_EQ(test::folderEntries(dir.path()), std::vector<std::string>{"gpx.gpx"});
    }
}

TEST(OutputFile, ReportsTheTargetPathAndReason)
{
    TempDir dir;
    try {
        OutputFile f(dir / "missing/gpx.gpx");
        FAIL() << "a file in a missing folder was created";
    } catch (const OutputError& e) {
        // The reason is the system's text for the error, after the target path.
        EXPECT_EQ(std::string(e.what()), "Cannot write " + (dir / "missing/gpx.gpx") + ": No such file or directory");
    }
}

TEST(OutputFile, FollowsLinksAndReplacesTheFileTheyLeadTo)
{
    TempDir dir;
    ASSERT_EQ(::mkdir((dir / "real").c_str(), 0755), 0);
    test::writeFile(dir / "real/a.gpx", "old");
    struct Case {
        const char* what;
        std::string link;
        std::string pointsTo;
        std::string lands; // the file that receives the bytes
    };
    const std::vector<Case> cases{
        {"absolute link", dir / "abs.gpx", dir / "real/a.gpx", dir / "real/a.gpx"},
        {"relative link into another folder", dir / "rel.gpx", "real/a.gpx", dir / "real/a.gpx"},
        {"chain of links", dir / "chain.gpx", "rel.gpx", dir / "real/a.gpx"},
        {"link to a file not there yet", dir / "dangling.gpx", "real/new.gpx", dir / "real/new.gpx"},
    };
    // The rows run in order: the chain row relies on rel.gpx made by the row before.
    for (const auto& c : cases) {
        ASSERT_EQ(::symlink(c.pointsTo.c_str(), c.link.c_str()), 0) << c.what;
        const std::string content = std::string("<?xml written through the ") + c.what + " ?>";
        writeAndCommit(c.link, content);
        // The link must still be a link, not replaced by a regular file.
        EXPECT_TRUE(S_ISLNK(linkMode(c.link))) << c.what << ": the link was replaced";
        // The dangling row must create real/new.gpx, the file the link names.
        EXPECT_EQ(test::readFile(c.lands), content) << c.what;
        EXPECT_EQ(temporaries(dir.path()), std::vector<std::string>{}) << c.what;
        EXPECT_EQ(temporaries(dir / "real"), std::vector<std::string>{}) << c.what;
    }
}

TEST(OutputFile, WritesIntoStreamsInsteadOfReplacingThem)
{
    TempDir dir;
    ASSERT_EQ(::mkfifo((dir / "pipe").c_str(), 0600), 0);
    ASSERT_EQ(::symlink("pipe", (dir / "to-pipe").c_str()), 0);
    // As root a device node of our own; otherwise a link to the system's.
    std::string device = dir / "null";
    if (isRoot())
        ASSERT_EQ(::mknod(device.c_str(), S_IFCHR | 0666, makedev(1, 3)), 0);
    else
        ASSERT_EQ(::symlink("/dev/null", device.c_str()), 0);
    const std::vector<std::string> before = test::folderEntries(dir.path());
    const std::string document = test::emptyGpx();

    for (const std::string name : {"pipe", "to-pipe"}) {
        std::string got;
        // Opening a FIFO for writing blocks until a reader opens it, so the reader runs on its own
        // thread.
        std::thread reader([&] { got = test::readFile(dir / "pipe"); });
        writeAndCommit(dir / name, document);
        reader.join();
        EXPECT_EQ(got, document) << name;
        // The FIFO is written into, not replaced by a regular file, whether named directly or
        // through to-pipe.
        EXPECT_TRUE(S_ISFIFO(linkMode(dir / "pipe"))) << name;
    }
    writeAndCommit(device, document);
    EXPECT_EQ(linkMode(device) & S_IFMT, isRoot() ? S_IFCHR : S_IFLNK);
    // No temporary and no new entry in the folder after writing into streams.
    EXPECT_EQ(test::folderEntries(dir.path()), before);
}

TEST(OutputFile, StandardOutputIsWrittenInto)
{
    TempDir dir;
    const std::string captured = dir / "stdout.gpx";
    const int file = ::open(captured.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    ASSERT_GE(file, 0);
    // Anything buffered in stdout is flushed first, so it does not land in the captured file.
    std::fflush(stdout);
    const int saved = ::dup(STDOUT_FILENO);
    // File descriptor 1 now points at the capture file; the descriptor saved above restores it
    // afterwards.
    ASSERT_EQ(::dup2(file, STDOUT_FILENO), STDOUT_FILENO);
    ::close(file);
    writeAndCommit(kStandardOutputPath, test::emptyGpx());
    ::dup2(saved, STDOUT_FILENO);
    ::close(saved);
    EXPECT_EQ(test::readFile(captured), test::emptyGpx());
    EXPECT_EQ(test::gpxSchemaErrors(captured), "");
    // The standard output path is written through descriptor 1, and no file of that name is
    // created.
    EXPECT_FALSE(test::fileExists(kStandardOutputPath));
}

TEST(OutputFile, RefusesSocketsBlockDevicesAndFolders)
{
    TempDir dir;
    struct Case {
        std::string path;
        mode_t type;
        std::string reason;
    };
    std::vector<Case> cases{
        {dir / "sock", S_IFSOCK, "it is a socket, not a file"},
        {dir / "folder", S_IFDIR, "Is a directory"},
    };
    const int sock = ::socket(AF_UNIX, SOCK_STREAM, 0);
    ASSERT_GE(sock, 0);
    sockaddr_un addr{};
    addr.sun_family = AF_UNIX;
    // A Unix socket path must fit in sun_path, or binding fails.
    ASSERT_LT(cases[0].path.size(), sizeof addr.sun_path);
    std::copy(cases[0].path.begin(), cases[0].path.end(), addr.sun_path);
    ASSERT_EQ(::bind(sock, reinterpret_cast<sockaddr*>(&addr), sizeof addr), 0);
    ASSERT_EQ(::mkdir(cases[1].path.c_str(), 0755), 0);
    if (isRoot()) {
        cases.push_back({dir / "disk", S_IFBLK, "it is a block device, not a file"});
        ASSERT_EQ(::mknod(cases.back().path.c_str(), S_IFBLK | 0600, makedev(7, 0)), 0);
    }
    for (const auto& c : cases) {
        try {
            writeAndCommit(c.path, "x");
            ADD_FAILURE() << c.path << " was written";
        } catch (const OutputError& e) {
            // A socket or block device gets the program's own reason; a folder gets the system's
            // error text.
            EXPECT_EQ(std::string(e.what()), "Cannot write " + c.path + ": " + c.reason);
        }
        // A refused path keeps its type, and no temporary is left afterwards.
        EXPECT_EQ(linkMode(c.path) & S_IFMT, c.type) << c.path;
    }
    ::close(sock);
    EXPECT_EQ(temporaries(dir.path()), std::vector<std::string>{});
}

TEST(OutputFile, NewFilesGetTheUmaskAndNeverSpecialBits)
{
    struct Case {
        const char* what;
        mode_t umask;
        std::optional<mode_t> existing; // mode of a file already there
        bool otherOwner;
        mode_t expected;
    };
    // A new file gets 0666 less the umask: 022 gives 0644 and 077 gives 0600. An existing own file
    // keeps its permission bits but loses the set-id and sticky bits, so 07755 becomes 0755.
    // Another user's file gets a new file's mode.
    std::vector<Case> cases{
        {"new file, umask 022", 022, std::nullopt, false, 0644},
        {"new file, umask 077", 077, std::nullopt, false, 0600},
        {"own file: its permission bits stay", 022, 0600, false, 0600},
        {"own file: set-id and sticky bits go", 022, 07755, false, 0755},
    };
    if (isRoot())
        cases.push_back({"another user's set-id file: a new file's mode", 022, 06777, true, 0644});
    for (const auto& c : cases) {
        TempDir dir;
        const std::string target = dir / "gpx.gpx";
        if (c.existing) {
            test::writeFile(target, "old");
            if (c.otherOwner) {
                // Gives the file to another user; only root can do this.
                ASSERT_EQ(::chown(target.c_str(), 65534, 65534), 0);
            }
            ASSERT_EQ(::chmod(target.c_str(), *c.existing), 0);
        }
        {
            UmaskScope mask(c.umask);
            writeAndCommit(target, test::emptyGpx());
        }
        EXPECT_EQ(linkMode(target) & 07777, c.expected) << c.what;
    }
}

TEST(OutputFile, TemporaryNameFitsWheneverTheNameDoes)
{
    TempDir dir;
    const long nameMax = ::pathconf(dir.path().c_str(), _PC_NAME_MAX);
    ASSERT_GT(nameMax, 20);
    const std::size_t max = static_cast<std::size_t>(nameMax);
    // A two-byte character where the temporary name would cut the name.
    const std::string accented = std::string(max - 14, 'a') + "\xC3\xA9" + "bb";
    for (const std::string& name : {std::string(max - 1, 'n'), std::string(max, 'n'), accented}) {
        // A temporary of the same name that a killed run left behind.
        const std::string left = dir / ("." + name.substr(0, max - 13) + ".Xy12Zq.part");
        if (name != accented)
            test::writeFile(left, "left by a killed run");
        writeAndCommit(dir / name, test::emptyGpx());
        EXPECT_EQ(test::readFile(dir / name), test::emptyGpx()) << name.size();
        EXPECT_FALSE(test::fileExists(left)) << name.size();
        EXPECT_EQ(temporaries(dir.path()), std::vector<std::string>{}) << name.size();
    }
    try {
        // One byte over the limit must fail with the system's "File name too long".
        writeAndCommit(dir / std::string(max + 1, 'n'), "x");
        ADD_FAILURE() << "a name longer than the file system allows was written";
    } catch (const OutputError& e) {
        EXPECT_NE(std::string(e.what()).find("File name too long"), std::string::npos) << e.what();
    }
}

// Only the stale regular file belonging to this user and this target is removed. The locked live
// file, another target's temporary, a link, a folder and another user's file all stay, and the
// link's target is untouched.
TEST(OutputFile, RemovesOnlyAbandonedTemporariesThatAreOwnRegularFiles)
{
    TempDir dir;
    const std::string stale = dir / ".gpx.gpx.abcdef.part";
    test::writeFile(stale, "left by a killed run");
    // A run that is still writing holds a lock on its file.
    const std::string live = dir / ".gpx.gpx.ghijkl.part";
    test::writeFile(live, "being written");
    const int fd = ::open(live.c_str(), O_RDONLY);
    // The exclusive lock is held until fd is closed after the write, marking this temporary as
    // still in use.
    ASSERT_EQ(::flock(fd, LOCK_EX), 0);
    const std::string unrelated = dir / ".other.abcdef.part";
    test::writeFile(unrelated, "not ours");
    // A link under a temporary's name is not followed to its file.
    test::writeFile(dir / "precious", "keep");
    const std::string link = dir / ".gpx.gpx.link00.part";
    ASSERT_EQ(::symlink("precious", link.c_str()), 0);
    const std::string folder = dir / ".gpx.gpx.fold00.part";
    ASSERT_EQ(::mkdir(folder.c_str(), 0755), 0);
    std::string othersFile;
    if (isRoot()) {
        othersFile = dir / ".gpx.gpx.other0.part";
        test::writeFile(othersFile, "another user's");
        ASSERT_EQ(::chown(othersFile.c_str(), 65534, 65534), 0);
    }
    writeAndCommit(dir / "gpx.gpx", test::emptyGpx());
    ::close(fd);
    EXPECT_FALSE(test::fileExists(stale));
    EXPECT_TRUE(test::fileExists(live));
    EXPECT_TRUE(test::fileExists(unrelated));
    EXPECT_TRUE(S_ISLNK(linkMode(link)));
    EXPECT_EQ(test::readFile(dir / "precious"), "keep");
    EXPECT_TRUE(S_ISDIR(linkMode(folder)));
    if (!othersFile.empty()) {
        EXPECT_TRUE(test::fileExists(othersFile));
    }
}

TEST(OutputFile, ManyRunsIntoOneFolderAllSucceed)
{
    TempDir dir;
    const std::string target = dir / "gpx.gpx";
    constexpr int kRuns = 6, kRounds = 150;
    std::vector<std::string> documents;
    // Documents differ in trailing space count, so the final content identifies one whole
    // document, not a mixture.
    for (int i = 0; i < kRuns; ++i)
        documents.push_back(test::emptyGpx() + std::string(static_cast<std::size_t>(i) * 1000, ' '));
    std::vector<std::string> failures(kRuns);
    std::vector<std::thread> runs;
    for (int i = 0; i < kRuns; ++i) {
        runs.emplace_back([&, i] {
            // A thread stops after its first failure and keeps that error's text.
            for (int round = 0; round < kRounds && failures[static_cast<std::size_t>(i)].empty(); ++round) {
                try {
                    writeAndCommit(target, documents[static_cast<std::size_t>(i)]);
                } catch (const OutputError& e) {
                    failures[static_cast<std::size_t>(i)] = e.what();
                }
            }
        });
    }
    for (auto& r : runs)
        r.join();
    for (const auto& f : failures)
        EXPECT_EQ(f, "");
    const std::string result = test::readFile(target);
    EXPECT_NE(std::find(documents.begin(), documents.end(), result), documents.end());
    // Every run's temporary is gone and only the target remains.
    EXPECT_EQ(test::folderEntries(dir.path()), std::vector<std::string>{"gpx.gpx"});
}

TEST(OutputFile, InterruptRemovesTheTemporaryOfAnUnfinishedFile)
{
    TempDir dir;
    test::writeFile(dir / "gpx.gpx", "old");
    OutputFile file(dir / "gpx.gpx");
    file.put("partial", 7);
    ASSERT_EQ(temporaries(dir.path()).size(), 1u);
    // Called while the file is still open and uncommitted; the temporary must go and the old
    // target must stay.
    removeTemporaryFilesNow();
    EXPECT_EQ(test::folderEntries(dir.path()), std::vector<std::string>{"gpx.gpx"});
    EXPECT_EQ(test::readFile(dir / "gpx.gpx"), "old");
}

} // namespace
} // namespace fc2gpx
