/*
 * Tests readDeviceFile and safeRelativeFolders. readDeviceFile turns a receiver's device
 * description into a model name, the folders that take GPX files, and optional limits;
 * safeRelativeFolders splits a folder path from such a file. deviceFile and gpxFile build
 * descriptions the way receivers write them, with CRLF line ends and, when a prefix is given,
 * every element in a prefixed namespace. A failed read must set usable to false and give a problem
 * starting with a fixed phrase, with nothing else filled in.
 */
#include <gtest/gtest.h>

#include <string>

#include "receivers/DeviceFile.h"

namespace fc2gpx {
namespace {

// A device file as receivers write it, in the namespace of `version`, with
// the files of one GPSData type and an optional Limits extension.
std::string deviceFile(const std::string& version, const std::string& files, const std::string& extensions = "",
                       const std::string& prefix = "")
{
    const std::string p = prefix.empty() ? "" : prefix + ":";
    const std::string ns = "http://www.garmin.com/xmlschemas/GarminDevice/" + version;
    // Beside GPSData, the text always holds a GeotaggedPhotos type whose DCIM folder also takes
    // GPX files into the unit. No case expects DCIM, so only the GPSData files count.
    return "<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"no\" ?>\r\n<" + p + "Device xmlns" +
           (prefix.empty() ? "" : ":" + prefix) + "=\"" + ns + "\">\r\n  <" + p + "Model>\r\n    <" + p +
           "PartNumber>006-B1234-00</" + p + "PartNumber>\r\n    <" + p + "SoftwareVersion>250</" + p +
           "SoftwareVersion>\r\n    <" + p + "Description>eTrex Touch 35</" + p + "Description>\r\n  </" + p +
           "Model>\r\n  <" + p + "Id>3912345678</" + p + "Id>\r\n  <" + p + "MassStorageMode>\r\n    <" + p +
           "DataType>\r\n      <" + p + "Name>GPSData</" + p + "Name>\r\n" + files + "    </" + p +
           "DataType>\r\n    <" + p + "DataType>\r\n      <" + p + "Name>GeotaggedPhotos</" + p + "Name>\r\n      <" +
           p + "File><" + p + "Location><" + p + "Path>DCIM</" + p + "Path><" + p + "FileExtension>GPX</" + p +
           "FileExtension></" + p + "Location><" + p + "TransferDirection>InputToUnit</" + p +
           "TransferDirection></" + p + "File>\r\n    </" + p + "DataType>\r\n  </" + p + "MassStorageMode>\r\n" +
           extensions + "</" + p + "Device>\r\n";
}

std::string gpxFile(const std::string& path, const std::string& direction, const std::string& extension = "GPX",
                    const std::string& prefix = "")
{
    const std::string p = prefix.empty() ? "" : prefix + ":";
    return "      <" + p + "File>\r\n        <" + p + "Location><" + p + "Path>" + path + "</" + p + "Path><" + p +
           "FileExtension>" + extension + "</" + p + "FileExtension></" + p + "Location>\r\n        <" + p + "TransferDirection>" + direction + "</" + p +
           "TransferDirection>\r\n      </" + p + "File>\r\n";
}

// Limits declares its own default namespace, so its elements stay unprefixed even inside a
// prefixed device file.
const std::string kLimits =
    "  <Extensions>\r\n    <Limits xmlns=\"http://www.garmin.com/xmlschemas/GarminDeviceExtensions/Limits/v1\">\r\n"
    "      <MaxRoutes>200</MaxRoutes><MaxRoutePts>250</MaxRoutePts><MaxRouteName>15</MaxRouteName>\r\n"
    "      <MaxWaypoints>4000</MaxWaypoints><MaxWptName>30</MaxWptName><WptNameUnique>true</WptNameUnique>\r\n"
    "      <MaxTracks>200</MaxTracks><MaxTrackPts>10000</MaxTrackPts><MaxTrackName>20</MaxTrackName>\r\n"
    "    </Limits>\r\n  </Extensions>\r\n";

TEST(DeviceFileTest, FoldersTheUnitTakesGpxFrom)
{
    const struct {
        const char* label;
        std::string xml;
        std::vector<std::string> folders;
    } cases[] = {
        {"v2, into the unit and out of it",
         deviceFile("v2", gpxFile("Garmin/GPX", "InputOutput") + gpxFile("Garmin/GPX/Current", "OutputFromUnit")),
         {"Garmin/GPX"}},
        {"v3, NewFiles only", deviceFile("v3", gpxFile("Garmin/NewFiles", "InputToUnit")), {"Garmin/NewFiles"}},
        {"v1, taken in only comes first",
         deviceFile("v1", gpxFile("Garmin/GPX", "InputOutput") + gpxFile("GARMIN/NEWFILES", "InputToUnit")),
         {"GARMIN/NEWFILES", "Garmin/GPX"}},
        {"prefixed names", deviceFile("v2", gpxFile("Garmin/GPX", "InputToUnit", "gpx", "g"), "", "g"),
         {"Garmin/GPX"}},
        {"other extensions and directions",
         deviceFile("v2", gpxFile("Garmin/Activities", "OutputFromUnit", "FIT") + gpxFile("Garmin/X", "InputToUnit", "FIT") +
                              gpxFile("Garmin/GPX", "OutputFromUnit")),
         {}},
    };
    // The cases show which folders count: InputToUnit and InputOutput do, while OutputFromUnit and
    // non-GPX extensions do not. The case of the extension does not matter, and in-only folders
    // come before in-and-out ones. The v1, v2 and v3 namespaces are all read.
    for (const auto& c : cases) {
        const DeviceFile d = readDeviceFile(c.xml);
        EXPECT_TRUE(d.usable) << c.label << ": " << d.problem;
        EXPECT_EQ(d.model, "eTrex Touch 35") << c.label;
        EXPECT_EQ(d.gpxFolders, c.folders) << c.label;
        EXPECT_FALSE(d.limits.any()) << c.label;
    }
}

TEST(DeviceFileTest, LimitsOfTheExtension)
{
    const DeviceFile d = readDeviceFile(deviceFile("v2", gpxFile("Garmin/GPX", "InputOutput"), kLimits));
    ASSERT_TRUE(d.usable) << d.problem;
    EXPECT_EQ(d.limits.waypoints, 4000);
    EXPECT_EQ(d.limits.routes, 200);
    EXPECT_EQ(d.limits.routePoints, 250);
    EXPECT_EQ(d.limits.tracks, 200);
    EXPECT_EQ(d.limits.trackPoints, 10000);
    // The shortest here is min(MaxRouteName 15, MaxWptName 30, MaxTrackName 20).
    EXPECT_EQ(d.limits.nameLength, 15); // the shortest of the names' limits
}

TEST(DeviceFileTest, WhatIsNotUsableSaysWhy)
{
    const std::string good = deviceFile("v2", gpxFile("Garmin/GPX", "InputOutput"));
    // The entities would expand to 800 copies of ten letters, but the expected problem names the
    // declarations, not the expanded size.
    const std::string laughs = "<?xml version=\"1.0\"?>\n<!DOCTYPE Device [\n<!ENTITY a \"aaaaaaaaaa\">\n"
                               "<!ENTITY b \"&a;&a;&a;&a;&a;&a;&a;&a;&a;&a;\">\n<!ENTITY c \"&b;&b;&b;&b;&b;&b;&b;&b;\">\n]>\n"
                               "<Device><Model><Description>&c;</Description></Model></Device>";
    // These 100,000 elements are never closed, yet the depth problem is expected rather than a
    // well-formedness one, so depth is checked while the text is being read.
    std::string deep = "<Device>";
    for (int i = 0; i < 100000; ++i)
        deep += "<a>";
    // The binary text is built with length 12, so its zero bytes stay in the string. The huge text
    // is a valid file followed by kDeviceFileMostBytes blanks, which passes the size limit
    // whatever that value is.
    const struct {
        const char* label;
        std::string xml;
        const char* problem;
    } cases[] = {
        {"empty", "", "it is empty"},
        {"blanks", " \r\n\t", "it is empty"},
        {"cut short", good.substr(0, good.size() / 2), "not well-formed XML at line"},
        {"binary", std::string("\x00\xff\xfe\x01garbage\x00", 12), "not well-formed XML at line"},
        {"another document", "<gpx version=\"1.0\"/>", "it is not a device description"},
        {"entities", laughs, "it declares entities"},
        {"nested too deeply", deep, "its elements are nested too deeply"},
        {"huge", good + std::string(kDeviceFileMostBytes, ' '), "it is larger than 1 MiB"},
    };
    // rfind(phrase, 0) == 0 holds only when the problem starts with the phrase, which leaves room
    // for details such as a line number.
    for (const auto& c : cases) {
        const DeviceFile d = readDeviceFile(c.xml);
        EXPECT_FALSE(d.usable) << c.label;
        EXPECT_EQ(d.problem.rfind(c.problem, 0), 0U) << c.label << ": " << d.problem;
        EXPECT_TRUE(d.gpxFolders.empty() && d.model.empty() && !d.limits.any()) << c.label;
    }
}

TEST(DeviceFileTest, OnlyFoldersInsideTheVolume)
{
    const struct {
        const char* path;
        std::vector<std::string> names;
    } cases[] = {
        {"Garmin/GPX", {"Garmin", "GPX"}},
        {"GARMIN\\NEWFILES\\", {"GARMIN", "NEWFILES"}},
        {" Internal Storage/Garmin/GPX ", {"Internal Storage", "Garmin", "GPX"}},
        {"/etc", {}},
        {"\\Windows", {}},
        {"C:/Garmin", {}},
        {"Garmin/../../etc", {}},
        {"./Garmin", {}},
        {"", {}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(safeRelativeFolders(c.path), c.names) << c.path;
}

} // namespace
} // namespace fc2gpx
