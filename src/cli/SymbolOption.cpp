/*
 * Matches --symbol values to the inputs. namesClass decides whether a CLASS part names an input:
 * by the path as given or in full, by its last component, or by that component with one or more
 * extensions cut. applySymbols tries each '=' from the right, so the longest CLASS that names an
 * input wins, and keeps a bare SYMBOL for the classes left without one.
 */
#include "SymbolOption.h"

#include <algorithm>

#include "locale/Translation.h"

namespace fc2gpx {

namespace {

std::string withoutTrailingSlashes(std::string path)
{
    // Stops at one character, so "/" itself is kept.
    while (path.size() > 1 && path.back() == '/')
        path.pop_back();
    return path;
}

bool isDatabasePath(const std::string& path)
{
    // A path starting "PG:", in either case, counts as a database path.
    return path.size() >= 3 && (path[0] == 'P' || path[0] == 'p') && (path[1] == 'G' || path[1] == 'g') &&
           path[2] == ':';
}

bool isBlank(const std::string& text)
{
    return std::all_of(text.begin(), text.end(), [](char c) { return c == ' ' || c == '\t'; });
}

} // namespace

bool namesClass(const std::string& className, const std::string& givenPath, const std::string& fullPath)
{
    if (className.empty())
        return false;
    const std::string given = withoutTrailingSlashes(givenPath);
    if (className == given || className == withoutTrailingSlashes(fullPath))
        return true;
    for (const std::string& path : {given, withoutTrailingSlashes(fullPath)}) {
        // With no '/', rfind gives npos and npos + 1 wraps to 0, so the whole path is taken.
        const std::string last = path.substr(path.rfind('/') + 1);
        if (className == last)
            return true;
        // A file name without its extensions (roads.shp, region.osm.pbf);
        // a database table's schema.table keeps its dot.
        if (isDatabasePath(path))
            continue;
        // Cuts at each dot from the right: "region.osm.pbf" tries "region.osm", then "region"; a
        // dot at position 0 is never a cut.
        for (auto dot = last.rfind('.'); dot != std::string::npos && dot > 0; dot = last.rfind('.', dot - 1))
            if (className == last.substr(0, dot))
                return true;
    }
    return false;
}

std::optional<std::string> applySymbols(const std::vector<std::string>& values,
                                        const std::vector<std::string>& givenPaths, ConversionInputs& inputs)
{
    std::string everyClass;
    std::vector<std::string> own(inputs.size());
    for (const std::string& value : values) {
        // CLASS=SYMBOL: the longest part before a '=' that names a class
        // given, as '=' may stand in a path (PG:service=gis/...).
        bool matched = false;
        // For "PG:service=gis/roads=Flag", "PG:service=gis/roads" is tried with "Flag" first; the
        // loop stops after the first '=' whose left part names any input.
        for (auto eq = value.rfind('='); eq != std::string::npos && !matched;
             eq = eq > 0 ? value.rfind('=', eq - 1) : std::string::npos) {
            const std::string className = value.substr(0, eq);
            const std::string symbol = value.substr(eq + 1);
            for (std::size_t i = 0; i < inputs.size(); ++i) {
                if (!namesClass(className, givenPaths[i], inputs[i].featureClass->ItemFullName()))
                    continue;
                // A blank symbol is an error only when its CLASS names an input.
                if (isBlank(symbol))
                    return fillIn(translate("SymbolOption", "--symbol '%1': the symbol of %2 is empty"),
                                  {value, className});
                // Every input the CLASS names gets the symbol; a later value for the same input
                // replaces an earlier one.
                own[i] = symbol;
                matched = true;
            }
        }
        if (matched)
            continue;
        // A value with '=' that names no input is an error, never a bare symbol.
        if (const auto eq = value.find('='); eq != std::string::npos)
            return fillIn(translate("SymbolOption",
                                    "--symbol '%1': %2 is no feature class given (by its catalog path or its name)"),
                          {value, value.substr(0, eq)});
        if (isBlank(value))
            return translate("SymbolOption", "--symbol: the symbol is empty");
        // A later bare SYMBOL replaces an earlier one.
        everyClass = value;
    }
    for (std::size_t i = 0; i < inputs.size(); ++i)
        inputs[i].symbol = own[i].empty() ? everyClass : own[i];
    return std::nullopt;
}

} // namespace fc2gpx
