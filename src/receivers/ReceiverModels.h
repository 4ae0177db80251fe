#pragma once
// The table of receiver models and their limits: the one shipped with the
// program (receiver-models.conf) and the user's own, read as text. A model
// is picked by name, or matched from the Description a receiver gives of
// itself in its device file.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "ReceiverLimits.h"

namespace fc2gpx {

struct ReceiverModel {
    std::string name;                 // the section's name
    std::vector<std::string> matches; // texts a model's Description contains
    ReceiverLimits limits;
    std::string source;               // where the figures come from
};

class ReceiverModels {
public:
    // Adds the sections of a table's text; a section of a name already
    // read replaces it. Returns the problems met, one line each, naming
    // `origin` and the line ("receiver-models.conf:12: ..."); the lines
    // with problems are passed over.
    std::vector<std::string> add(std::string_view text, const std::string& origin);
    // The same for a file; a file that does not exist adds nothing.
    std::vector<std::string> addFile(const std::string& path);

    const std::vector<ReceiverModel>& models() const noexcept { return m_models; }
    // The model of this name, in any case.
    const ReceiverModel* named(std::string_view name) const;
    // The model whose longest matching text the description contains.
    const ReceiverModel* matching(std::string_view description) const;

private:
    std::vector<ReceiverModel> m_models;
};

// The file names of the tables, in the order they are added: the one
// installed beside the program (DATADIR/fc2gpx/receiver-models.conf, found
// from the folder of the program as ../share/fc2gpx), then the user's
// (XDG_CONFIG_HOME, else ~/.config, /fc2gpx/receiver-models.conf).
std::vector<std::string> receiverModelFiles(const std::string& programFolder);

} // namespace fc2gpx
