/*
 * Gathers the pictures of each art group into one list, in call order.
 */
#include "Art.hpp"

namespace art {

std::vector<Picture> allPictures() {
    std::vector<Picture> out;
    addDuck(out);
    addEnemies(out);
    addBosses(out);
    addNpc(out);
    addTiles(out);
    addDecorations(out);
    addItems(out);
    return out;
}

}  // namespace art
