/*
 * Holds the rows of the feature class list in a vector, in order, each pairing an opened feature
 * class with its name tag and export options. Rows enter through appendFeatureClass, which refuses
 * a second row with the same folder:name text, or through appendRow, which does not check. The
 * Store methods change one row by index and silently ignore an index out of range, while row(),
 * ShowTagChoices and RemoveRow throw std::out_of_range. conversionInputs copies the rows for a
 * conversion.
 */
#include "FeatureClassList.h"

#include <stdexcept>

#include "PathName.h"

namespace fc2gpx {

bool FeatureClassList::containsRowText(const std::string& text) const noexcept
{
    // This is a linear scan, so its cost grows with the number of rows.
    for (const auto& r : m_rows)
        if (r.text == text)
            return true;
    return false;
}

bool FeatureClassList::appendFeatureClass(std::shared_ptr<FeatureClass> featureClass,
                                          std::optional<std::string> tagField)
{
    std::string text = rowTextFor(featureClass->ItemFullName());
    if (containsRowText(text))
        return false;
    // Only an absent tag is replaced; a given empty string stays the tag.
    if (!tagField)
        tagField = featureClass->FieldCount() > 0 ? featureClass->FieldAt(0).name : std::string();
    appendRow(std::move(featureClass), std::move(text), std::move(*tagField));
    return true;
}

void FeatureClassList::appendRow(std::shared_ptr<FeatureClass> featureClass, std::string text, std::string tagField)
{
    // A new row starts with no symbol, no routes and no merged tracks.
    m_rows.push_back({std::move(text), std::move(featureClass), std::move(tagField), {}, false});
}

FeatureClassList::TagChoices FeatureClassList::ShowTagChoices(int rowIndex)
{
    const Row& r = row(rowIndex);
    TagChoices choices;
    for (const auto& f : r.featureClass->GetFields())
        choices.fieldNames.push_back(f.name);
    // CurrentTagField is set before the search, so it holds the stored tag even when no field
    // matches and selected stays -1.
    CurrentTagField = r.tagField;
    for (std::size_t i = 0; i < choices.fieldNames.size(); ++i) {
        if (choices.fieldNames[i] == CurrentTagField) {
            choices.selected = static_cast<int>(i);
            break;
        }
    }
    return choices;
}

void FeatureClassList::StoreTagChoice(int rowIndex, const std::string& fieldName)
{
    if (rowIndex < 0 || rowIndex >= rowCount())
        return;
    m_rows[static_cast<std::size_t>(rowIndex)].tagField = fieldName;
}

void FeatureClassList::StoreSymbol(int rowIndex, const std::string& symbol)
{
    if (rowIndex >= 0 && rowIndex < rowCount())
        m_rows[static_cast<std::size_t>(rowIndex)].symbol = symbol;
}

void FeatureClassList::StoreRoutes(int rowIndex, bool routes)
{
    if (rowIndex >= 0 && rowIndex < rowCount())
        m_rows[static_cast<std::size_t>(rowIndex)].routes = routes;
}

void FeatureClassList::StoreMergeTracks(int rowIndex, bool merge)
{
    if (rowIndex >= 0 && rowIndex < rowCount())
        m_rows[static_cast<std::size_t>(rowIndex)].mergeTracks = merge;
}

ConversionInputs FeatureClassList::conversionInputs() const
{
    ConversionInputs inputs;
    inputs.reserve(m_rows.size());
    // Each input's third member is left value-initialised; the others mirror the row.
    for (const auto& r : m_rows)
        inputs.push_back({r.featureClass, r.tagField, {}, r.symbol, r.routes, r.mergeTracks});
    return inputs;
}

void FeatureClassList::RemoveRow(int rowIndex)
{
    if (rowIndex < 0 || rowIndex >= rowCount())
        throw std::out_of_range("no row " + std::to_string(rowIndex) + " in the feature class list");
    // Later rows move down by one, so indexes taken before the removal may now point to different
    // rows.
    m_rows.erase(m_rows.begin() + rowIndex);
}

} // namespace fc2gpx
