/*
 * Implements the test helpers: a temporary folder removed on destruction, whole-file reads and
 * writes, a sorted folder listing, a GDAL generator of large line layers, and a schema check of
 * GPX files through xmllint. File helpers use binary mode so bytes pass unchanged, which lets
 * tests compare output byte for byte with gpxHeader and emptyGpx.
 */
#include "Fixtures.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <stdexcept>

#include <gdal_priv.h>
#include <ogrsf_frmts.h>


namespace fs = std::filesystem;

namespace fc2gpx::test {

TempDir::TempDir()
{
    // mkdtemp replaces the trailing XXXXXX in place and creates the folder, so the pattern string
    // becomes the path.
    std::string pattern = (fs::temp_directory_path() / "fc2gpx-test-XXXXXX").string();
    if (!mkdtemp(pattern.data()))
        throw std::runtime_error("cannot make a temporary folder");
    m_path = pattern;
}

TempDir::~TempDir()
{
    std::error_code ec;
    // Owner permissions are added back first so remove_all can enter the folder if a test took
    // them away; errors go to ec so the destructor never throws.
    fs::permissions(m_path, fs::perms::owner_all, fs::perm_options::add, ec);
    fs::remove_all(m_path, ec);
}

std::string readFile(const std::string& path)
{
    // A file that cannot be opened yields an empty string rather than an error.
    std::ifstream in(path, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

void writeFile(const std::string& path, const std::string& content)
{
    // Truncates any existing file; the folder must already exist, and a failed write is silent.
    std::ofstream out(path, std::ios::binary);
    out << content;
}

bool fileExists(const std::string& path)
{
    std::error_code ec;
    // Any error while checking counts as absent.
    return fs::exists(path, ec);
}

void makeHugeLines(const std::string& path, int features, int vertices, double zigzag)
{
    // The layer is created empty with one string field NAME, then the file is reopened for update
    // to add features.
    createDataset("GPKG", path, {{"huge", wkbLineString, "EPSG:3857", {{"NAME", OFTString}}, {}}});
    GDALDatasetUniquePtr ds(GDALDataset::Open(path.c_str(), GDAL_OF_VECTOR | GDAL_OF_UPDATE));
    if (!ds)
        throw std::runtime_error("cannot open " + path);
    OGRLayer* layer = ds->GetLayer(0);
    // All features go into one transaction so they are committed together.
    if (layer->StartTransaction() != OGRERR_NONE)
        throw std::runtime_error("cannot write " + path);
    for (int k = 0; k < features; ++k) {
        OGRLineString line;
        line.setNumPoints(vertices);
        for (int i = 0; i < vertices; ++i)
            line.setPoint(i, 800000.0 + i, 5900000.0 + 1000.0 * k + (i % 2) * zigzag);
        OGRFeature feature(layer->GetLayerDefn());
        feature.SetField(0, ("h" + std::to_string(k)).c_str());
        feature.SetGeometry(&line);
        if (layer->CreateFeature(&feature) != OGRERR_NONE)
            throw std::runtime_error("cannot write " + path);
    }
    if (layer->CommitTransaction() != OGRERR_NONE)
        throw std::runtime_error("cannot write " + path);
}

std::vector<std::string> folderEntries(const std::string& folder)
{
    std::vector<std::string> names;
    for (const auto& e : fs::directory_iterator(folder))
        names.push_back(e.path().filename().string());
    // Sorted so results do not depend on the order the directory is read in.
    std::sort(names.begin(), names.end());
    return names;
}

std::string gpxSchemaErrors(const std::string& path)
{
    // The schema path comes from a build-time macro; stderr is merged into the pipe so xmllint's
    // complaints are read back.
    const std::string command =
        "xmllint --noout --schema '" FC2GPX_GPX_SCHEMA "' '" + path + "' 2>&1";
    // Closes the stream on every return path; close() records pclose's status and clears file so
    // the destructor does not close it again.
    struct Pipe {
        FILE* file;
        int status = -1;
        ~Pipe()
        {
            if (file)
                pclose(file);
        }
        int close()
        {
            status = pclose(file);
            file = nullptr;
            return status;
        }
    } p{popen(command.c_str(), "r")};
    if (!p.file)
        return "cannot run xmllint";
    std::string out;
    char buf[4096];
    std::size_t n;
    while ((n = fread(buf, 1, sizeof buf, p.file)) > 0)
        out.append(buf, n);
    const int status = p.close();
    // Zero status means valid; a failure with no output gets a fixed text so a failed check never
    // looks empty.
    return status == 0 ? std::string() : out.empty() ? "xmllint failed" : out;
}

std::string gpxHeader()
{
    // CRLF line ends, leading spaces and single quotes are part of the bytes every produced file
    // must start with.
    return "<?xml version='1.0' encoding='iso-8859-1' standalone='yes' ?>\r\n"
           "  <gpx version='1.0' creator='ver_er' xmlns:xsi='http://www.w3.org/2001/XMLSchema-instance' "
           "xmlns='http://www.topografix.com/GPX/1/0' "
           "xmlns:topografix='http://www.topografix.com/GPX/Private/TopoGrafix/0/2' "
           "xsi:schemaLocation='http://www.topografix.com/GPX/1/0 http://www.topografix.com/GPX/1/0/gpx.xsd "
           "http://www.topografix.com/GPX/Private/TopoGrafix/0/2 "
           "http://www.topografix.com/GPX/Private/TopoGrafix/0/2/topografix.xsd'>\r\n"
           "       <author>Corvelle GIS</author>\r\n"
           "       <email>developers@fctwogpx.org</email>\r\n"
           "       <url>https://fctwogpx.org/</url>\r\n";
}

// The header, a blank line and the closing tag, with nothing between.
std::string emptyGpx() { return gpxHeader() + "\r\n</gpx>"; }

} // namespace fc2gpx::test
