/*
 * Reads INI-like model files into ReceiverModels. add parses sections and keys into a local list,
 * reporting each bad line as "origin:line: problem" and going on. It then merges the list into
 * m_models, replacing any model whose name is equal ignoring case. named looks a model up by name.
 * matching picks the model whose longest match text occurs in a description. receiverModelFiles
 * lists the shared file before the user's one.
 */
#include "ReceiverModels.h"

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <iterator>

#include "PlainText.h"
#include "locale/Translation.h"

namespace fc2gpx {

namespace {

std::optional<std::int64_t>* limitNamed(ReceiverLimits& l, std::string_view key)
{
    if (key == "waypoints")
        return &l.waypoints;
    if (key == "routes")
        return &l.routes;
    if (key == "route-points")
        return &l.routePoints;
    if (key == "tracks")
        return &l.tracks;
    if (key == "track-points")
        return &l.trackPoints;
    if (key == "name-length")
        return &l.nameLength;
    return nullptr;
}

} // namespace

std::vector<std::string> ReceiverModels::add(std::string_view text, const std::string& origin)
{
    std::vector<std::string> problems;
    std::vector<ReceiverModel> read;
    int lineNumber = 0;
    const auto problem = [&](const std::string& what) {
        problems.push_back(origin + ":" + std::to_string(lineNumber) + ": " + what);
    };
    while (!text.empty()) {
        const std::size_t end = text.find('\n');
        const std::string_view line = trimmed(text.substr(0, end));
        text.remove_prefix(end == std::string_view::npos ? text.size() : end + 1);
        ++lineNumber;
        if (line.empty() || line.front() == '#' || line.front() == ';')
            continue;
        if (line.front() == '[') {
            // "[abc]" gives "abc". "[abc" gives a name but fails the ']' test, and "[]" gives an
            // empty name, so both are reported.
            const std::string_view name = trimmed(line.substr(1, line.find(']') - 1));
            if (line.back() != ']' || name.empty()) {
                problem(translate("ReceiverModels", "a section is written [NAME]"));
                continue;
            }
            // A section starts with no matches, source or limits. The same name twice in one text
            // ends as the later section once merged.
            read.push_back({std::string(name), {}, {}, {}});
            continue;
        }
        const std::size_t eq = line.find('=');
        if (eq == std::string_view::npos) {
            problem(translate("ReceiverModels", "a line is written KEY = VALUE"));
            continue;
        }
        if (read.empty()) {
            problem(translate("ReceiverModels", "a value before the first [NAME]"));
            continue;
        }
        ReceiverModel& model = read.back();
        const std::string_view key = trimmed(line.substr(0, eq));
        const std::string_view value = trimmed(line.substr(eq + 1));
        // A match line replaces earlier ones of the section. "a | b ||" gives {"a", "b"}, since
        // empty pieces are skipped.
        if (key == "match") {
            model.matches.clear();
            for (std::string_view rest = value; !rest.empty();) {
                const std::size_t bar = rest.find('|');
                if (const std::string_view m = trimmed(rest.substr(0, bar)); !m.empty())
                    model.matches.emplace_back(m);
                rest.remove_prefix(bar == std::string_view::npos ? rest.size() : bar + 1);
            }
        } else if (key == "source") {
            model.source = std::string(value);
        } else if (std::optional<std::int64_t>* limit = limitNamed(model.limits, key)) {
            *limit = wholeNumber(value);
            if (!*limit)
                problem(fillIn(translate("ReceiverModels", "%1 is not a whole number"), {value}));
        } else {
            problem(fillIn(translate("ReceiverModels", "unknown key %1"), {key}));
        }
    }
    // Merging replaces a whole model, not field by field, so an override must repeat what it
    // keeps.
    for (ReceiverModel& model : read) {
        const auto same = std::find_if(m_models.begin(), m_models.end(), [&](const ReceiverModel& m) {
            return lowered(m.name) == lowered(model.name);
        });
        if (same != m_models.end())
            *same = std::move(model);
        else
            m_models.push_back(std::move(model));
    }
    return problems;
}

std::vector<std::string> ReceiverModels::addFile(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    // A file that cannot be opened gives no problems, just as if it were empty.
    if (!in)
        return {};
    const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    return add(text, path);
}

const ReceiverModel* ReceiverModels::named(std::string_view name) const
{
    const std::string wanted = lowered(trimmed(name));
    for (const ReceiverModel& m : m_models)
        if (lowered(m.name) == wanted)
            return &m;
    return nullptr;
}

const ReceiverModel* ReceiverModels::matching(std::string_view description) const
{
    const std::string text = lowered(description);
    const ReceiverModel* best = nullptr;
    std::size_t bestLength = 0;
    for (const ReceiverModel& m : m_models)
        for (const std::string& match : m.matches)
            if (match.size() > bestLength && text.find(lowered(match)) != std::string::npos) {
                best = &m;
                bestLength = match.size();
            }
    return best;
}

std::vector<std::string> receiverModelFiles(const std::string& programFolder)
{
    std::vector<std::string> files{programFolder + "/../share/fc2gpx/receiver-models.conf"};
    // XDG_CONFIG_HOME is used only when it is absolute, otherwise HOME/.config. With neither set,
    // only the program's own file is listed.
    if (const char* config = std::getenv("XDG_CONFIG_HOME"); config && *config == '/')
        files.push_back(std::string(config) + "/fc2gpx/receiver-models.conf");
    else if (const char* home = std::getenv("HOME"); home && *home)
        files.push_back(std::string(home) + "/.config/fc2gpx/receiver-models.conf");
    return files;
}

} // namespace fc2gpx
