// The whole conversion of a small dataset, mutated, held in GDAL's /vsimem/:
// whatever the bytes, no crash, and the document is well-formed and valid
// GPX 1.0.

#include <cstdint>
#include <memory>
#include <string>

#include <cpl_vsi.h>
#include <gdal_priv.h>
#include <libxml/parser.h>
#include <libxml/xmlschemas.h>

#include "FuzzInput.h"
#include "GpxChecks.h"
#include "featurelist/FeatureClassList.h"
#include "gislayer/GisRuntime.h"
#include "gpxexport/ConversionCommand.h"

using namespace fc2gpx;

namespace {

// Discards every message, so conversion warnings about malformed input do not flood the fuzzer's
// log.
class QuietReporter : public Reporter {
public:
    void message(MessageKind, const std::string&) override {}
};

// Parses the schema whose path is FC2GPX_GPX_SCHEMA. Aborting when it cannot be read turns a
// missing schema into an immediate failure rather than a run that silently checks nothing.
xmlSchemaPtr loadSchema()
{
    xmlSchemaParserCtxtPtr parser = xmlSchemaNewParserCtxt(FC2GPX_GPX_SCHEMA);
    xmlSchemaPtr schema = xmlSchemaParse(parser);
    xmlSchemaFreeParserCtxt(parser);
    if (!schema) {
        std::fprintf(stderr, "cannot read the schema %s\n", FC2GPX_GPX_SCHEMA);
        std::abort();
    }
    return schema;
}

void checkValidGpx(const std::string& gpx)
{
    // Static, so the schema is parsed once on the first call and shared by every later input.
    static xmlSchemaPtr schema = loadSchema();
    // XML_PARSE_NONET stops the parser from fetching anything over the network; the other two
    // flags silence diagnostics, leaving a null document as the only sign of malformed text.
    xmlDocPtr doc = xmlReadMemory(gpx.data(), static_cast<int>(gpx.size()), "gpx.gpx", nullptr,
                                  XML_PARSE_NONET | XML_PARSE_NOERROR | XML_PARSE_NOWARNING);
    // The check aborts on a null document, so validation below never receives null.
    fuzz::check(doc != nullptr, "the document is not well-formed", gpx);
    xmlSchemaValidCtxtPtr validator = xmlSchemaNewValidCtxt(schema);
    // Null handlers keep validation errors out of the log; the return code alone decides.
    // Everything is freed before the final check because a failed check aborts.
    xmlSchemaSetValidErrors(validator, nullptr, nullptr, nullptr);
    const int result = xmlSchemaValidateDoc(validator, doc);
    xmlSchemaFreeValidCtxt(validator);
    xmlFreeDoc(doc);
    fuzz::check(result == 0, "the document is not valid GPX 1.0", gpx);
}

void ignoreXmlError(void*, const char*, ...) {}

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    InitializeGisRuntime();
    xmlInitParser();
    // Silences libxml2's generic error output for the whole process, for the same reason as the
    // quiet reporter.
    xmlSetGenericErrorFunc(nullptr, ignoreXmlError);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const fuzz::DatasetFiles input = fuzz::decode(data, size);
    const auto names = fuzz::fileNames(input.kind);
    const std::string dir = "/vsimem/fuzz/";
    // Each file is registered under its expected name, pointing at the input's own bytes; FALSE
    // leaves the buffer owned by the caller. Closing the handle keeps the memory file in place
    // until it is removed at the end.
    for (std::size_t i = 0; i < names.size() && i < input.files.size(); ++i) {
        VSILFILE* f = VSIFileFromMemBuffer((dir + names[i]).c_str(),
                                           reinterpret_cast<GByte*>(const_cast<char*>(input.files[i].data())),
                                           input.files[i].size(), FALSE);
        VSIFCloseL(f);
    }
    // Shapefile inputs carry only .shp, .shx and .dbf, so a fixed projection file is added to give
    // the data a source coordinate system.
    if (input.kind == fuzz::DatasetKind::Shapefile) {
        static const char prj[] =
            "PROJCS[\"WGS_1984_UTM_Zone_32N\",GEOGCS[\"GCS_WGS_1984\",DATUM[\"D_WGS_1984\",SPHEROID[\"WGS_1984\","
            "6378137.0,298.257223563]],PRIMEM[\"Greenwich\",0.0],UNIT[\"Degree\",0.0174532925199433]],"
            "PROJECTION[\"Transverse_Mercator\"],PARAMETER[\"False_Easting\",500000.0],PARAMETER[\"False_Northing\","
            "0.0],PARAMETER[\"Central_Meridian\",9.0],PARAMETER[\"Scale_Factor\",0.9996],PARAMETER[\"Latitude_Of_"
            "Origin\",0.0],UNIT[\"Meter\",1.0]]";
        // sizeof prj - 1 leaves out the terminating null.
        VSIFCloseL(VSIFileFromMemBuffer((dir + "in.prj").c_str(),
                                        reinterpret_cast<GByte*>(const_cast<char*>(prj)), sizeof prj - 1, FALSE));
    }
    {
        GdalMessageCapture quiet;
        // The rows follow DatasetKind's values 0 to 3. Each is a one-entry, null-terminated driver
        // list, so GDAL tries only the driver of the decoded kind.
        static const char* const drivers[][2] = {{"GeoJSON", nullptr}, {"ESRI Shapefile", nullptr},
                                                 {"GPKG", nullptr},    {"FlatGeobuf", nullptr}};
        const std::string path = dir + names[0];
        GDALDataset* raw = GDALDataset::FromHandle(
            GDALOpenEx(path.c_str(), GDAL_OF_VECTOR | GDAL_OF_READONLY,
                       drivers[static_cast<int>(input.kind)], nullptr, nullptr));
        if (raw) {
            SharedDataset ds = shareDataset(UniqueDataset(raw));
            FeatureClassList list;
            // At most four layers are converted, bounding the work done per input.
            for (int i = 0; i < ds->GetLayerCount() && i < 4; ++i) {
                OGRLayer* layer = ds->GetLayer(i);
                if (!layer)
                    continue;
                auto fc = std::make_shared<FeatureClass>(ds, layer, path + "/" + layer->GetName());
                // Name by the last field, so that every field type gets its turn.
                const std::string tag = fc->FieldCount() > 0 ? fc->FieldAt(fc->FieldCount() - 1).name : "";
                list.appendRow(fc, fc->ItemFullName(), tag);
            }
            QuietReporter reporter;
            const GpxOptions options;
            ConversionContext ctx{reporter, options};
            StringSink sink;
            {
                GpxWriter stream(sink, 4096);
                writeGpxDocument(list.conversionInputs(), stream, ctx);
            }
            checkValidGpx(sink.data());
        }
    }
    // Removes every memory file of this input, the added .prj included. These files point into a
    // buffer the fuzzer reuses, and leaving them would also let files carry over into the next
    // input.
    VSIRmdirRecursive("/vsimem/fuzz");
    return 0;
}
