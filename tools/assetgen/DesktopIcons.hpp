// The game's icon for desktops: the window icon at the sizes icon themes ask
// for, in the folder layout of the freedesktop "hicolor" theme.
#pragma once

#include <SFML/Graphics/Image.hpp>

#include <array>
#include <string>

namespace art {

// Whole multiples of the icon's 16-pixel grid, so every art pixel stays a
// square block at every size.
inline constexpr std::array<unsigned, 6> kDesktopIconSizes = {16, 32, 48, 64, 128, 256};

// The name desktops look the icon up by (the desktop entry's Icon key).
inline constexpr const char* kDesktopIconName = "io.github.zarvigame.zarvi";

// `icon` scaled to size x size with nearest-neighbour sampling: pixel (x, y)
// takes source pixel ((x * W) / size, (y * H) / size), as the window icon does.
sf::Image scaledIcon(const sf::Image& icon, unsigned size);

// Writes DIR/NxN/apps/io.github.zarvigame.zarvi.png for every size; false (with a message) when a
// file cannot be written.
bool writeDesktopIcons(const sf::Image& icon, const std::string& dir);

}  // namespace art
