#pragma once
// The ordered list of feature classes to convert, each with its name tag:
// the attribute field whose value names every waypoint or track written
// for it. Rows are numbered from 0; the list keeps each feature class open
// while its row exists. The window shows the rows.

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "gislayer/FeatureClass.h"
#include "gpxexport/ConversionInput.h"

namespace fc2gpx {

class FeatureClassList {
public:
    struct Row {
        std::string text; // folder ':' name, unique in the list
        std::shared_ptr<FeatureClass> featureClass;
        std::string tagField;
        std::string symbol; // of its waypoints; empty: none
        bool routes = false; // its polylines as routes
        bool mergeTracks = false; // its tracks of one name as one track
    };

    // The name tag in effect: set when a row's choices are shown.
    std::string CurrentTagField;

    int rowCount() const noexcept { return static_cast<int>(m_rows.size()); }
    const Row& row(int index) const { return m_rows.at(static_cast<std::size_t>(index)); }
    const std::vector<Row>& rows() const noexcept { return m_rows; }

    // Exact, case-sensitive comparison.
    bool containsRowText(const std::string& text) const noexcept;

    // Appends a row for an opened feature class unless a row of the same
    // text is listed. Without a given name tag the first field is its tag
    // (empty without fields). Returns whether a row was appended.
    bool appendFeatureClass(std::shared_ptr<FeatureClass> featureClass,
                            std::optional<std::string> tagField = std::nullopt);
    // Appends with an explicit name tag, also when the text is listed.
    void appendRow(std::shared_ptr<FeatureClass> featureClass, std::string text, std::string tagField);

    // The row's fields for choosing its name tag, and which of them is the
    // stored tag (-1 when it is not among them). Sets CurrentTagField.
    struct TagChoices {
        std::vector<std::string> fieldNames;
        int selected = -1;
    };
    TagChoices ShowTagChoices(int rowIndex);
    // Stores a chosen field as the row's name tag; ignored for a row that
    // does not exist (such as -1, no selection).
    void StoreTagChoice(int rowIndex, const std::string& fieldName);
    // The symbol of a row's waypoints, and whether its polylines are
    // written as routes; ignored for a row that does not exist.
    void StoreSymbol(int rowIndex, const std::string& symbol);
    void StoreRoutes(int rowIndex, bool routes);
    // Whether the row's tracks that share a name are merged into one.
    void StoreMergeTracks(int rowIndex, bool merge);

    // What a conversion needs of the rows, in their order: a copy that
    // stays as it is while the list changes.
    ConversionInputs conversionInputs() const;

    void RemoveRow(int rowIndex);
    void ClearFeatureClassList() noexcept { m_rows.clear(); }

private:
    std::vector<Row> m_rows;
};

} // namespace fc2gpx
