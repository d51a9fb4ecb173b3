#include "audio/SoundManager.hpp"

#include "app/Assets.hpp"
#include "app/Resources.hpp"
#include "audio/Mp3SoundFileReader.hpp"
#include "gameplay/LevelTable.hpp"

#include <iostream>
#include <string>

namespace {

// The effect files are listed in the order of SoundManager::Sound.
static_assert(assets::kEffectFiles.size() == SoundManager::kSoundCount);

SoundManager::Sound effectAt(std::size_t index) { return static_cast<SoundManager::Sound>(index); }

const float kNpcVolumeFactor = 1.2f;

}  // namespace

SoundManager* SoundManager::instance() {
    static SoundManager manager;
    return &manager;
}

SoundManager::SoundManager() = default;

SoundManager::~SoundManager() { shutdown(); }

void SoundManager::load() {
    if (audioLoaded || released) return;
    loadSettings();
    Mp3SoundFileReader::registerOnce();

    // SFML explains every file it cannot open, and a missing audio device, on
    // its own error stream; that text is caught here, and the game writes its
    // own single line per failure instead.
    resources::SfmlErrorCapture sfmlErrors;

    // The first audio object opens the audio device. Without one (a machine
    // with no sound card and no fallback driver) SFML would report a failed
    // OpenAL call on every later audio call, thousands of lines a second, so
    // the game then runs silent instead: nothing is made, every call below
    // finds nothing to play.
    buffers[effectAt(0)];
    const std::string deviceErrors = sfmlErrors.text();
    if (deviceErrors.find("audio device") != std::string::npos ||
        deviceErrors.find("audio context") != std::string::npos) {
        buffers.clear();
        std::cerr << "Failed to open the audio device\n";
        audioLoaded = true;
        currentMusic = Track::Fields;
        return;
    }

    for (std::size_t i = 0; i < assets::kEffectFiles.size(); ++i) {
        const Sound effect = effectAt(i);
        const std::string fileName = assets::kEffectFiles[i];
        sf::SoundBuffer& buffer = buffers[effect];
        resources::load(buffer, assets::sound(fileName),
                        "Failed to load sound: " + fileName + "\n");
        std::vector<sf::Sound>& pool = voices[effect];
        pool.clear();
        pool.resize(kVoicesPerSound);
        for (sf::Sound& voice : pool) voice.setBuffer(buffer);
        nextVoice[effect] = 0;
    }

    struct TrackFile {
        std::unique_ptr<sf::Music>& track;
        const char* fileName;
        const char* failure;
        float volumeFactor;
    };
    const TrackFile tracks[] = {
        {fieldsMusic, assets::kFieldsMusic, "Failed to load music\n", 1.f},
        {menuMusic, assets::kTitleMusic, "Failed to load main menu music\n", 1.f},
        {desertMusic, assets::kDesertMusic, "Failed to load desert music\n", 1.f},
        {caveMusic, assets::kCaveMusic, "Failed to load cave music\n", 1.f},
        {npcDialogue, assets::kNpcVoice, "Failed to load npc dialogue audio\n", kNpcVolumeFactor},
    };
    for (const TrackFile& entry : tracks) {
        entry.track = std::make_unique<sf::Music>();
        resources::open(*entry.track, assets::sound(entry.fileName), entry.failure);
        entry.track->setLoop(true);
        entry.track->setVolume(musicVolume * entry.volumeFactor);
    }

    audioLoaded = true;
    currentMusic = Track::Fields;
}

void SoundManager::play(Sound sound) {
    auto found = voices.find(sound);
    if (found == voices.end() || found->second.empty()) return;
    std::vector<sf::Sound>& pool = found->second;
    std::int32_t& next = nextVoice[sound];
    std::int32_t index = next;
    if (index < 0 || index >= static_cast<std::int32_t>(pool.size())) index = 0;
    next = (index + 1) % static_cast<std::int32_t>(pool.size());
    pool[index].setVolume(sfxVolume);
    pool[index].play();
}

void SoundManager::startMusic() {
    if (currentMusic != Track::Menu) {
        if (sf::Music* current = music(currentMusic)) current->stop();
        currentMusic = Track::Menu;
        if (sf::Music* menu = music(Track::Menu)) menu->setVolume(musicVolume);
        currentLevel = -1;
    }
    if (!isPlaying(currentMusic)) playTrack(currentMusic);
}

void SoundManager::stopMusic() {
    if (isPlaying(currentMusic)) music(currentMusic)->stop();
}

void SoundManager::playLevelMusic(int level) {
    if (isPlaying(Track::NpcDialogue)) npcDialogue->stop();

    if (level != currentLevel) {
        if (sf::Music* current = music(currentMusic)) current->stop();
        currentLevel = level;
        currentMusic = levelMusic(level);
        if (sf::Music* current = music(currentMusic)) current->setVolume(musicVolume);
    } else if (isPlaying(currentMusic)) {
        return;
    }
    playTrack(currentMusic);
}

void SoundManager::playNpcDialogue() {
    if (isPlaying(Track::NpcDialogue)) return;
    if (isPlaying(currentMusic)) music(currentMusic)->pause();
    playTrack(Track::NpcDialogue);
}

void SoundManager::stopNpcDialogue() {
    // Only playNpcDialogue pauses a track, so a paused track is always one
    // waiting for the NPC to finish. It is resumed even when the NPC loop
    // never started (its file could not be opened); otherwise the level
    // music would stay silent after the first conversation.
    const bool npcPlaying = isPlaying(Track::NpcDialogue);
    if (!npcPlaying && !isPaused(currentMusic)) return;
    if (npcPlaying) npcDialogue->stop();
    if (isPaused(currentMusic)) music(currentMusic)->play();
}

void SoundManager::shutdown() {
    for (auto& entry : voices)
        for (sf::Sound& voice : entry.second) voice.stop();
    voices.clear();
    buffers.clear();
    nextVoice.clear();
    for (std::unique_ptr<sf::Music>* track :
         {&npcDialogue, &fieldsMusic, &menuMusic, &desertMusic, &caveMusic}) {
        if (*track) (*track)->stop();
        track->reset();
    }
    released = true;
}

int SoundManager::getNextVoice(Sound sound) const {
    auto found = nextVoice.find(sound);
    return found == nextVoice.end() ? 0 : found->second;
}

sf::SoundSource::Status SoundManager::getVoiceStatus(Sound sound, int voice) const {
    auto found = voices.find(sound);
    if (found == voices.end() || voice < 0 || voice >= static_cast<int>(found->second.size()))
        return sf::SoundSource::Stopped;
    return found->second[voice].getStatus();
}

float SoundManager::getVoiceVolume(Sound sound, int voice) const {
    auto found = voices.find(sound);
    if (found == voices.end() || voice < 0 || voice >= static_cast<int>(found->second.size()))
        return 0.f;
    return found->second[voice].getVolume();
}

sf::SoundSource::Status SoundManager::getTrackStatus(Track track) const {
    const sf::Music* m = music(track);
    return m ? m->getStatus() : sf::SoundSource::Stopped;
}

float SoundManager::getTrackVolume(Track track) const {
    const sf::Music* m = music(track);
    return m ? m->getVolume() : 0.f;
}

sf::Time SoundManager::getTrackOffset(Track track) const {
    const sf::Music* m = music(track);
    return m ? m->getPlayingOffset() : sf::Time::Zero;
}

sf::Music* SoundManager::music(Track track) const {
    switch (track) {
    case Track::Fields: return fieldsMusic.get();
    case Track::Menu: return menuMusic.get();
    case Track::Desert: return desertMusic.get();
    case Track::Cave: return caveMusic.get();
    case Track::NpcDialogue: return npcDialogue.get();
    }
    return nullptr;
}

bool SoundManager::isPlaying(Track track) const {
    return getTrackStatus(track) == sf::SoundSource::Playing;
}

bool SoundManager::isPaused(Track track) const {
    return getTrackStatus(track) == sf::SoundSource::Paused;
}

void SoundManager::playTrack(Track track) {
    // A track whose file could not be opened stays silent; asking SFML to
    // play it would only print an error line on every attempt.
    sf::Music* m = music(track);
    if (m && m->getChannelCount() > 0) m->play();
}

void SoundManager::applyMusicVolume() {
    for (Track track : {Track::Fields, Track::Menu, Track::Desert, Track::Cave})
        if (sf::Music* m = music(track)) m->setVolume(musicVolume);
    if (npcDialogue) npcDialogue->setVolume(musicVolume * kNpcVolumeFactor);
}

void SoundManager::applySfxVolume() {
    for (auto& entry : voices)
        for (sf::Sound& voice : entry.second) voice.setVolume(sfxVolume);
}
