#pragma once
// A feature class: one vector layer of a dataset that GDAL/OGR can read,
// together with the operations the rest of the program asks of it.

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "GdalHandles.h"

namespace fc2gpx {

// Field type codes as the rest of the program sees them. Codes up to
// kLastNameableFieldType can give a name text.
enum FieldTypeCode : int {
    kFieldSmallInteger = 0, // 16-bit integer
    kFieldInteger = 1,      // 32/64-bit integer, boolean
    kFieldSingle = 2,       // 32-bit real
    kFieldDouble = 3,       // 64-bit real
    kFieldString = 4,
    kFieldDate = 5,         // date, time, date-time
    kFieldBinary = 6,
    kFieldList = 7,         // every OGR list type
};
constexpr int kLastNameableFieldType = kFieldDate;

// Shape type codes. kShapeMixed: the layer declares no single geometry
// type, so each feature goes by its own geometry. Other kinds keep a code
// of their own above 4.
enum ShapeTypeCode : int {
    kShapeMixed = 0,
    kShapePoint = 1,
    kShapeMultipoint = 2,
    kShapePolyline = 3,
    kShapePolygon = 4,
};

// The shape type code of an OGR geometry type (flattened, curves linearised).
int shapeTypeCode(OGRwkbGeometryType type);

// A layer open for reading: its dataset stays open while this is held.
struct OpenLayer {
    SharedDataset dataset;
    OGRLayer* layer = nullptr;
};

// Opens the layer of a feature class again; throws GisError when it cannot.
using LayerOpener = std::function<OpenLayer()>;

struct Field {
    std::string name;
    int type = kFieldString;
    OGRFieldType ogrType = OFTString;
    OGRFieldSubType ogrSubType = OFSTNone;
};

// A field as GDAL defines it.
Field describeField(const OGRFieldDefn& defn);

// What a feature class is (fields, shape type, coordinate system) is read
// once, when it is opened. A feature class made with an opener does not
// keep its dataset open: each reader opens it when its turn comes and
// closes it after, so that a run of thousands of files never holds more
// than a few of them open at once.
class FeatureClass {
public:
    // Keeps the dataset open for as long as the feature class lives.
    FeatureClass(SharedDataset dataset, OGRLayer* layer, std::string catalogPath);
    // Described from `opened`, which it lets go; `reopen` opens it again.
    FeatureClass(OpenLayer opened, std::string catalogPath, LayerOpener reopen);

    // The full catalog path: /data/roads.shp, /data/city.gpkg/roads,
    // /data/city.gdb/Transport/roads.
    const std::string& ItemFullName() const noexcept { return m_catalogPath; }
    std::string ClassAliasName() const;
    int ShapeType() const noexcept { return m_shapeType; }

    // Attribute fields in the layer's order; FID and geometry are not fields.
    const std::vector<Field>& GetFields() const noexcept { return m_fields; }
    int FieldCount() const noexcept { return static_cast<int>(m_fields.size()); }
    const Field& FieldAt(int index) const { return m_fields.at(static_cast<std::size_t>(index)); }
    // Exact, case-sensitive lookup; -1 when absent.
    int FindField(const std::string& name) const noexcept;

    // Null when the feature class has no coordinate system, or only one
    // that says it is undefined (GeoPackage srs_id 0 and -1).
    const OGRSpatialReference* spatialReference() const noexcept;
    // For a feature class without a coordinate system: the one its data
    // is known to be in. Ignored when the class has its own.
    void assumeSpatialReference(const OGRSpatialReference& srs);
    // The name of its coordinate system; "Unknown" without one, "Unnamed"
    // for one without a name.
    std::string SpatialReferenceName() const;
    // The same for the user to read: "Unknown" and "Unnamed" in the user's
    // language, a system's own name as it is.
    std::string spatialReferenceDisplayName() const;
    // Coordinate resolution as units per map unit: 1e9 for geographic
    // systems, 1e4 for projected ones, 0 when there is no system.
    double XYUnits() const noexcept;

    // Number of features when the format knows it without reading them
    // all, or the estimate the source gave (a database's statistics); -1
    // otherwise.
    std::int64_t featureCount() const;
    // Number of features if the format knows it without reading; else -1.
    std::int64_t knownFeatureCount() const;
    void setEstimatedFeatureCount(std::int64_t count) noexcept { m_estimatedCount = count; }
    bool featureCountIsEstimate() const noexcept { return m_estimatedCount >= 0; }

    // A check every cursor runs before it reads: a source gone since it was
    // opened (a dropped table) fails there, before anything is written.
    void setReadCheck(std::function<void(const FeatureClass&)> check) { m_readCheck = std::move(check); }
    void checkReadable() const
    {
        if (m_readCheck)
            m_readCheck(*this);
    }

    // The layer, opened again if it was let go. Throws GisError when it can
    // no longer be opened or its fields have changed since.
    OpenLayer open() const;

    // The files the feature class is read from: those GDAL names for its
    // dataset and its companions (a shapefile's .shp, .shx, .dbf, .prj,
    // .cpg, index files; a GeoPackage),
    // and for a dataset that is a folder (a File Geodatabase) every file in it.
    std::vector<std::string> datasetFiles() const;

private:
    void describe(GDALDataset& dataset, OGRLayer& layer);

    OpenLayer m_held; // the open layer of a feature class without opener
    LayerOpener m_reopen;
    std::string m_catalogPath;
    std::string m_layerName;
    std::string m_alias;
    std::vector<Field> m_fields;
    int m_shapeType = kShapeMixed;
    UniqueSpatialReference m_srs; // null: none, or an undefined one
    UniqueSpatialReference m_assumedSrs;
    std::int64_t m_knownCount = -1; // of a feature class with opener
    std::int64_t m_estimatedCount = -1;
    std::function<void(const FeatureClass&)> m_readCheck;
};

// Forward-only sequence of all features of a feature class. Only one cursor
// per feature class may be in use at a time.
class FeatureCursor {
public:
    // With `onlyField`, the other attribute fields are not read at all,
    // which spares the format's parsing of values nobody asked for.
    explicit FeatureCursor(std::shared_ptr<const FeatureClass> featureClass, const std::string* onlyField = nullptr);
    // The same with several fields read.
    FeatureCursor(std::shared_ptr<const FeatureClass> featureClass, const std::vector<std::string>& onlyFields);
    ~FeatureCursor();
    FeatureCursor(FeatureCursor&&) noexcept = default;
    FeatureCursor& operator=(FeatureCursor&&) noexcept = default;
    // The next feature, or null at the end. A damaged record that the
    // format can read past (an unreadable geometry, say) is skipped and
    // counted; throws GisError when GDAL cannot read on.
    UniqueFeature NextFeature();
    const FeatureClass& FeatureClassOf() const noexcept { return *m_class; }

    // Whether reading can start at any record number (a shapefile read
    // without filters, not from inside an archive): then cursors of their
    // own over the same feature class can read ranges of records side by
    // side, each feature's FID being its record number.
    bool readsByRecordNumber() const;
    // The next feature read is the first of record number `record` or later.
    void seek(std::int64_t record);
    // A cursor over the same feature class and fields on a dataset of its
    // own, for another thread; may be made on that thread while this one
    // reads. Throws GisError when it cannot be opened.
    FeatureCursor twin() const;

    // Records skipped as damaged, and GDAL's reason for the first of them.
    struct Damage {
        std::int64_t records = 0;
        std::string first;
        int firstNumber = 0;
        // Adds damage met later in the order of the records.
        void add(Damage later);
    };
    // The damage met since the cursor was made or this was last called.
    Damage takeDamage() noexcept { return std::exchange(m_damage, Damage()); }

private:
    FeatureCursor(std::shared_ptr<const FeatureClass> featureClass, OpenLayer open,
                  const std::vector<std::string>& onlyFields, bool ignoreOthers);
    void start(const std::vector<std::string>& onlyFields, bool ignoreOthers);
    void ignoreAllBut(OGRLayer& layer, const std::vector<std::string>& onlyFields) const;

    std::shared_ptr<const FeatureClass> m_class;
    OpenLayer m_open; // open while the cursor lives
    std::vector<std::string> m_onlyFields;
    bool m_ignoreOthers = false;
    Damage m_damage;
};

inline FeatureCursor OpenFeatureCursor(std::shared_ptr<const FeatureClass> featureClass,
                                       const std::string* onlyField = nullptr)
{
    return FeatureCursor(std::move(featureClass), onlyField);
}

// The name of a field's type for the user to read ("String", "Integer", ...),
// in the user's language.
std::string fieldTypeName(const Field& field);
std::string shapeTypeName(int shapeTypeCode);

} // namespace fc2gpx
