/*
 * Turns elapsed time into a frame number for the state being played and hands out that frame's
 * texture. Clips are filled by load, the state is chosen by play or setIdle, and update moves the
 * frame on within that state's clip. A state without a clip is allowed: update then changes
 * nothing and getTexture returns nullptr.
 */
#include "actors/Animation.hpp"

#include "app/Resources.hpp"

#include <algorithm>
#include <cmath>
#include <iostream>

bool Animation::load(AnimState s, const std::vector<std::string>& paths, float frameTime,
                     bool loop) {
    if (paths.empty()) {
        return false;
    }
    // Gathered aside, so clips[s] is touched only once every file has loaded; an early return
    // frees the textures read so far.
    std::vector<std::unique_ptr<sf::Texture>> loaded;
    loaded.reserve(paths.size());
    for (const std::string& path : paths) {
        auto texture = std::make_unique<sf::Texture>();
        if (!resources::quietly([&] { return texture->loadFromFile(path); })) {
            std::cerr << "Failed to load texture: " << path << "\n";
            return false;
        }
        loaded.push_back(std::move(texture));
    }
    Clip& clip = clips[s];
    // Destroys the clip's previous textures, so pointers to them obtained earlier become invalid.
    clip.frames = std::move(loaded);
    clip.frameTime = frameTime;
    clip.loop = loop;
    if (s == state && frame >= static_cast<int>(clip.frames.size())) {
        // The new clip may be shorter than the one it replaced.
        frame = clip.loop ? frame % static_cast<int>(clip.frames.size())
                          : static_cast<int>(clip.frames.size()) - 1;
    }
    return true;
}

void Animation::setIdle(const std::vector<std::string>& paths, float frameTime, bool loop) {
    load(AnimState::Idle, paths, frameTime, loop);
    if (state != AnimState::Idle) {
        state = AnimState::Idle;
        frame = 0;
        elapsed = 0.f;
    }
}

void Animation::play(AnimState s) {
    if (s == state) {
        return;
    }
    state = s;
    frame = 0;
    elapsed = 0.f;
}

void Animation::update(float dt) {
    // Written as a negation so that NaN is refused along with zero and negative times.
    if (!(dt > 0.f)) {
        return;
    }
    auto it = clips.find(state);
    if (it == clips.end()) {
        return;
    }
    const Clip& clip = it->second;
    const int count = static_cast<int>(clip.frames.size());
    if (count <= 1) {
        return;
    }
    if (!(clip.frameTime > 0.f)) {
        // A clip without a positive frame time stands still.
        return;
    }
    elapsed += dt;
    // One long update can pass several frames: 0.35 s at 0.1 s per frame gives 3 steps and leaves
    // 0.05 s for the next call.
    const float steps = std::floor(elapsed / clip.frameTime);
    if (!(steps > 0.f)) {
        return;
    }
    elapsed -= steps * clip.frameTime;
    if (elapsed < 0.f) {
        elapsed = 0.f;
    }
    if (clip.loop) {
        // Reduced while still a float, since a huge step count would not fit an int. With 4
        // frames, frame 3 and 6 steps advance by 2 to frame 1.
        const int advance = static_cast<int>(std::fmod(steps, static_cast<float>(count)));
        frame = (frame + advance) % count;
    } else {
        const float target = static_cast<float>(frame) + steps;
        frame = target >= static_cast<float>(count - 1) ? count - 1 : static_cast<int>(target);
    }
}

const sf::Texture* Animation::getTexture() const {
    auto it = clips.find(state);
    if (it == clips.end() || it->second.frames.empty()) {
        return nullptr;
    }
    const auto& frames = it->second.frames;
    const int index = std::clamp(frame, 0, static_cast<int>(frames.size()) - 1);
    return frames[static_cast<std::size_t>(index)].get();
}

const Animation::Clip* Animation::getClip(AnimState s) const {
    auto it = clips.find(s);
    return it == clips.end() ? nullptr : &it->second;
}

bool Animation::owns(const sf::Texture* texture) const {
    if (texture == nullptr) {
        return false;
    }
    for (const auto& entry : clips) {
        for (const auto& owned : entry.second.frames) {
            // Compares addresses, not pictures.
            if (owned.get() == texture) {
                return true;
            }
        }
    }
    return false;
}

void Animation::clear() {
    clips.clear();
    state = AnimState::Idle;
    frame = 0;
    elapsed = 0.f;
}
