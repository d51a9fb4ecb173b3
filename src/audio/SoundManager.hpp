#pragma once

#include <SFML/Audio/Music.hpp>
#include <SFML/Audio/Sound.hpp>
#include <SFML/Audio/SoundBuffer.hpp>
#include <SFML/System/Time.hpp>

#include <cstdint>
#include <functional>
#include <iosfwd>
#include <memory>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

// The one owner of all audio: the sound effects with four voices each, the
// looping music tracks (title, one per biome, the NPC voice loop) and the
// user settings, which it reads from and writes to the settings file.
//
// The game reaches it through instance(). The audio objects are made by
// load(); shutdown() releases them all before the process ends (main calls
// it), after which every call stays harmless and plays nothing.
class SoundManager {
public:
    enum Sound : std::int32_t {
        MenuClick = 0,
        DialogueBlip = 1,
        Pickup = 2,
        Hurt = 3,
        Death = 4,
        Attack = 5,
        EnemyHit = 6,
        Win = 7,
        Dash = 8,
        Hop = 9,
        // Added later; the numbers above stay as they are.
        Shotgun = 10,
        Refuse = 11,
        SlimeShot = 12,
        BossDefeated = 13,
    };
    static constexpr int kSoundCount = 14;
    static constexpr int kVoicesPerSound = 4;

    // Names the music tracks for currentTrack() and the track probes below.
    enum class Track { Fields, Menu, Desert, Cave, NpcDialogue };

    static SoundManager* instance();

    // The game uses instance(); separate managers exist only in tests.
    SoundManager();
    ~SoundManager();
    SoundManager(const SoundManager&) = delete;
    SoundManager& operator=(const SoundManager&) = delete;

    void load();
    void play(Sound sound);
    void startMusic();
    void stopMusic();
    void playLevelMusic(int level);
    void playNpcDialogue();
    void stopNpcDialogue();

    // Stops and frees every sound, buffer and track. Later calls play
    // nothing and load() does not bring them back. Settings keep working.
    void shutdown();

    // Settings (kept in the settings file).
    void loadSettings();
    void saveSettings() const;
    // The same from and to the text of a settings file in memory: the first
    // reads every key from the start of what `in` holds, the second writes
    // the five lines and returns false when the stream fails.
    void loadSettings(std::istream& in);
    bool saveSettings(std::ostream& out) const;
    std::pair<int, int> getResolution() const;
    bool getFullscreen() const;
    float getMusicVolume() const;
    float getSfxVolume() const;
    void setMusicVolume(float volume);
    void setSfxVolume(float volume);
    void setResolution(int width, int height);
    void setFullscreen(bool enabled);

    // Read-only probes.
    bool isLoaded() const { return audioLoaded; }
    bool isShutDown() const { return released; }
    Track getCurrentTrack() const { return currentMusic; }
    int getCurrentLevel() const { return currentLevel; }
    int getNextVoice(Sound sound) const;
    sf::SoundSource::Status getVoiceStatus(Sound sound, int voice) const;
    float getVoiceVolume(Sound sound, int voice) const;
    sf::SoundSource::Status getTrackStatus(Track track) const;
    float getTrackVolume(Track track) const;
    sf::Time getTrackOffset(Track track) const;
    // The limiter's gain on every effect voice now (1: none).
    float getEffectGain() const { return effectGain; }

    // Effects that start together must not clip the output: the limiter keeps
    // the loudest the effects playing could add up to, with the music's
    // loudest on top, at or below this level (-1.2 dBFS).
    static constexpr float kOutputCeiling = 0.871f;

private:
    // Looks a key up in the settings text; false when it has no readable value.
    using SettingLookup = std::function<bool(const std::string& key, float& value)>;
    void applySettings(const SettingLookup& lookup);

    sf::Music* music(Track track) const;
    bool isPlaying(Track track) const;
    bool isPaused(Track track) const;
    void playTrack(Track track);
    void applyMusicVolume();
    void applySfxVolume();
    // The limiter: the loudest moments of an effect, 10 ms at a time (read
    // from its samples on first use), and the effect gain that keeps the
    // voices playing and `starting` under the ceiling.
    const std::vector<float>& peakEnvelope(Sound sound);
    float limitedEffectGain(Sound starting, const sf::Sound* restarted);
    float musicPeak() const;

    std::unordered_map<Sound, sf::SoundBuffer> buffers;
    std::unordered_map<Sound, std::vector<sf::Sound>> voices;
    std::unordered_map<Sound, std::int32_t> nextVoice;
    std::unordered_map<Sound, std::vector<float>> envelopes;
    float effectGain = 1.f;
    // Held by pointer so that shutdown() can free them before static
    // destruction; made by load().
    std::unique_ptr<sf::Music> fieldsMusic;
    std::unique_ptr<sf::Music> menuMusic;
    std::unique_ptr<sf::Music> desertMusic;
    std::unique_ptr<sf::Music> caveMusic;
    std::unique_ptr<sf::Music> npcDialogue;
    Track currentMusic = Track::Fields;  // never Track::NpcDialogue
    std::int32_t currentLevel = -1;
    float musicVolume = 35.f;
    float sfxVolume = 80.f;
    std::int32_t resWidth = 1280;
    std::int32_t resHeight = 720;
    bool fullscreen = true;
    bool audioLoaded = false;
    bool released = false;
};
