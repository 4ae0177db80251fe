/*
 * Turns a Receiver into the text the command line shows. receiverLine gives the headline;
 * limitsText gives a comma list of the limits that are set; receiverDetailLines uses limitsText
 * for whichever limits limitsInForce picks and adds a note about the device file.
 */
#include "ReceiverText.h"

#include <cstdint>

#include "locale/Translation.h"

namespace fc2gpx {

std::string receiverLine(const Receiver& receiver)
{
    return receiver.mountPoint + "  " + receiver.folder + "  " + receiver.name;
}

std::string limitsText(const ReceiverLimits& limits)
{
    std::string text;
    // Puts ", " only between items, so a single limit gives just e.g. "1 route".
    const auto add = [&text](const std::string& item) { text += (text.empty() ? "" : ", ") + item; };
    // Each limit is optional and an unset one is left out; the value 1 takes the singular text,
    // others the plural with %Ln filled in from n. With no limit set the result is empty.
    if (const auto n = limits.waypoints)
        add(*n == 1 ? translate("CliApp", "1 waypoint") : translate("CliApp", "%Ln waypoints", nullptr, *n));
    if (const auto n = limits.routes)
        add(*n == 1 ? translate("CliApp", "1 route") : translate("CliApp", "%Ln routes", nullptr, *n));
    if (const auto n = limits.routePoints)
        add(*n == 1 ? translate("CliApp", "1 point per route")
                    : translate("CliApp", "%Ln points per route", nullptr, *n));
    if (const auto n = limits.tracks)
        add(*n == 1 ? translate("CliApp", "1 track") : translate("CliApp", "%Ln tracks", nullptr, *n));
    if (const auto n = limits.trackPoints)
        add(*n == 1 ? translate("CliApp", "1 point per track")
                    : translate("CliApp", "%Ln points per track", nullptr, *n));
    if (const auto n = limits.nameLength)
        add(*n == 1 ? translate("CliApp", "names of 1 character")
                    : translate("CliApp", "names of %Ln characters", nullptr, *n));
    return text;
}

std::vector<std::string> receiverDetailLines(const Receiver& receiver)
{
    std::vector<std::string> lines;
    const LimitsInForce limits = limitsInForce(receiver);
    switch (limits.source) {
    case LimitsInForce::Source::DeviceFile:
        lines.push_back(fillIn(translate("CliApp", "limits: %1 (device file: %2)"),
                               {limitsText(limits.limits), receiver.deviceFilePath}));
        break;
    case LimitsInForce::Source::ModelTable:
        lines.push_back(fillIn(translate("CliApp", "limits: %1 (receiver model table: %2)"),
                               {limitsText(limits.limits), receiver.model->name}));
        break;
    case LimitsInForce::Source::Unknown:
        lines.push_back(translate("CliApp", "limits: none known"));
        break;
    }
    // At most one note is added: a device file that is present but not usable wins; otherwise a
    // device file that names folders, none of which gave the folder, gets the second note.
    if (!receiver.deviceFilePath.empty() && !receiver.deviceFile.usable)
        lines.push_back(fillIn(translate("CliApp", "%1 not usable: %2; the folder was found by its name"),
                               {receiver.deviceFilePath, receiver.deviceFile.problem}));
    else if (!receiver.deviceFile.gpxFolders.empty() && !receiver.folderFromDeviceFile)
        lines.push_back(fillIn(translate("CliApp", "none of the folders %1 names is on the volume; the folder was "
                                                   "found by its name"),
                               {receiver.deviceFilePath}));
    // The indent is added after building, so the translated texts stay without it.
    for (std::string& line : lines)
        line.insert(0, "  ");
    return lines;
}

} // namespace fc2gpx
