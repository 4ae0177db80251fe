/*
 * Describes a GDAL layer as a feature class and reads its features through FeatureCursor. The
 * description covers its fields mapped to the program's field types, a shape type code, an alias
 * and a coordinate system. A FeatureClass either holds its dataset and layer for its whole life,
 * or keeps a LayerOpener and opens the layer anew for each read, checking that the field names
 * still match what describe() recorded. A FeatureCursor gets its layer from the class, or from
 * twin() for a second reader on its own dataset. It resets filters, marks unwanted fields as
 * ignored and undoes that when destroyed. NextFeature skips records whose read raised failures and
 * counts them in Damage.
 */
#include "FeatureClass.h"

#include <algorithm>
#include <cstring>
#include <filesystem>

#include <cpl_error.h>

#include "DatasetRegister.h"
#include "GisError.h"
#include "GisRuntime.h"
#include "locale/Translation.h"

namespace fc2gpx {

// Dimension flags are removed first, so a 3D or measured line string maps like a plain one. Curved
// and multi forms of lines become polylines, and those of surfaces become polygons. Every other
// type gets a fixed code that shapeTypeName shows as other, except 100, which it names as no
// geometry.
int shapeTypeCode(OGRwkbGeometryType type)
{
    switch (wkbFlatten(type)) {
    case wkbUnknown:
        return kShapeMixed;
    case wkbPoint:
        return kShapePoint;
    case wkbMultiPoint:
        return kShapeMultipoint;
    case wkbLineString:
    case wkbMultiLineString:
    case wkbCircularString:
    case wkbCompoundCurve:
    case wkbMultiCurve:
    case wkbCurve:
        return kShapePolyline;
    case wkbPolygon:
    case wkbMultiPolygon:
    case wkbCurvePolygon:
    case wkbMultiSurface:
    case wkbSurface:
        return kShapePolygon;
    case wkbGeometryCollection:
        return 7;
    case wkbPolyhedralSurface:
        return 15;
    case wkbTIN:
        return 16;
    case wkbTriangle:
        return 17;
    case wkbNone:
        return 100;
    default:
        return 99;
    }
}

// The OGR type and subtype are kept beside the program's type, since fieldTypeName needs them to
// tell Boolean from Integer64, or Date from Time. Every type not listed, the list types among
// them, becomes kFieldList.
Field describeField(const OGRFieldDefn& defn)
{
    Field f;
    f.name = defn.GetNameRef();
    f.ogrType = defn.GetType();
    f.ogrSubType = defn.GetSubType();
    switch (f.ogrType) {
    case OFTInteger:
        f.type = f.ogrSubType == OFSTInt16 ? kFieldSmallInteger : kFieldInteger;
        break;
    case OFTInteger64:
        f.type = kFieldInteger;
        break;
    case OFTReal:
        f.type = f.ogrSubType == OFSTFloat32 ? kFieldSingle : kFieldDouble;
        break;
    case OFTString:
    case OFTWideString:
        f.type = kFieldString;
        break;
    case OFTDate:
    case OFTTime:
    case OFTDateTime:
        f.type = kFieldDate;
        break;
    case OFTBinary:
        f.type = kFieldBinary;
        break;
    default:
        f.type = kFieldList;
        break;
    }
    return f;
}

namespace {

// File Geodatabases keep an alias next to the table name, in the XML
// definition of the table.
std::string fileGeodatabaseAlias(GDALDataset& ds, const std::string& layerName)
{
    const std::string driver = ds.GetDriver() ? ds.GetDriver()->GetDescription() : "";
    // Any driver other than the two File Geodatabase ones gets no alias.
    if (driver != "OpenFileGDB" && driver != "FileGDB")
        return {};
    GdalMessageCapture quiet;
    OGRLayer* result = ds.ExecuteSQL(("GetLayerDefinition " + layerName).c_str(), nullptr, nullptr);
    if (!result)
        return {};
    std::string xml;
    // The definition is the first field of the first row; with no row, the XML stays empty and so
    // does the alias.
    if (UniqueFeature f{result->GetNextFeature()})
        xml = f->GetFieldAsString(0);
    ds.ReleaseResultSet(result);
    const std::string open = "<AliasName>", close = "</AliasName>";
    const auto b = xml.find(open);
    // Both tags must be found, the closing one after the opening one, or there is no alias.
    const auto e = b == std::string::npos ? b : xml.find(close, b);
    if (e == std::string::npos)
        return {};
    std::string alias = xml.substr(b + open.size(), e - b - open.size());
    // The entities are decoded in this order with &amp; last, so "&amp;lt;" becomes "&lt;" and not
    // "<".
    for (const auto& [entity, ch] : {std::pair{"&lt;", "<"}, {"&gt;", ">"}, {"&quot;", "\""}, {"&apos;", "'"},
                                     {"&amp;", "&"}}) {
        for (auto p = alias.find(entity); p != std::string::npos; p = alias.find(entity, p + 1))
            alias.replace(p, std::strlen(entity), ch);
    }
    return alias;
}

// GeoPackage reserves srs_id 0 (undefined geographic) and -1 (undefined
// Cartesian) for data whose coordinate system nobody recorded; GDAL gives
// them stand-in systems that must not be taken at their word.
bool hasUndefinedGeoPackageSrs(GDALDataset& ds, OGRLayer& layer)
{
    const std::string driver = ds.GetDriver() ? ds.GetDriver()->GetDescription() : "";
    if (driver != "GPKG" || layer.GetLayerDefn()->GetGeomFieldCount() == 0)
        return false;
    std::string table = layer.GetName();
    // Each single quote in the table name is doubled for the SQL literal, and the search resumes
    // two characters on to skip the pair. Example: it's becomes it''s.
    for (auto p = table.find('\''); p != std::string::npos; p = table.find('\'', p + 2))
        table.insert(p, 1, '\'');
    GdalMessageCapture quiet;
    OGRLayer* result = ds.ExecuteSQL(
        ("SELECT srs_id FROM gpkg_geometry_columns WHERE table_name = '" + table + "'").c_str(), nullptr, nullptr);
    if (!result)
        return false;
    bool undefined = false;
    if (UniqueFeature f{result->GetNextFeature()})
        undefined = f->GetFieldAsInteger64(0) == 0 || f->GetFieldAsInteger64(0) == -1;
    ds.ReleaseResultSet(result);
    return undefined;
}

} // namespace

// Holding form: the dataset and layer stay open for the object's life, and open() hands back this
// same pair.
FeatureClass::FeatureClass(SharedDataset dataset, OGRLayer* layer, std::string catalogPath)
    : m_held{std::move(dataset), layer}, m_catalogPath(std::move(catalogPath))
{
    describe(*m_held.dataset, *m_held.layer);
}

// Reopening form: only the opener is kept, so no dataset is held between reads.
FeatureClass::FeatureClass(OpenLayer opened, std::string catalogPath, LayerOpener reopen)
    : m_reopen(std::move(reopen)), m_catalogPath(std::move(catalogPath))
{
    describe(*opened.dataset, *opened.layer);
    // Known now, while the layer is open: asked for again before each run.
    m_knownCount = opened.layer->GetFeatureCount(FALSE);
}

// Fills the fields, names, shape type and coordinate system once. FindField, the schema check in
// open() and ignoreAllBut all rely on this field list and its order.
void FeatureClass::describe(GDALDataset& dataset, OGRLayer& layer)
{
    const OGRFeatureDefn* defn = layer.GetLayerDefn();
    m_fields.reserve(static_cast<std::size_t>(defn->GetFieldCount()));
    for (int i = 0; i < defn->GetFieldCount(); ++i)
        m_fields.push_back(describeField(*defn->GetFieldDefn(i)));
    m_layerName = layer.GetName();
    m_alias = fileGeodatabaseAlias(dataset, m_layerName);
    // A layer with no geometry field counts as having no geometry, whatever type the layer
    // reports.
    m_shapeType = defn->GetGeomFieldCount() == 0 ? shapeTypeCode(wkbNone) : shapeTypeCode(layer.GetGeomType());
    // The coordinate system is cloned so that it outlives the layer. An undefined GeoPackage
    // system is dropped, which leaves spatialReference() null until one is assumed.
    if (const OGRSpatialReference* srs = layer.GetSpatialRef(); srs && !hasUndefinedGeoPackageSrs(dataset, layer))
        m_srs.reset(srs->Clone());
}

// Compares the field count and names, in order, with those that describe() recorded; types are not
// compared. A mismatch throws rather than read values into the wrong fields.
OpenLayer FeatureClass::open() const
{
    if (!m_reopen)
        return m_held;
    OpenLayer opened = m_reopen();
    const OGRFeatureDefn* defn = opened.layer->GetLayerDefn();
    bool same = defn->GetFieldCount() == FieldCount();
    for (int i = 0; same && i < FieldCount(); ++i)
        same = m_fields[static_cast<std::size_t>(i)].name == defn->GetFieldDefn(i)->GetNameRef();
    if (!same)
        throw GisError(m_catalogPath,
                       translate("FeatureClass", "has changed since it was opened: its fields are not the same"),
                       CPLE_AppDefined);
    return opened;
}

// Falls back to the layer name when there is no alias, as for every driver except the File
// Geodatabase ones.
std::string FeatureClass::ClassAliasName() const { return m_alias.empty() ? m_layerName : m_alias; }

int FeatureClass::FindField(const std::string& name) const noexcept
{
    for (std::size_t i = 0; i < m_fields.size(); ++i)
        if (m_fields[i].name == name)
            return static_cast<int>(i);
    return -1;
}

// An assumed system takes precedence over the layer's own one.
const OGRSpatialReference* FeatureClass::spatialReference() const noexcept
{
    if (m_assumedSrs)
        return m_assumedSrs.get();
    return m_srs.get();
}

// Has an effect only when the class has no system or an empty one. Once a non-empty system is
// assumed, later calls change nothing, since spatialReference() then returns it.
void FeatureClass::assumeSpatialReference(const OGRSpatialReference& srs)
{
    if (const OGRSpatialReference* own = spatialReference(); own && !own->IsEmpty())
        return;
    m_assumedSrs.reset(srs.Clone());
}

namespace {

// The name of a coordinate system; `unknown` for none, `unnamed` for one
// without a name.
std::string spatialReferenceName(const OGRSpatialReference* srs, std::string unknown, std::string unnamed)
{
    if (!srs || srs->IsEmpty())
        return unknown;
    const char* name = srs->GetName();
    return name && *name ? std::string(name) : unnamed;
}

} // namespace

// Untranslated names, unlike the translated ones of spatialReferenceDisplayName.
std::string FeatureClass::SpatialReferenceName() const
{
    return spatialReferenceName(spatialReference(), "Unknown", "Unnamed");
}

std::string FeatureClass::spatialReferenceDisplayName() const
{
    return spatialReferenceName(spatialReference(), translate("FeatureClass", "Unknown", "coordinate system"),
                                translate("FeatureClass", "Unnamed", "coordinate system"));
}

// Depends only on whether a system is present and whether it is geographic, not on its units.
double FeatureClass::XYUnits() const noexcept
{
    const OGRSpatialReference* srs = spatialReference();
    if (!srs || srs->IsEmpty())
        return 0;
    return srs->IsGeographic() ? 1e9 : 1e4;
}

// A set estimate takes precedence over the count read from the layer.
std::int64_t FeatureClass::featureCount() const
{
    if (m_estimatedCount >= 0)
        return m_estimatedCount;
    return knownFeatureCount();
}

// With a reopener, the count taken at construction is used, since no layer is held.
// GetFeatureCount(FALSE) forces no count, so a driver that cannot count quickly may give -1.
std::int64_t FeatureClass::knownFeatureCount() const
{
    return m_reopen ? m_knownCount : m_held.layer->GetFeatureCount(FALSE);
}

// A null onlyField reads all fields with none ignored; a given one makes every other field
// ignored.
FeatureCursor::FeatureCursor(std::shared_ptr<const FeatureClass> featureClass, const std::string* onlyField)
    : m_class(std::move(featureClass))
{
    start(onlyField ? std::vector<std::string>{*onlyField} : std::vector<std::string>{}, onlyField != nullptr);
}

FeatureCursor::FeatureCursor(std::shared_ptr<const FeatureClass> featureClass, const std::vector<std::string>& onlyFields)
    : m_class(std::move(featureClass))
{
    start(onlyFields, true);
}

FeatureCursor::FeatureCursor(std::shared_ptr<const FeatureClass> featureClass, OpenLayer open,
                             const std::vector<std::string>& onlyFields, bool ignoreOthers)
    : m_class(std::move(featureClass)), m_open(std::move(open))
{
    start(onlyFields, ignoreOthers);
}

// Filters are cleared and reading is reset each time, because a layer shared through its dataset
// may carry filters and a read position from an earlier reader.
void FeatureCursor::start(const std::vector<std::string>& onlyFields, bool ignoreOthers)
{
    m_onlyFields = onlyFields;
    m_ignoreOthers = ignoreOthers;
    // A cursor built by twin() already has its own layer. Any other cursor opens through the
    // class, which checks readability and, when reopening, the field list.
    if (!m_open.dataset) {
        m_class->checkReadable();
        m_open = m_class->open();
    }
    OGRLayer& layer = *m_open.layer;
    layer.SetAttributeFilter(nullptr);
    layer.SetSpatialFilter(nullptr);
    if (ignoreOthers)
        ignoreAllBut(layer, onlyFields);
    layer.ResetReading();
}

// The names point into the strings of the class's field list, which live as long as m_class.
// OGR_STYLE is ignored as well, and the list ends with the null that SetIgnoredFields expects.
void FeatureCursor::ignoreAllBut(OGRLayer& layer, const std::vector<std::string>& onlyFields) const
{
    std::vector<const char*> ignored;
    for (const auto& f : m_class->GetFields())
        if (std::find(onlyFields.begin(), onlyFields.end(), f.name) == onlyFields.end())
            ignored.push_back(f.name.c_str());
    ignored.push_back("OGR_STYLE");
    ignored.push_back(nullptr);
    layer.SetIgnoredFields(ignored.data());
}

// Clears the ignored fields so that the next reader of the shared layer sees every field.
FeatureCursor::~FeatureCursor()
{
    if (m_open.dataset) // null once moved from
        m_open.layer->SetIgnoredFields(nullptr);
}

// Keeps the first failure of the earliest batch that had any records, and sums the counts.
// Example: empty plus (3, "x") gives 3 with first "x"; adding (2, "y") then gives 5, with first
// still "x".
void FeatureCursor::Damage::add(Damage later)
{
    if (records == 0) {
        first = std::move(later.first);
        firstNumber = later.firstNumber;
    }
    records += later.records;
}

// Reading by record number is used only for a shapefile on a real path, not a /vsi one, whose
// layer reports fast SetNextByIndex.
bool FeatureCursor::readsByRecordNumber() const
{
    const GDALDriver* driver = m_open.dataset->GetDriver();
    const std::string path = m_open.dataset->GetDescription();
    return driver && std::strcmp(driver->GetDescription(), "ESRI Shapefile") == 0 && path.rfind("/vsi", 0) != 0 &&
           m_open.layer->TestCapability(OLCFastSetNextByIndex);
}

// A failure to move to the record throws, naming that record.
void FeatureCursor::seek(std::int64_t record)
{
    if (m_open.layer->SetNextByIndex(record) != OGRERR_NONE)
        throw GisError(m_class->ItemFullName(),
                       lastGdalError(fillIn(translate("FeatureClass", "cannot be read from record %1 on"),
                                            {std::to_string(record)})),
                       CPLE_AppDefined);
}

// Opens the same dataset anew by its description, outside the register, so the twin reads through
// a GDAL handle of its own. The layer is found by name and checked only by its field count.
FeatureCursor FeatureCursor::twin() const
{
    OpenLayer open;
    open.dataset = shareDataset(catalog::openDataset(m_open.dataset->GetDescription()));
    open.layer = open.dataset->GetLayerByName(m_open.layer->GetName());
    if (!open.layer || open.layer->GetLayerDefn()->GetFieldCount() != m_class->FieldCount())
        throw GisError(m_class->ItemFullName(),
                       translate("FeatureClass", "has changed since it was opened: its fields are not the same"),
                       CPLE_AppDefined);
    // A shapefile's coordinate system is read with its first feature: here,
    // on the twin's own thread, rather than then.
    open.layer->GetSpatialRef();
    // The twin keeps this cursor's field selection.
    return FeatureCursor(m_class, std::move(open), m_onlyFields, m_ignoreOthers);
}

UniqueFeature FeatureCursor::NextFeature()
{
    for (;;) {
        UniqueFeature f;
        // Messages raised while one record is fetched are held; when none is a failure they are
        // passed on with the feature, which is null at the end of the layer.
        const auto notes = heldMessages([&] { f.reset(m_open.layer->GetNextFeature()); });
        const auto failure = std::find_if(notes.begin(), notes.end(), [](const auto& m) { return m.failure; });
        if (failure == notes.end()) {
            // Whoever listens to GDAL hears its notes on good records.
            passOn(notes);
            return f;
        }
        // A failure with no feature ends reading with an exception. A failure that still gave a
        // feature marks a damaged record, which is dropped and counted.
        if (!f)
            throw GisError(m_class->ItemFullName(), failure->text, failure->number);
        // A record that gave a feature with its geometry or values missing:
        // left out, and the reader goes on with the next one.
        if (m_damage.records++ == 0) {
            m_damage.first = failure->text;
            m_damage.firstNumber = failure->number;
        }
    }
}

// Uses the OGR type and subtype kept in Field, so Boolean and Integer64 fields, both
// kFieldInteger, get names of their own.
std::string fieldTypeName(const Field& field)
{
    switch (field.type) {
    case kFieldSmallInteger:
        return translate("FeatureClass", "Int16", "field type");
    case kFieldInteger:
        return field.ogrSubType == OFSTBoolean ? translate("FeatureClass", "Boolean", "field type")
               : field.ogrType == OFTInteger64 ? translate("FeatureClass", "Integer64", "field type")
                                                : translate("FeatureClass", "Integer", "field type");
    case kFieldSingle:
        return translate("FeatureClass", "Float32", "field type");
    case kFieldDouble:
        return translate("FeatureClass", "Real", "field type");
    case kFieldString:
        return translate("FeatureClass", "String", "field type");
    case kFieldDate:
        return field.ogrType == OFTDate   ? translate("FeatureClass", "Date", "field type")
               : field.ogrType == OFTTime ? translate("FeatureClass", "Time", "field type")
                                          : translate("FeatureClass", "DateTime", "field type");
    case kFieldBinary:
        return translate("FeatureClass", "Binary", "field type");
    default:
        break;
    }
    // GDAL's names of the types fc2gpx converts no value of.
    switch (field.ogrType) {
    case OFTIntegerList:
        return translate("FeatureClass", "IntegerList", "field type");
    case OFTInteger64List:
        return translate("FeatureClass", "Integer64List", "field type");
    case OFTRealList:
        return translate("FeatureClass", "RealList", "field type");
    case OFTStringList:
        return translate("FeatureClass", "StringList", "field type");
    default:
        // Any other type gets GDAL's untranslated name.
        return OGRFieldDefn::GetFieldTypeName(field.ogrType);
    }
}

// Among the codes outside the five main shapes, only 100 has a name of its own; all the others
// read as other.
std::string shapeTypeName(int code)
{
    switch (code) {
    case kShapeMixed:
        return translate("FeatureClass", "mixed");
    case kShapePoint:
        return translate("FeatureClass", "point");
    case kShapeMultipoint:
        return translate("FeatureClass", "multipoint");
    case kShapePolyline:
        return translate("FeatureClass", "polyline");
    case kShapePolygon:
        return translate("FeatureClass", "polygon");
    case 100:
        return translate("FeatureClass", "no geometry");
    default:
        return translate("FeatureClass", "other");
    }
}

// Opens the layer, anew when the class holds none, to ask GDAL for the files of its dataset, then
// adds the dataset's own path, which may be a folder.
std::vector<std::string> FeatureClass::datasetFiles() const
{
    const OpenLayer opened = open();
    GDALDataset& dataset = *opened.dataset;
    std::vector<std::string> files;
    char** list = dataset.GetFileList();
    for (char** name = list; name && *name; ++name)
        files.emplace_back(*name);
    CSLDestroy(list);
    files.emplace_back(dataset.GetDescription());
    std::error_code ec;
    // Companions of a shapefile that GDAL does not list.
    if (std::strcmp(dataset.GetDriver()->GetDescription(), "ESRI Shapefile") == 0) {
        const std::filesystem::path shp = dataset.GetDescription();
        // Example: for roads.shp, roads.cpg and roads.shp.xml are among the files checked. Errors
        // go into ec and count as absent.
        for (const char* ext : {".cpg", ".CPG", ".qix", ".sbn", ".sbx", ".fix", ".shp.xml"}) {
            const auto companion = std::filesystem::path(shp).replace_extension(ext);
            if (std::filesystem::exists(companion, ec))
                files.push_back(companion.string());
        }
    }
    // n is fixed before the loop, so entries added from a folder are not searched in turn. Only
    // regular files directly inside a folder are added, not its subfolders.
    for (std::size_t i = 0, n = files.size(); i < n; ++i) {
        if (!std::filesystem::is_directory(files[i], ec))
            continue;
        for (const auto& entry : std::filesystem::directory_iterator(files[i], ec))
            if (entry.is_regular_file(ec))
                files.push_back(entry.path().string());
    }
    return files;
}

} // namespace fc2gpx
