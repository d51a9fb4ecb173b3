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

// Green fields: sunny yellow-green grass, deeper blue-green leaves, warm
// browns, blue water.
const Palette& fieldsPalette() {
    static const Palette p = commonPalette().with({
        // leaves, dark to light
        {'1', hex(0x173f33)}, {'2', hex(0x22604a)}, {'3', hex(0x2f7d55)}, {'4', hex(0x45a064)}, {'5', hex(0x7cc77e)},
        // grass, dark to light
        {'H', hex(0x5a9438)}, {'I', hex(0x6ba541)}, {'J', hex(0x7db64a)}, {'Q', hex(0x93c655)}, {'U', hex(0xb2d96c)},
        // the collectible plant: emerald leaves, lime edges, a clay pot
        {'A', hex(0x0f5e3c)}, {'D', hex(0x17905a)}, {'X', hex(0x5fe08a)}, {'Z', hex(0xd4ffb0)},
        {'@', hex(0xb8552e)}, {'#', hex(0xe07a45)},
        // bark and soil
        {'6', hex(0x4a2e22)}, {'7', hex(0x74482e)}, {'8', hex(0x9c673c)}, {'9', hex(0xc08c56)},
        // stone
        {'a', hex(0x383a4a)}, {'b', hex(0x585b6e)}, {'c', hex(0x7a7d90)}, {'e', hex(0xa6a9b8)},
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
        // dry scrub: olive twigs, straw tips
        {'D', hex(0x4a3c22)}, {'@', hex(0x6e5a2e)}, {'#', hex(0x9a8040)},
        // the worm's hide
        {'H', hex(0x5a2c34)}, {'I', hex(0x8a4a4a)}, {'J', hex(0xb8725e)}, {'Q', hex(0xdca07a)}, {'U', hex(0xf2cda0)},
        {'X', hex(0xd84a5a)}, {'Z', hex(0x8c1e3a)},
    });
    return p;
}

// Cave: a cool grey stone floor between near-black rock walls, warm gravel
// paths, glowing teal water and purples.
const Palette& cavePalette() {
    static const Palette p = commonPalette().with({
        // cave floor
        {'1', hex(0x3a3c4a)}, {'2', hex(0x4c4f5f)}, {'3', hex(0x5c5f70)}, {'4', hex(0x6e7183)}, {'5', hex(0x898ca0)},
        // gravel path
        {'6', hex(0x5a4030)}, {'7', hex(0x76563c)}, {'8', hex(0x8e6c4a)}, {'9', hex(0xab8a62)},
        // rock wall
        {'a', hex(0x07070c)}, {'b', hex(0x14141f)}, {'c', hex(0x1f2030)}, {'e', hex(0x34374c)},
        // underground water
        {'i', hex(0x0a4446)}, {'j', hex(0x0e5c5c)}, {'m', hex(0x168078)}, {'p', hex(0x3cb0a4)}, {'q', hex(0xa8f8ec)},
        // glow purples (mushroom, crystals)
        {'u', hex(0x3c1e5e)}, {'x', hex(0x6c3aa8)}, {'z', hex(0xa66ae6)}, {'A', hex(0xe0b4ff)},
        // slime greens
        {'H', hex(0x1e5a2e)}, {'I', hex(0x32964a)}, {'J', hex(0x5cd06a)}, {'Q', hex(0xa8f49a)}, {'U', hex(0xeaffe0)},
        // golem: warm sandstone, so that it stands out on the cool grey floor
        {'X', hex(0x6e5444)}, {'Z', hex(0xac9070)}, {'D', hex(0xd0b68e)}, {'0', hex(0xeedcb8)},
        // golem glow
        {'@', hex(0x4ef0d0)}, {'#', hex(0xb8fff0)},
    });
    return p;
}

// clang-format on

}  // namespace art
