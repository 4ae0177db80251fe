/*
 * Checks receiver discovery against real folders. Each case builds a volume in a temporary folder
 * and lists it in a one-line mounts file, then compares what findReceivers reports with the
 * expected folder, name, device file state and model. The shipped model table is read once and
 * passed in, so expected model names come from that file. Two further tests check pathOnVolume's
 * case-blind lookup of path parts and limitsInForce's choice between a device file's limits and
 * the model table's.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "receivers/ReceiverModels.h"
#include "receivers/Receivers.h"
#include "receivers/VolumePaths.h"
#include "support/Fixtures.h"

namespace fc2gpx {
namespace {

namespace fs = std::filesystem;

// Copies every byte of the file named by the build-time FC2GPX_RECEIVER_MODELS macro into one
// string and adds it under the label "shipped"; an unreadable file gives an empty string.
ReceiverModels shippedModels()
{
    std::ifstream in(FC2GPX_RECEIVER_MODELS);
    ReceiverModels models;
    models.add(std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()), "shipped");
    return models;
}

// A device file of a model that takes GPX files from `folder` (none when empty).
std::string deviceFile(const std::string& description, const std::string& folder,
                       const std::string& direction = "InputToUnit")
{
    // With no folder the whole File element is left out, so the device file names no folder at
    // all; otherwise folder and direction are spliced in raw, which lets cases pass backslashes,
    // other letter cases or "../../.." as they stand.
    const std::string file = folder.empty() ? std::string()
                                            : "<File><Location><Path>" + folder +
                                                  "</Path><FileExtension>GPX</FileExtension></Location>"
                                                  "<TransferDirection>" +
                                                  direction + "</TransferDirection></File>";
    // The description becomes Model/Description, which the cases expect back as the receiver's
    // name and as the key that picks its model from the table.
    return "<?xml version=\"1.0\"?>\n<Device xmlns=\"http://www.garmin.com/xmlschemas/GarminDevice/v2\"><Model>"
           "<Description>" +
           description + "</Description></Model><MassStorageMode><DataType><Name>GPSData</Name>" + file +
           "</DataType></MassStorageMode></Device>\n";
}

// Each row gives the folders to make, an optional device file with its text, and what the single
// receiver should report; rows that stop after a null folder expect no receiver, and aggregate
// initialisation leaves their trailing fields null or false.
TEST(ReceiversTest, TheFolderIsTheDeviceFilesElseTheLayouts)
{
    const struct {
        const char* label;
        std::vector<std::string> folders; // made on the volume
        std::string deviceFilePath;       // empty: none
        std::string deviceFileText;
        const char* folder; // the receiver's, from the root; nullptr: no receiver
        // True only when the receiver's folder was taken from the device file's own entry rather
        // than from the built-in folder layouts.
        bool fromDeviceFile;
        const char* name; // nullptr: the mount point's last part
        // The name of the shipped table's entry the description should match; null where no model
        // should be found.
        const char* model;
    } cases[] = {
        {"Garmin/GPX alone", {"Garmin/GPX"}, "", "", "Garmin/GPX", false},
        {"a device file of no folder", {"GARMIN/gpx"}, "GARMIN/GarminDevice.xml", deviceFile("eTrex 30", ""),
         "GARMIN/gpx", false, "eTrex 30", "eTrex 20x/30x"},
        {"NewFiles named, GPX there too", {"Garmin/GPX", "Garmin/NewFiles"}, "Garmin/GarminDevice.xml",
         deviceFile("eTrex Touch 35", "Garmin/NewFiles"), "Garmin/NewFiles", true, "eTrex Touch 35", "eTrex Touch"},
        {"named in another case, the file too", {"garmin/newfiles"}, "garmin/garmindevice.XML",
         deviceFile("Club GPS", "GARMIN\\NEWFILES"), "garmin/newfiles", true, "Club GPS"},
        {"a folder named inside", {"Internal Storage/Garmin/GPX", "Garmin/GPX"}, "Garmin/GarminDevice.xml",
         deviceFile("Montana 750i", "Internal Storage/Garmin/GPX", "InputOutput"), "Internal Storage/Garmin/GPX",
         true, "Montana 750i", "Montana 7x0"},
        {"the device's own output is not taken", {"Garmin/GPX/Current"}, "Garmin/GarminDevice.xml",
         deviceFile("eTrex 10", "Garmin/GPX/Current", "OutputFromUnit"), "Garmin/GPX", false, "eTrex 10",
         "eTrex 10"},
        {"a folder off the volume is passed over", {"Garmin/GPX"}, "Garmin/GarminDevice.xml",
         deviceFile("eTrex 10", "../../.."), "Garmin/GPX", false, "eTrex 10", "eTrex 10"},
        {"NewFiles by its name", {"GARMIN/NEWFILES"}, "", "", "GARMIN/NEWFILES", false},
        {"GPX before NewFiles by name", {"Garmin/NewFiles", "Garmin/Gpx"}, "", "", "Garmin/Gpx", false},
        {"a device file not usable", {"Garmin/NewFiles"}, "Garmin/GarminDevice.xml",
         deviceFile("eTrex 10", "Garmin/NewFiles").substr(0, 60), "Garmin/NewFiles", false},
        {"a device file naming nothing there", {"Garmin/Other"}, "Garmin/GarminDevice.xml",
         deviceFile("eTrex 10", "Garmin/Missing"), nullptr},
        {"Garmin alone", {"Garmin", "GPX"}, "", "", nullptr},
    };
    // Loaded once outside the loop, so every case reads the same table.
    const ReceiverModels models = shippedModels();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.label);
        // A fresh folder per case keeps one volume from seeing another case's folders; it is
        // removed when the iteration ends.
        const test::TempDir dir;
        const std::string volume = dir / "volume";
        for (const std::string& f : c.folders)
            fs::create_directories(volume + "/" + f);
        // Made even when the folder list adds nothing, so the mount point always exists.
        fs::create_directories(volume);
        // writeFile makes no folders, so each device file path lies under a folder this case has
        // already created.
        if (!c.deviceFilePath.empty())
            test::writeFile(volume + "/" + c.deviceFilePath, c.deviceFileText);
        // One line in the mounts format (device, mount point, type, options, two numbers);
        // findReceivers is given this file as its list of mounts.
        test::writeFile(dir / "mounts", "/dev/fc2gpx-test " + volume + " vfat rw 0 0\n");
        const std::vector<Receiver> found = findReceivers(models, dir / "mounts");
        // A null folder is the only way a case expects no receiver; it skips every field
        // comparison below.
        if (!c.folder) {
            EXPECT_TRUE(found.empty());
            continue;
        }
        // ASSERT ends this case before found[0] is read when the count is wrong.
        ASSERT_EQ(found.size(), 1U);
        const Receiver& r = found[0];
        EXPECT_EQ(r.mountPoint, volume);
        // The expected folder keeps the spelling made on disk, even where the device file spells
        // it in other letter cases or with backslashes.
        EXPECT_EQ(r.folder, volume + "/" + c.folder);
        EXPECT_EQ(r.folderFromDeviceFile, c.fromDeviceFile);
        // Without a description from a device file the name falls back to "volume", the last part
        // of the mount point.
        EXPECT_EQ(r.name, c.name ? c.name : "volume");
        EXPECT_EQ(r.deviceFilePath, c.deviceFilePath);
        // Usable exactly when a device file exists and a name is expected: in "a device file not
        // usable" the text is cut to 60 characters, name stays null, so usable must be false and
        // problem non-empty.
        EXPECT_EQ(r.deviceFile.usable, !c.deviceFilePath.empty() && c.name != nullptr);
        EXPECT_EQ(r.deviceFile.problem.empty(), c.deviceFilePath.empty() || c.name != nullptr);
        // A missing model compares as the empty string on both sides.
        EXPECT_EQ(r.model ? r.model->name : std::string(), c.model ? c.model : "");
        // With no name the file is gpx.gpx in the receiver's folder; a given name is kept in its
        // own case.
        EXPECT_EQ(gpxFileOn(r), r.folder + "/gpx.gpx");
        EXPECT_EQ(gpxFileOn(r, "Hike.gpx"), r.folder + "/Hike.gpx");
    }
}

// The tree holds spellings that differ only in letter case, an empty top folder beside its filled
// twins, and under Files a folder device.xml beside a file Device.XML, so it needs a file system
// that tells case apart.
TEST(ReceiversTest, NamesOnTheVolumeInAnyCase)
{
    const test::TempDir dir;
    for (const char* f : {"GARMIN/GPX", "Garmin", "garmin/gpx", "both/A/x", "both/a/x", "Files/device.xml"})
        fs::create_directories(dir / f);
    // The file sits beside a folder of the same name in other case, so the kind argument alone
    // decides which one is found.
    test::writeFile(dir / "Files/Device.XML", "");
    const struct {
        std::vector<std::string> names;
        VolumeEntry kind;
        const char* found; // nullptr: none
    } cases[] = {
        {{"Garmin", "GPX"}, VolumeEntry::Folder, "GARMIN/GPX"}, // Garmin holds none: the next spelling that does
        {{"GARMIN", "gpx"}, VolumeEntry::Folder, "GARMIN/GPX"},
        {{"both", "a", "X"}, VolumeEntry::Folder, "both/a/x"}, // the spelling given first
        {{"both", "A", "X"}, VolumeEntry::Folder, "both/A/x"},
        {{"files", "device.xml"}, VolumeEntry::File, "Files/Device.XML"},
        {{"files", "device.xml"}, VolumeEntry::Folder, "Files/device.xml"},
        {{"Garmin", "GPX"}, VolumeEntry::File, nullptr},
        {{"Garmin", "NewFiles"}, VolumeEntry::Folder, nullptr},
        {{}, VolumeEntry::Folder, nullptr},
    };
    // The joined names are built only for the failure message.
    for (const auto& c : cases) {
        std::string names;
        for (const std::string& n : c.names)
            names += "/" + n;
        // A null expectation means an empty string; the empty list of names also gives empty
        // rather than the volume itself.
        EXPECT_EQ(pathOnVolume(dir.path(), c.names, c.kind), c.found ? dir / c.found : std::string()) << names;
    }
}

// The two sets fill different fields (device: waypoints and trackPoints; table: waypoints and
// tracks), so comparing all three fields shows the winning set is taken whole, not merged: in the
// first case tracks must stay the device's, not the table's 100.
TEST(ReceiversTest, LimitsComeFromTheDeviceFileElseTheModelTable)
{
    ReceiverLimits device, table;
    device.waypoints = 3000;
    device.trackPoints = 5000;
    table.waypoints = 1000;
    table.tracks = 100;
    using Source = LimitsInForce::Source;
    const struct {
        const char* label;
        bool usable;
        ReceiverLimits deviceLimits;
        // nullopt means the receiver has no model; a value gives it one carrying these limits.
        std::optional<ReceiverLimits> modelLimits;
        Source source;
        ReceiverLimits limits;
    } cases[] = {
        {"the device file's over the table's", true, device, table, Source::DeviceFile, device},
        {"the device file's alone", true, device, std::nullopt, Source::DeviceFile, device},
        {"the table's when the device file has none", true, {}, table, Source::ModelTable, table},
        {"a model of no limits", true, {}, ReceiverLimits{}, Source::Unknown, {}},
        {"none", false, {}, std::nullopt, Source::Unknown, {}},
    };
    // "a model of no limits" has both a model and a usable device file, yet both hold empty
    // limits, so the source is Unknown.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.label);
        Receiver r;
        // Limits of an unusable device file are not consulted; with no model either, the "none"
        // case yields Unknown.
        r.deviceFile.usable = c.usable;
        r.deviceFile.limits = c.deviceLimits;
        if (c.modelLimits)
            r.model = ReceiverModel{"Model", {"Model"}, *c.modelLimits, "source"};
        const LimitsInForce l = limitsInForce(r);
        EXPECT_EQ(l.source, c.source);
        EXPECT_EQ(l.limits.waypoints, c.limits.waypoints);
        EXPECT_EQ(l.limits.tracks, c.limits.tracks);
        EXPECT_EQ(l.limits.trackPoints, c.limits.trackPoints);
    }
}

} // namespace
} // namespace fc2gpx
