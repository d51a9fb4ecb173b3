/*
 * Builds a map file's path from a name: the folder first, then the extension.
 */
#include "gameplay/Levels.hpp"

#include "world/MapIO.hpp"

namespace levels {

std::string mapFileForName(const std::string& name) {
    std::string s = name;
    if (s.find_first_of("/\\") == std::string::npos) s = MapIO::mapsDir() + s;
    const std::string ext = ".zarvi";
    // The length is tested first, since the unsigned subtraction would wrap on a shorter string.
    const bool hasExt =
        s.size() >= ext.size() && s.compare(s.size() - ext.size(), ext.size(), ext) == 0;
    if (!hasExt) s += ext;
    return s;
}

}  // namespace levels
