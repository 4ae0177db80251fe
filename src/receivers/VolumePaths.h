#pragma once
// Files and folders on a receiver's volume, named as its device file or the
// usual layout names them (Garmin/GPX): each name matched in any case, as a
// FAT volume shows names in whichever case they were made.

#include <string>
#include <vector>

namespace fc2gpx {

enum class VolumeEntry { Folder, File };

// The folder (or regular file) the `names` lead to from the folder `root`,
// each name matched in any case, the spelling given tried first where both
// are there; spelled as on the volume, `root` first. Empty when there is
// none on the file system of `root` (a link or a mount that leads elsewhere
// is not followed there).
std::string pathOnVolume(const std::string& root, const std::vector<std::string>& names, VolumeEntry kind);

} // namespace fc2gpx
