#pragma once

#include "actors/AnimState.hpp"

#include <SFML/Graphics/Texture.hpp>

#include <map>
#include <memory>
#include <string>
#include <vector>

// A small frame animator: one clip of textures per animation state, the
// current state, the current frame and the time spent on it.
//
// Frames are held through unique_ptr so that a texture keeps its address for
// as long as its clip keeps it, also when the animation itself is moved.
// An Animation can be moved but not copied.
class Animation {
public:
    struct Clip {
        std::vector<std::unique_ptr<sf::Texture>> frames;
        float frameTime = 0.12f;
        bool loop = true;
    };

    Animation() = default;
    Animation(const Animation&) = delete;
    Animation& operator=(const Animation&) = delete;
    Animation(Animation&&) = default;
    Animation& operator=(Animation&&) = default;

    // Loads every path in order into the clip of `state`. At the first file
    // that fails, reports it, keeps the clips as they were and returns false.
    // An empty list also returns false. State, frame and time are untouched.
    bool load(AnimState state, const std::vector<std::string>& paths, float frameTime, bool loop);

    // Replaces the idle clip; switches to Idle from any other state.
    void setIdle(const std::vector<std::string>& paths, float frameTime, bool loop);

    // Switches state (restarting at frame 0) only when `s` differs.
    void play(AnimState s);

    void update(float dt);

    // The current frame's texture, or nullptr when the state has no frames.
    const sf::Texture* getTexture() const;
    AnimState getState() const { return state; }
    int getFrame() const { return frame; }
    float getElapsed() const { return elapsed; }
    const Clip* getClip(AnimState s) const;

    // Whether `texture` is one of the frames this animation owns.
    bool owns(const sf::Texture* texture) const;

    // Removes every clip and its textures; back to Idle, frame 0.
    void clear();

private:
    std::map<AnimState, Clip> clips;
    AnimState state = AnimState::Idle;
    int frame = 0;
    float elapsed = 0.f;
};
