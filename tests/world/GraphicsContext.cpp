// With a display, keeps one graphics resource alive for the whole run, so that
// the graphics library's shared context is made once instead of around every
// test that draws. Without a display nothing graphical is created at all.

#include "WorldTestSupport.hpp"

#include <SFML/Graphics/Texture.hpp>

#include <gtest/gtest.h>

#include <memory>

namespace {

class KeepGraphicsContext : public ::testing::Environment {
public:
    void SetUp() override {
        if (worldtest::haveDisplay()) keeper = std::make_unique<sf::Texture>();
    }
    void TearDown() override { keeper.reset(); }

private:
    std::unique_ptr<sf::Texture> keeper;
};

[[maybe_unused]] ::testing::Environment* const kKeepGraphicsContext =
    ::testing::AddGlobalTestEnvironment(new KeepGraphicsContext);

}  // namespace
