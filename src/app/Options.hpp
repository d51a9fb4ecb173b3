#pragma once

// The player's comfort options, kept in their own file beside the settings
// file ("name=value" lines, see the README): game speed, sprint and crouch
// as hold or toggle, full or reduced flashes, and the way of playing
// (CLASSIC or RELAXED) with whether the death screen has offered RELAXED. Read leniently like the
// controls file: a bad line costs only its own option, which keeps its
// default, and one line on the error stream. Screen shake is not here: it
// stays a line of the controls file.

#include "gameplay/ModeRules.hpp"

#include <iosfwd>
#include <string>

class Options {
public:
    // One option, as a row of the OPTIONS page and a line of the file.
    // ModeOffered is no row of the page: the death screen sets it.
    enum class Kind : int { GameSpeed, Sprint, Crouch, Flashes, Mode, ModeOffered, Count };
    static constexpr int kKindCount = static_cast<int>(Kind::Count);
    // The game speeds on offer, in percent of the normal speed.
    static constexpr int kSpeeds[] = {100, 85, 70};
    static constexpr int kSpeedCount = 3;

    int gameSpeed() const { return speedPercent; }
    bool sprintToggles() const { return sprintToggle; }
    bool crouchToggles() const { return crouchToggle; }
    // Reduced: no screen-wide flashes, and the hit flashes on the enemies and
    // the duck become a short outline.
    bool reducedFlashes() const { return reduced; }
    // The way of playing that levels start in.
    PlayMode mode() const { return playMode; }
    // A death screen has offered RELAXED once; it does not ask again.
    bool modeOffered() const { return offered; }

    void setGameSpeed(int percent);
    void setSprintToggles(bool on) { sprintToggle = on; }
    void setCrouchToggles(bool on) { crouchToggle = on; }
    void setReducedFlashes(bool on) { reduced = on; }
    void setMode(PlayMode mode) { playMode = mode; }
    void setModeOffered(bool on) { offered = on; }

    // The next or previous choice of an option (the speeds in their order,
    // the switches flipped).
    void step(Kind kind, int direction);
    // The choice shown on the OPTIONS page ("100%", "HOLD", "REDUCED").
    std::string valueText(Kind kind) const;
    static const char* name(Kind kind);

    // A simulation step of `dt` real seconds at the chosen game speed.
    float simulationStep(float dt) const { return dt * static_cast<float>(speedPercent) / 100.f; }

    // Reads "name=value" lines; `fileName` names the file in the error lines.
    void read(std::istream& in, const std::string& fileName);
    bool write(std::ostream& out) const;
    // The options of the file at `path`, the defaults when there is none (or
    // it is not a regular file: a pipe there is never opened).
    static Options load(const std::string& path);
    // Writes the file anew through a temporary file; false (with one line on
    // the error stream) when that fails.
    bool save(const std::string& path) const;

    bool operator==(const Options& other) const;
    bool operator!=(const Options& other) const { return !(*this == other); }

private:
    int speedPercent = 100;
    bool sprintToggle = false;
    bool crouchToggle = false;
    bool reduced = false;
    PlayMode playMode = PlayMode::Classic;
    bool offered = false;
};
