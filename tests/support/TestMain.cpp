// The main() of every test program. With a display it keeps one graphics
// resource alive for the whole run, so that the graphics library's shared
// context is made once instead of around every test that draws; without a
// display nothing graphical is created at all.

#include "support/Display.hpp"

#include <SFML/Graphics/Texture.hpp>

#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>

namespace testsupport {

bool haveDisplay() {
    const char* display = std::getenv("DISPLAY");
    return display != nullptr && display[0] != '\0';
}

namespace {

class KeepGraphicsContext : public ::testing::Environment {
public:
    void SetUp() override {
        if (haveDisplay()) keeper = std::make_unique<sf::Texture>();
    }
    void TearDown() override { keeper.reset(); }

private:
    std::unique_ptr<sf::Texture> keeper;
};

}  // namespace

}  // namespace testsupport

int main(int argc, char** argv) {
    ::testing::InitGoogleTest(&argc, argv);
    ::testing::AddGlobalTestEnvironment(new testsupport::KeepGraphicsContext);
    return RUN_ALL_TESTS();
}
