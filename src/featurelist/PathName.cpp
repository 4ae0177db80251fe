/*
 * Splits catalog paths into folder and name and joins them as a row's text:
 * "/gis/roads.gdb/Streets" gives "/gis/roads.gdb:Streets", and "Streets" alone gives ":Streets".
 */
#include "PathName.h"

namespace fc2gpx {

std::string GetPathName(const std::string& sPath, int iOption)
{
#ifdef _WIN32
    const auto pos = sPath.find_last_of("\\/");
#else
    const auto pos = sPath.rfind('/');
#endif
    const std::string folder = pos == std::string::npos ? std::string() : sPath.substr(0, pos);
    const std::string name = pos == std::string::npos ? sPath : sPath.substr(pos + 1);
    return iOption != 0 ? name : folder;
}

std::string rowTextFor(const std::string& catalogPath)
{
    return GetPathName(catalogPath, 0) + ":" + GetPathName(catalogPath, 1);
}

} // namespace fc2gpx
