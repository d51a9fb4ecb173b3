#pragma once

#include <iosfwd>
#include <string>

class TileMap;

// Reading and writing ".zarvi" map files (magic "ZARVI2", little-endian,
// no padding) and finding them in the "maps/" folder. Every message goes to
// the standard error stream as one line beginning with "[MapIO] ".
namespace MapIO {

inline constexpr char kMagic[6] = {'Z', 'A', 'R', 'V', 'I', '2'};
inline constexpr int kMaxMapSize = 4096;
inline constexpr int kMaxPaletteCount = 4096;

std::string defaultMapPath();
std::string mapsDir();

// "maps/" + name (or "untitled"), with ".zarvi" appended unless present.
std::string mapPath(const std::string& name);

// Creates "maps/" and any missing parents; errors are ignored.
void ensureMapsDir();

std::string resolveMapPath(const std::string& path);

// True when the file opens and starts with the magic.
bool isMapFile(const std::string& path);

// Reads a map file into `map`. False when the file does not open, is not a map
// file, has bad dimensions (map untouched) or a bad palette count (map then
// holds a generated map of the file's size and biome).
bool load(const std::string& path, TileMap& map);

// The same from a binary stream that is already open (the path version
// calls it): `path` only names the source in the messages.
bool load(std::istream& in, const std::string& path, TileMap& map);

// Writes `map` to `path`. The file is written beside the target under a
// temporary name and renamed over it, so a failed save never leaves a
// half-written map behind.
bool save(const std::string& path, const TileMap& map);

// Writes the same bytes to a binary stream; false when the stream fails.
bool save(std::ostream& out, const TileMap& map);

// Whether a palette image name from a map file stays inside the assets
// folder: not empty, relative, without ".." components or NUL bytes.
bool isSafeAssetName(const std::string& name);

}  // namespace MapIO
