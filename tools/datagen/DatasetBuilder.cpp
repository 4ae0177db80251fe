/*
 * Builds a vector dataset on disk with GDAL from a list of layer descriptions. The driver is
 * looked up by name and an empty dataset is created at the path. Each layer is then created in
 * turn: first its spatial reference, then its fields in the order declared, then its features. A
 * feature's values are set by position, so value i goes to field index i of the layer definition.
 * Each failure throws std::runtime_error with the driver's last error message where one is
 * available.
 */
#include "DatasetBuilder.h"

#include <stdexcept>

#include <gdal_priv.h>
#include <ogrsf_frmts.h>

#include "gislayer/GdalHandles.h"
#include "gislayer/GisRuntime.h"

namespace fc2gpx::datagen {

void createDataset(const std::string& driverName, const std::string& path, const std::vector<LayerSpec>& layers)
{
    // Initialised first because the driver lookup on the next line depends on the registered
    // drivers.
    InitializeGisRuntime();
    GDALDriver* driver = GetGDALDriverManager()->GetDriverByName(driverName.c_str());
    if (!driver)
        throw std::runtime_error("no GDAL driver " + driverName);
    // Zero width, height and bands with GDT_Unknown makes a pure vector dataset with no raster
    // part.
    UniqueDataset ds(driver->Create(path.c_str(), 0, 0, 0, GDT_Unknown, nullptr));
    if (!ds)
        throw std::runtime_error("cannot create " + path + ": " + CPLGetLastErrorMsg());
    for (const auto& spec : layers) {
        UniqueSpatialReference srs;
        // An empty srs leaves the pointer null, so the layer gets no coordinate system at all.
        if (!spec.srs.empty()) {
            srs.reset(new OGRSpatialReference());
            if (srs->SetFromUserInput(spec.srs.c_str()) != OGRERR_NONE)
                throw std::runtime_error("bad test CRS " + spec.srs);
            // Traditional GIS order reads WKT coordinates as x/easting or longitude first. With
            // it, "7.65 46.55" under EPSG:4326 is taken as longitude 7.65, not latitude.
            srs->SetAxisMappingStrategy(OAMS_TRADITIONAL_GIS_ORDER);
        }
        // GDAL takes options as a null-terminated char* array. The pointers stay valid because
        // spec.options outlives the CreateLayer call.
        std::vector<const char*> options;
        for (const auto& o : spec.options)
            options.push_back(o.c_str());
        options.push_back(nullptr);
        OGRLayer* layer = ds->CreateLayer(spec.name.c_str(), srs.get(), spec.geometryType,
                                          const_cast<char**>(options.data()));
        if (!layer)
            throw std::runtime_error("cannot create layer " + spec.name + ": " + CPLGetLastErrorMsg());
        for (const auto& f : spec.fields) {
            OGRFieldDefn defn(f.name.c_str(), f.type);
            defn.SetSubType(f.subType);
            if (layer->CreateField(&defn) != OGRERR_NONE)
                throw std::runtime_error("cannot create field " + f.name);
        }
        for (const auto& fs : spec.features) {
            UniqueFeature feature(OGRFeature::CreateFeature(layer->GetLayerDefn()));
            for (std::size_t i = 0; i < fs.values.size(); ++i) {
                // A nullopt writes an explicit null; a missing trailing value leaves the field
                // unset instead.
                if (fs.values[i])
                    feature->SetField(static_cast<int>(i), fs.values[i]->c_str());
                else
                    feature->SetFieldNull(static_cast<int>(i));
            }
            if (!fs.wkt.empty()) {
                OGRGeometry* g = nullptr;
                // createFromWkt allocates the geometry. SetGeometryDirectly gives it to the
                // feature, so the UniqueFeature frees both.
                if (OGRGeometryFactory::createFromWkt(fs.wkt.c_str(), nullptr, &g) != OGRERR_NONE)
                    throw std::runtime_error("bad test WKT " + fs.wkt);
                feature->SetGeometryDirectly(g);
            }
            if (layer->CreateFeature(feature.get()) != OGRERR_NONE)
                throw std::runtime_error("cannot write a feature to " + spec.name + ": " + CPLGetLastErrorMsg());
        }
    }
}

} // namespace fc2gpx::datagen
