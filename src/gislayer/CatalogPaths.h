#pragma once
// Catalog paths as the file system and GDAL read them: absolute forms,
// archives entered like folders (/data/x.zip/roads.shp is read as
// /vsizip//data/x.zip/roads.shp), GDAL's own virtual paths, and what a
// path names on disk before anything is opened.

#include <cstddef>
#include <filesystem>
#include <string>
#include <utility>

namespace fc2gpx {

// Absolute form of a file-system path that names the same file the kernel
// would open: "." and repeated separators dropped, ".." resolved after the
// symbolic links before it. A path whose absolute form would be too long
// for a system call stays relative.
std::string absoluteFilePath(const std::string& path);

// absoluteFilePath of a catalog path, without a trailing separator (but for
// the root); GDAL virtual paths (/vsizip/...) stay as written.
std::string absoluteCatalogPath(const std::string& path);

// Whether a catalog path is a folder of the file system (not a container
// such as a .gdb folder).
bool isFileSystemFolder(const std::string& path);

// The pieces the catalog is made of; not for use outside src/gislayer.
namespace catalog {

std::string lower(std::string s);
std::string extensionOf(const std::filesystem::path& p);

// A folder that GDAL reads as one dataset (a File Geodatabase) rather than
// a folder the user browses.
bool isContainerFolder(const std::filesystem::path& p);

std::string joinPath(const std::string& a, const std::string& b);

// GDAL's virtual file systems (/vsizip/, /vsigzip/, /vsitar/, ...): such a
// path is handed to GDAL exactly as the user wrote it.
bool isVirtualPath(const std::string& path);

// The virtual file system through which GDAL reads into an archive of
// this name, or null when the name is not an archive's.
const char* archiveFileSystem(const std::string& name);

// A catalog location as GDAL reads it. An archive on disk is entered like
// a folder: /data/x.zip/roads.shp is read as /vsizip//data/x.zip/roads.shp.
// `catalogOf` turns a GDAL path below it back into the user's form.
struct Location {
    std::string gdal;
    std::size_t prefix = 0; // length of the virtual file system prefix added

    explicit Location(const std::string& catalogPath);
    bool virtualFiles() const { return prefix > 0 || isVirtualPath(gdal); }
    std::string catalogOf(const std::string& gdalPath) const { return gdalPath.substr(prefix); }
};

struct Nature {
    bool exists = false;
    bool directory = false;
    // Something that is neither a regular file nor a folder: a named pipe,
    // a socket or a device, which the catalog never opens (reading a pipe
    // or a device can block for ever, or act on the hardware).
    const char* special = nullptr;
};

// What the entry at a GDAL path of a location is, by stat (never by
// opening it); inside archives through GDAL's virtual file system.
Nature natureOf(const Location& loc, const std::string& gdalPath);

// A folder the user browses: of the file system or inside an archive, not
// a container such as a .gdb folder.
bool isFolderLocation(const Location& loc, const std::string& gdalPath);

// Splits a GDAL path into the longest existing path and the rest (names
// inside a container).
std::pair<std::string, std::string> splitAtExisting(const Location& loc);

} // namespace catalog

} // namespace fc2gpx
