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
    std::string pattern = (fs::temp_directory_path() / "fc2gpx-test-XXXXXX").string();
    if (!mkdtemp(pattern.data()))
        throw std::runtime_error("cannot make a temporary folder");
    m_path = pattern;
}

TempDir::~TempDir()
{
    std::error_code ec;
    fs::permissions(m_path, fs::perms::owner_all, fs::perm_options::add, ec);
    fs::remove_all(m_path, ec);
}

std::string readFile(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

void writeFile(const std::string& path, const std::string& content)
{
    std::ofstream out(path, std::ios::binary);
    out << content;
}

bool fileExists(const std::string& path)
{
    std::error_code ec;
    return fs::exists(path, ec);
}

std::vector<std::string> folderEntries(const std::string& folder)
{
    std::vector<std::string> names;
    for (const auto& e : fs::directory_iterator(folder))
        names.push_back(e.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
}

std::string gpxSchemaErrors(const std::string& path)
{
    const std::string command =
        "xmllint --noout --schema '" FC2GPX_GPX_SCHEMA "' '" + path + "' 2>&1";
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
    return status == 0 ? std::string() : out.empty() ? "xmllint failed" : out;
}

std::string gpxHeader()
{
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

std::string emptyGpx() { return gpxHeader() + "\r\n</gpx>"; }

} // namespace fc2gpx::test
