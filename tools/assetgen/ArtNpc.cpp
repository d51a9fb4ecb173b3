// The friendly plant grower: 16 x 24 grid drawn 2x into 32 x 48, facing
// the viewer (the game never mirrors him), feet on the bottom row.
#include "Art.hpp"
#include "Palettes.hpp"

namespace art {
namespace {

// clang-format off
const Grid kNpc = {
    "......KKKK......",
    "....KKGGGGKK....",
    "...KGGYYYYGGK...",
    "...KYYRRRRYYK...",
    "...KRRRRRRRRK...",
    "...KnKTTTTKnK...",
    "....KTTTTTTK....",
    "....KtnnTnnK....",
    "....KTTTTTtK....",
    "....KTTrrTtK....",
    ".....KtTTtK.....",
    "....KKdGGdKK....",
    "...KGGGdGGGGK...",
    "..KGGGGGLGGGGK..",
    "..KGGGGLLLGGGK..",
    "..KTKGGGLGGKTK..",
    "..KtKGGGGGGKtK..",
    "...KKbbbbbbKK...",
    "....KBBBBBBK....",
    "....KBBKKBBK....",
    "....KBBKKBBK....",
    "....KbBKKbBK....",
    "....KTTKKTTK....",
    "...KNNNKKNNNK...",
};
// clang-format on

}  // namespace

void addNpc(std::vector<Picture>& out) {
    out.push_back(picture(assets::kNpc, kNpc, commonPalette(), 2, 2.f));
}

}  // namespace art
