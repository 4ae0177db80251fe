#pragma once
// Owning pointers for every GDAL/OGR handle the program holds.
// A layer is never owned on its own: it belongs to its dataset, so whoever
// keeps an OGRLayer* keeps the dataset's shared pointer next to it.

#include <memory>

#include <gdal_priv.h>
#include <ogr_feature.h>
#include <ogrsf_frmts.h>
#include <ogr_geometry.h>
#include <ogr_spatialref.h>

namespace fc2gpx {

struct DatasetCloser {
    void operator()(GDALDataset* ds) const noexcept { GDALClose(GDALDataset::ToHandle(ds)); }
};
struct FeatureDeleter {
    void operator()(OGRFeature* f) const noexcept { OGRFeature::DestroyFeature(f); }
};
struct GeometryDeleter {
    void operator()(OGRGeometry* g) const noexcept { OGRGeometryFactory::destroyGeometry(g); }
};
struct SpatialReferenceReleaser {
    void operator()(OGRSpatialReference* srs) const noexcept { if (srs) srs->Release(); }
};
struct TransformationDeleter {
    void operator()(OGRCoordinateTransformation* ct) const noexcept {
        OGRCoordinateTransformation::DestroyCT(ct);
    }
};

using UniqueDataset = std::unique_ptr<GDALDataset, DatasetCloser>;
using SharedDataset = std::shared_ptr<GDALDataset>;
using UniqueFeature = std::unique_ptr<OGRFeature, FeatureDeleter>;
using UniqueGeometry = std::unique_ptr<OGRGeometry, GeometryDeleter>;
using UniqueSpatialReference = std::unique_ptr<OGRSpatialReference, SpatialReferenceReleaser>;
using UniqueTransformation = std::unique_ptr<OGRCoordinateTransformation, TransformationDeleter>;

inline SharedDataset shareDataset(UniqueDataset ds) { return SharedDataset(ds.release(), DatasetCloser{}); }

} // namespace fc2gpx
