/*
 * Maps the catalog paths users write onto the paths GDAL reads, and tells what those paths name on
 * disk without opening any dataset. A Location is built once per path: it finds the first leading
 * part that is an archive file on disk, puts the matching GDAL virtual file system in front, and
 * keeps the length of that prefix so GDAL paths below it can be turned back into the user's form.
 * natureOf, isFolderLocation and splitAtExisting take that Location and stat paths, through the
 * file system for plain paths and through GDAL's virtual stat inside archives. absoluteFilePath
 * and absoluteCatalogPath bring typed paths to one absolute form.
 */
#include "CatalogPaths.h"

#include <algorithm>
#include <cctype>
#include <climits>
#include <cstring>
#include <deque>

#include <cpl_vsi.h>

#include "DatabaseCatalog.h"
#include "DatabaseConnection.h"
#include "locale/Translation.h"

namespace fs = std::filesystem;

namespace fc2gpx {

namespace catalog {

std::string lower(std::string s)
{
    // The cast to unsigned char keeps std::tolower defined for bytes above 127, such as those of
    // UTF-8 names, which would be negative as plain char.
    std::transform(s.begin(), s.end(), s.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return s;
}

// Lowercased and with its dot, so "City.GDB" gives ".gdb"; a name without an extension gives an
// empty string.
std::string extensionOf(const fs::path& p) { return lower(p.extension().string()); }

bool isContainerFolder(const fs::path& p) { return extensionOf(p) == ".gdb"; }

std::string joinPath(const std::string& a, const std::string& b)
{
    // A trailing '/' on the first part is not doubled: "/" and "data" give "/data".
    if (a.empty())
        return b;
    return a.back() == '/' ? a + b : a + "/" + b;
}

// rfind starting at position 0 can only match at the start, so this is a prefix test.
bool isVirtualPath(const std::string& path) { return path.rfind("/vsi", 0) == 0; }

const char* archiveFileSystem(const std::string& name)
{
    const std::string n = lower(name);
    auto endsWith = [&](const char* tail) {
        const std::size_t len = std::strlen(tail);
        // Strictly longer than the ending, so a name that is only ".zip" is not taken for an
        // archive.
        return n.size() > len && n.compare(n.size() - len, len, tail) == 0;
    };
    if (endsWith(".zip"))
        return "/vsizip/";
    // Compressed tar files (.tgz, .tar.gz) are read through the same /vsitar/ file system.
    if (endsWith(".tar") || endsWith(".tgz") || endsWith(".tar.gz"))
        return "/vsitar/";
    return nullptr;
}

namespace {

bool isRegularFile(const std::string& path)
{
    std::error_code ec;
    return fs::is_regular_file(path, ec);
}

// Why a file system entry that is neither a regular file nor a folder is
// refused (untranslated), or null when it is one of those (or does not exist).
const char* specialKind(fs::file_type type)
{
    switch (type) {
    case fs::file_type::fifo: return QT_TRANSLATE_NOOP("Catalog", "is a named pipe, not a file or folder");
    case fs::file_type::socket: return QT_TRANSLATE_NOOP("Catalog", "is a socket, not a file or folder");
    case fs::file_type::block:
    case fs::file_type::character: return QT_TRANSLATE_NOOP("Catalog", "is a device, not a file or folder");
    case fs::file_type::regular:
    case fs::file_type::directory:
    case fs::file_type::not_found:
    case fs::file_type::none: return nullptr;
    default: return QT_TRANSLATE_NOOP("Catalog", "is neither a file nor a folder, not a file or folder");
    }
}

} // namespace

Location::Location(const std::string& catalogPath) : gdal(catalogPath)
{
    if (isVirtualPath(catalogPath))
        return;
    // The search starts at index 1 so the root '/' alone is never a head; heads are tried shortest
    // first and the first archive that is a regular file wins. "/data/x.zip/roads.shp" tries
    // "/data", then "/data/x.zip", giving gdal "/vsizip//data/x.zip/roads.shp" and prefix 8. A
    // folder named x.zip fails isRegularFile and stays a plain folder.
    for (std::size_t slash = catalogPath.find('/', 1);; slash = catalogPath.find('/', slash + 1)) {
        const std::string head = catalogPath.substr(0, slash);
        if (const char* vsi = archiveFileSystem(head); vsi && isRegularFile(head)) {
            gdal = vsi + catalogPath;
            prefix = std::strlen(vsi);
            return;
        }
        // The whole path has been tested as the last head; with no archive found, gdal stays as
        // written and prefix stays 0.
        if (slash == std::string::npos)
            return;
    }
}


Nature natureOf(const Location& loc, const std::string& gdalPath)
{
    Nature n;
    if (!loc.virtualFiles()) {
        // stat, never open: what the entry is decides whether it is opened.
        std::error_code ec;
        // fs::status follows symbolic links, so a link is judged by its target; on error the type
        // is none or not_found, which counts as not existing.
        const fs::file_type type = fs::status(gdalPath, ec).type();
        n.exists = type != fs::file_type::not_found && type != fs::file_type::none;
        n.directory = type == fs::file_type::directory;
        n.special = specialKind(type);
        return n;
    }
    VSIStatBufL st;
    // Inside archives only existence and directory are known; special is never set on this branch.
    if (VSIStatExL(gdalPath.c_str(), &st, VSI_STAT_EXISTS_FLAG | VSI_STAT_NATURE_FLAG) == 0) {
        n.exists = true;
        n.directory = VSI_ISDIR(st.st_mode);
    }
    return n;
}

bool isFolderLocation(const Location& loc, const std::string& gdalPath)
{
    // A .gdb directory exists as a directory but is read as one dataset, so it is not browsed as a
    // folder.
    return natureOf(loc, gdalPath).directory && !isContainerFolder(gdalPath);
}

std::pair<std::string, std::string> splitAtExisting(const Location& loc)
{
    std::string p = loc.gdal;
    std::deque<std::string> rest;
    // Drops the last component until what is left exists, never below the first component.
    // "/data/city.gpkg/roads" gives {"/data/city.gpkg", "roads"}.
    while (!natureOf(loc, p).exists) {
        const auto slash = p.rfind('/');
        if (slash == std::string::npos || slash == 0)
            break;
        rest.push_front(p.substr(slash + 1));
        p.erase(slash);
    }
    std::string tail;
    // Names were pushed to the front, so joining them in order restores the path order:
    // "Transport/roads".
    for (const auto& r : rest)
        tail = tail.empty() ? r : tail + "/" + r;
    return {p, tail};
}

} // namespace catalog

using namespace catalog;

std::string absoluteFilePath(const std::string& path)
{
    if (path.empty())
        return path;
    std::error_code ec;
    fs::path p = fs::absolute(fs::path(path), ec);
    // Too long for a system call as a whole: the kernel still resolves it
    // relative to the current folder.
    if (ec || p.native().size() >= PATH_MAX)
        p = fs::path(path);
    // "link/.." is the folder above the link's target, not the folder that
    // holds the link: ".." is left to the file system.
    for (const auto& part : p) {
        // weakly_canonical resolves the existing leading part through links and normalizes the
        // rest lexically; if that fails, the absolute path is returned unresolved.
        if (part == "..") {
            fs::path resolved = fs::weakly_canonical(p, ec);
            return ec ? p.string() : resolved.string();
        }
    }
    // Without "..", lexical normalizing is enough: "/data/./x//y" becomes "/data/x/y".
    return p.lexically_normal().string();
}

std::string absoluteCatalogPath(const std::string& path)
{
    if (path.empty() || isVirtualPath(path))
        return path;
    // Database connection paths are normalized by their own parser, never through the file system.
    if (isDatabasePath(path))
        return normalDatabasePath(path);
    std::string s = absoluteFilePath(path);
    // size() > 1 keeps the root "/" from being emptied.
    while (s.size() > 1 && s.back() == '/')
        s.pop_back();
    return s;
}

bool isFileSystemFolder(const std::string& path)
{
    std::error_code ec;
    // fs::is_directory follows symbolic links; virtual paths and .gdb folders are never
    // file-system folders here.
    return !path.empty() && !isVirtualPath(path) && fs::is_directory(path, ec) && !isContainerFolder(path);
}

} // namespace fc2gpx
