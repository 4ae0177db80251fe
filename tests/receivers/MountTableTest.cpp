/*
 * Tests the file-system type filters and the reading of a mount table in the "device mount-point
 * type options" line format. The second test uses a table file written just for it and real
 * folders in a temporary directory.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "receivers/MountTable.h"
#include "support/Fixtures.h"

namespace fc2gpx {
namespace {

TEST(MountTableTest, WhichFileSystemsHoldReceiversAndWhichAreAUsersVolumes)
{
    const struct {
        const char* type;
        bool receiver;
        bool userVolume;
    } cases[] = {
        {"vfat", true, true},   {"exfat", true, true},   {"ext4", true, true},   {"tmpfs", true, false},
        {"squashfs", true, false}, {"nfs4", false, true}, {"cifs", false, true}, {"fuse.sshfs", false, true},
        {"proc", false, false}, {"autofs", false, false}, {"fuse.gvfsd-fuse", false, false},
    };
    for (const auto& c : cases) {
        // The two answers are independent: tmpfs may hold a receiver but is no user volume, while
        // network file systems are user volumes that hold no receiver.
        EXPECT_EQ(mayHoldReceiver(c.type), c.receiver) << c.type;
        EXPECT_EQ(isUserVolume(c.type), c.userVolume) << c.type;
    }
}

// A mount table of its own: the last mount on a folder is the one seen,
// and a mount point is found by any spelling of its path.
TEST(MountTableTest, MountPointsByAnySpelling)
{
    test::TempDir dir;
    const std::string a = dir / "a", b = dir / "b";
    std::filesystem::create_directories(a);
    std::filesystem::create_directories(b);
    std::filesystem::create_directory_symlink(a, dir / "link");
    const std::string table = dir / "mounts";
    test::writeFile(table, "sysfs /sys sysfs rw 0 0\n/dev/sdb1 " + a + " vfat rw 0 0\ntmpfs " + a +
                               " tmpfs rw 0 0\n/dev/sdc1 " + b + "/missing ext4 rw 0 0\n");
    const std::vector<Mount> mounts = readMounts(table);
    // The two mounts on a become one entry, so three remain, and a's entry comes right after /sys.
    ASSERT_EQ(mounts.size(), 3U);
    EXPECT_EQ(mounts[1].mountPoint, a);
    EXPECT_EQ(mounts[1].type, "tmpfs");
    EXPECT_EQ(mountPoints(table), (std::vector<std::string>{"/sys", a, b + "/missing"}));
    EXPECT_TRUE(isMountPoint(a, table));
    // A symlink and a trailing "/." both resolve to a. b itself is never listed, and b/missing is
    // listed but absent from the disk, so neither counts.
    EXPECT_TRUE(isMountPoint(dir / "link", table));
    EXPECT_TRUE(isMountPoint(a + "/.", table));
    EXPECT_FALSE(isMountPoint(b, table));
    EXPECT_FALSE(isMountPoint(b + "/missing", table));
    EXPECT_FALSE(isMountPoint(table, table)); // a file is no mount point
    // A missing table reads as no mounts rather than as an error.
    EXPECT_TRUE(readMounts(dir / "no-such-table").empty());
}

} // namespace
} // namespace fc2gpx
