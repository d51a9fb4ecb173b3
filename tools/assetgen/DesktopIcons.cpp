/*
 * Scales one icon to each size in kDesktopIconSizes and saves every result in its own theme
 * folder, stopping at the first file that fails.
 */
#include "DesktopIcons.hpp"

#include <filesystem>
#include <iostream>

namespace art {

sf::Image scaledIcon(const sf::Image& icon, unsigned size) {
    const sf::Vector2u src = icon.getSize();
    sf::Image out;
    out.create(size, size, sf::Color::Transparent);
    // An empty source has no pixel to sample, so the result stays fully transparent.
    if (src.x == 0 || src.y == 0) return out;
    for (unsigned y = 0; y < size; ++y)
        for (unsigned x = 0; x < size; ++x)
            out.setPixel(x, y, icon.getPixel((x * src.x) / size, (y * src.y) / size));
    return out;
}

bool writeDesktopIcons(const sf::Image& icon, const std::string& dir) {
    for (unsigned size : kDesktopIconSizes) {
        const std::string edge = std::to_string(size);
        const std::filesystem::path file = std::filesystem::path(dir) / (edge + "x" + edge) /
                                           "apps" / (std::string(kDesktopIconName) + ".png");
        // The error code keeps create_directories from throwing; a folder that could not be made
        // shows up when the save below fails.
        std::error_code ec;
        std::filesystem::create_directories(file.parent_path(), ec);
        if (!scaledIcon(icon, size).saveToFile(file.string())) {
            std::cerr << "zarvi-assetgen: cannot write " << file.string() << "\n";
            return false;
        }
    }
    return true;
}

}  // namespace art
