/*
 * Joins a feature class's fields into one line for the user, each as name and type; with no fields
 * the translated word "none" stands instead.
 */
#include "FieldListText.h"

#include "locale/Translation.h"

namespace fc2gpx {

std::string fieldListText(const std::vector<Field>& fields)
{
    std::string out;
    for (const auto& f : fields) {
        if (!out.empty())
            out += ", ";
        out += f.name + " (" + fieldTypeName(f) + ")";
    }
    return out.empty() ? translate("CliApp", "none") : out;
}

} // namespace fc2gpx
