#include "Palettes.hpp"

namespace art {

// The palettes are laid out by hand, a row per colour family.
// clang-format off

// Keys used by every palette: K outline, E eye, h glint.
const Palette& commonPalette() {
    static const Palette p{
        {'K', hex(0x1f1a2b)}, {'E', hex(0x1f1a2b)}, {'h', hex(0xffffff)},
        {'W', hex(0xf7f3e8)}, {'w', hex(0xd9d2cc)}, {'g', hex(0xa59ca8)}, {'k', hex(0x6d6478)},
        {'O', hex(0xf7a238)}, {'o', hex(0xc8622a)}, {'Y', hex(0xffdc5e)}, {'y', hex(0xe0a832)},
        {'R', hex(0xe4463c)}, {'r', hex(0x9c2a3c)}, {'P', hex(0xff9eac)},
        {'B', hex(0x4e8fe0)}, {'b', hex(0x2d4f96)}, {'C', hex(0x9ee8f5)},
        {'G', hex(0x62c24e)}, {'d', hex(0x2f7a3f)}, {'L', hex(0xb6ee7a)},
        {'N', hex(0x9a6238)}, {'n', hex(0x5e3a2a)}, {'T', hex(0xeac686)}, {'t', hex(0xc39250)},
        {'V', hex(0x9a62d8)}, {'v', hex(0x583c8c)}, {'l', hex(0xd4b6f7)},
        {'S', hex(0x737a8e)}, {'s', hex(0x454a5c)}, {'M', hex(0xc4ccda)},
        {'F', hex(0xfff1a8)}, {'f', hex(0xffb347)},
        {';', sf::Color(20, 16, 30, 80)},  // soft ground shadow
    };
    return p;
}

// Green fields: fresh greens, warm browns, blue water.
const Palette& fieldsPalette() {
    static const Palette p = commonPalette().with({
        // leaves and grass, dark to light
        {'1', hex(0x24553a)}, {'2', hex(0x347a3e)}, {'3', hex(0x4f9e45)}, {'4', hex(0x74bf52)}, {'5', hex(0xa4dc6a)},
        // bark and soil
        {'6', hex(0x4a2e22)}, {'7', hex(0x74482e)}, {'8', hex(0x9c673c)}, {'9', hex(0xc08c56)},
        // stone
        {'a', hex(0x4d4f60)}, {'b', hex(0x6e7184)}, {'c', hex(0x9396a6)}, {'e', hex(0xbcbfca)},
        // water
        {'i', hex(0x23407e)}, {'j', hex(0x2f62b4)}, {'m', hex(0x4a8ae0)}, {'p', hex(0x8cc4f4)}, {'q', hex(0xdaf2ff)},
        // blossom
        {'u', hex(0xf05a7e)}, {'x', hex(0xffb4c6)}, {'z', hex(0x7a3ab4)},
    });
    return p;
}

// Sandy desert: sun-bleached sand, terracotta rock, dusty greens, oasis water.
const Palette& desertPalette() {
    static const Palette p = commonPalette().with({
        // sand, dark to light
        {'1', hex(0xb07a48)}, {'2', hex(0xd09e5e)}, {'3', hex(0xe6bc78)}, {'4', hex(0xf4d698)}, {'5', hex(0xfff0c4)},
        // packed earth
        {'6', hex(0x5e4a3c)}, {'7', hex(0x806a54)}, {'8', hex(0x9c8468)}, {'9', hex(0xbaa282)},
        // red rock
        {'a', hex(0x6a2e2e)}, {'b', hex(0x9a4638)}, {'c', hex(0xc4684a)}, {'e', hex(0xe4946a)},
        // oasis water
        {'i', hex(0x1c5a6e)}, {'j', hex(0x21838f)}, {'m', hex(0x3aaeae)}, {'p', hex(0x7ed8c8)}, {'q', hex(0xd4fff0)},
        // cactus and scrub greens
        {'u', hex(0x2c5a3a)}, {'x', hex(0x4a8a4a)}, {'z', hex(0x7ab45a)}, {'A', hex(0xb4d67a)},
        // the worm's hide
        {'H', hex(0x5a2c34)}, {'I', hex(0x8a4a4a)}, {'J', hex(0xb8725e)}, {'Q', hex(0xdca07a)}, {'U', hex(0xf2cda0)},
        {'X', hex(0xd84a5a)}, {'Z', hex(0x8c1e3a)},
    });
    return p;
}

// Dark cave: cold blue-grey rock, glowing purples, deep teal water.
const Palette& cavePalette() {
    static const Palette p = commonPalette().with({
        // cave floor
        {'1', hex(0x1e1c2c)}, {'2', hex(0x2c2a3e)}, {'3', hex(0x3c3a52)}, {'4', hex(0x504e68)}, {'5', hex(0x6c6a86)},
        // cave dirt
        {'6', hex(0x2a2026)}, {'7', hex(0x3e2e30)}, {'8', hex(0x54403c)}, {'9', hex(0x6c5448)},
        // rock wall
        {'a', hex(0x15141f)}, {'b', hex(0x2a2c40)}, {'c', hex(0x41455e)}, {'e', hex(0x5e6480)},
        // underground water
        {'i', hex(0x0b1e2e)}, {'j', hex(0x113446)}, {'m', hex(0x1a5264)}, {'p', hex(0x3a8a96)}, {'q', hex(0x9ef0f0)},
        // glow purples (mushroom, crystals)
        {'u', hex(0x3c1e5e)}, {'x', hex(0x6c3aa8)}, {'z', hex(0xa66ae6)}, {'A', hex(0xe0b4ff)},
        // slime greens
        {'H', hex(0x1e5a2e)}, {'I', hex(0x32964a)}, {'J', hex(0x5cd06a)}, {'Q', hex(0xa8f49a)}, {'U', hex(0xeaffe0)},
        // golem stone
        {'X', hex(0x3a3848)}, {'Z', hex(0x5e5a6e)}, {'D', hex(0x86809a)}, {'0', hex(0xaea8bf)},
        // golem glow
        {'@', hex(0x4ef0d0)}, {'#', hex(0xb8fff0)},
    });
    return p;
}

// clang-format on

}  // namespace art
