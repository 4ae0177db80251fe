/*
 * Tests how receiver size limits are turned into English text, and which detail lines appear under
 * a receiver in the list. The first test feeds `limitsText` a table of limits, each either set or
 * unset. The second builds receivers that differ only in their device file and model-table entry.
 * It checks that the detail lines change with that state while the receiver's own line does not.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ReceiverText.h"

namespace fc2gpx {
namespace {

TEST(ReceiverTextTest, LimitsInWords)
{
    // Builds a `ReceiverLimits` from six optionals given in field order, so each case below fits
    // on one row.
    const auto limits = [](std::optional<std::int64_t> waypoints, std::optional<std::int64_t> routes,
                           std::optional<std::int64_t> routePoints, std::optional<std::int64_t> tracks,
                           std::optional<std::int64_t> trackPoints, std::optional<std::int64_t> nameLength) {
        ReceiverLimits l;
        l.waypoints = waypoints;
        l.routes = routes;
        l.routePoints = routePoints;
        l.tracks = tracks;
        l.trackPoints = trackPoints;
        l.nameLength = nameLength;
        return l;
    };
    // Shorthand for an unset limit, so the table rows stay short.
    const std::nullopt_t none = std::nullopt;
    const struct {
        ReceiverLimits limits;
        const char* text; // without a translator: English, digits ungrouped
    } cases[] = {
        {limits(4000, 200, none, 200, 10000, none), "4000 waypoints, 200 routes, 200 tracks, 10000 points per track"},
        {limits(1, 1, 1, 1, 1, 1),
         "1 waypoint, 1 route, 1 point per route, 1 track, 1 point per track, names of 1 character"},
        {limits(none, none, 250, none, none, 14), "250 points per route, names of 14 characters"},
        {limits(0, none, none, none, none, none), "0 waypoints"},
        {limits(none, none, none, none, none, none), ""},
    };
    // The expected texts show the fixed order: waypoints, routes, points per route, tracks, points
    // per track, name length. Unset limits are left out, and a count of 1 takes the singular. A
    // limit set to 0 is still written ("0 waypoints"), so being set, not the value, decides
    // whether a part appears. All six unset gives the empty string.
    for (const auto& c : cases)
        EXPECT_EQ(limitsText(c.limits), c.text);
}

TEST(ReceiverTextTest, WhatTheListSaysBelowAReceiver)
{
    ReceiverLimits some;
    some.waypoints = 500;
    // Every receiver sits on the same volume, folder and name. The flags choose the device file's
    // state, whether it carries limits (500 waypoints), and whether a model-table entry with 200
    // tracks is attached.
    const auto receiver = [&](const std::string& deviceFilePath, bool usable, const std::string& problem,
                              std::vector<std::string> folders, bool fromDeviceFile, bool deviceLimits, bool model) {
        Receiver r{"/media/gps", "/media/gps/Garmin/GPX", "GPS"};
        r.deviceFilePath = deviceFilePath;
        r.deviceFile.usable = usable;
        r.deviceFile.problem = problem;
        r.deviceFile.gpxFolders = std::move(folders);
        r.folderFromDeviceFile = fromDeviceFile;
        if (deviceLimits)
            r.deviceFile.limits = some;
        if (model) {
            // Only the track limit of the table entry is then set, to 200, which is what the table
            // case expects to see.
            r.model = ReceiverModel{"eTrex Touch", {"eTrex Touch"}, {}, "source"};
            r.model->limits.tracks = 200;
        }
        return r;
    };
    const struct {
        const char* label;
        Receiver receiver;
        std::vector<std::string> lines;
    } cases[] = {
        {"no device file", receiver("", false, "", {}, false, false, false), {"  limits: none known"}},
        {"the device file's limits",
         receiver("GARMIN/garmindevice.xml", true, "", {"Garmin/NewFiles"}, true, true, true),
         {"  limits: 500 waypoints (device file: GARMIN/garmindevice.xml)"}},
        {"the table's limits", receiver("Garmin/GarminDevice.xml", true, "", {"Garmin/GPX"}, true, false, true),
         {"  limits: 200 tracks (receiver model table: eTrex Touch)"}},
        {"a device file of no folders", receiver("Garmin/GarminDevice.xml", true, "", {}, false, false, false),
         {"  limits: none known"}},
        {"a device file not usable",
         receiver("Garmin/GarminDevice.xml", false, "it declares entities", {}, false, false, false),
         {"  limits: none known",
          "  Garmin/GarminDevice.xml not usable: it declares entities; the folder was found by its name"}},
        {"a device file of folders not there",
         receiver("Garmin/GarminDevice.xml", true, "", {"Garmin/NewFiles"}, false, false, true),
         {"  limits: 200 tracks (receiver model table: eTrex Touch)",
          "  none of the folders Garmin/GarminDevice.xml names is on the volume; the folder was found by its name"}},
    };
    // The device file's limits win over the table's when both exist (second case). A second detail
    // line appears only when the device file is unusable or names folders missing from the volume.
    // The receiver's own line stays the same in every case.
    for (const auto& c : cases) {
        EXPECT_EQ(receiverDetailLines(c.receiver), c.lines) << c.label;
        EXPECT_EQ(receiverLine(c.receiver), "/media/gps  /media/gps/Garmin/GPX  GPS") << c.label;
    }
}

} // namespace
} // namespace fc2gpx
