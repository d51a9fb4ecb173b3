#include "audio/SoundManager.hpp"

#include "app/Assets.hpp"
#include "app/Resources.hpp"
#include "audio/Mp3SoundFileReader.hpp"
#include "gameplay/LevelTable.hpp"

#include <algorithm>
#include <cmath>
#include <iostream>
#include <string>

namespace {

// The effect files are listed in the order of SoundManager::Sound.
static_assert(assets::kEffectFiles.size() == SoundManager::kSoundCount);

SoundManager::Sound effectAt(std::size_t index) { return static_cast<SoundManager::Sound>(index); }

const float kNpcVolumeFactor = 1.2f;

// The limiter's sums. An effect's loudness is taken 10 ms at a time, each
// block holding the loudest of its neighbours 20 ms either way, so that the
// sum stays an upper bound however the mixer lines the voices up.
const float kBlockSeconds = 0.01f;
const int kBlockSpread = 2;
// OpenAL Soft puts a mono effect in the middle of the stereo field at about
// 0.6 of its level in each channel (measured through its wave device).
const float kMonoOutputGain = 0.6f;
// The music's own loudest (its tracks peak under -1 dBFS), scaled by its
// volume, is left room for.
const float kMusicPeak = 0.891f;
// However loud the music is set, effects keep at least this much room, so
// that they never fall silent.
const float kMinEffectRoom = 0.3f;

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
    // Every effect voice follows the limiter's gain, the one starting too.
    effectGain = limitedEffectGain(sound, &pool[index]);
    applySfxVolume();
    pool[index].play();
}

const std::vector<float>& SoundManager::peakEnvelope(Sound sound) {
    auto found = envelopes.find(sound);
    if (found != envelopes.end()) return found->second;
    std::vector<float>& envelope = envelopes[sound];
    auto buffer = buffers.find(sound);
    if (buffer == buffers.end() || buffer->second.getSampleCount() == 0) return envelope;
    const sf::SoundBuffer& b = buffer->second;
    const std::size_t channels = std::max(1u, b.getChannelCount());
    const std::size_t frames = b.getSampleCount() / channels;
    const std::size_t block =
        std::max<std::size_t>(1, static_cast<std::size_t>(b.getSampleRate() * kBlockSeconds));
    const float outputGain = channels == 1 ? kMonoOutputGain : 1.f;
    std::vector<float> own((frames + block - 1) / block, 0.f);
    const sf::Int16* samples = b.getSamples();
    for (std::size_t i = 0; i < frames * channels; ++i) {
        const float level = std::abs(static_cast<float>(samples[i])) / 32768.f;
        float& slot = own[i / channels / block];
        slot = std::max(slot, level * outputGain);
    }
    envelope.assign(own.size(), 0.f);
    for (std::size_t k = 0; k < own.size(); ++k) {
        const std::size_t from = k >= kBlockSpread ? k - kBlockSpread : 0;
        const std::size_t to = std::min(own.size(), k + kBlockSpread + 1);
        envelope[k] = *std::max_element(own.begin() + static_cast<std::ptrdiff_t>(from),
                                        own.begin() + static_cast<std::ptrdiff_t>(to));
    }
    return envelope;
}

// The room left under the ceiling is what the music may take at most; the
// effects share the rest. Their loudest sum is taken over what is still to
// come of every voice playing, with the new one from its start.
float SoundManager::limitedEffectGain(Sound starting, const sf::Sound* restarted) {
    std::vector<float> sum = peakEnvelope(starting);
    for (auto& entry : voices) {
        const std::vector<float>& envelope = peakEnvelope(entry.first);
        for (const sf::Sound& voice : entry.second) {
            if (&voice == restarted || voice.getStatus() != sf::SoundSource::Playing) continue;
            const auto at = static_cast<std::size_t>(
                std::max(0.f, voice.getPlayingOffset().asSeconds() / kBlockSeconds));
            // Ahead of the reported offset too: the mixer may be a little
            // behind or ahead of it.
            const std::size_t from = at >= kBlockSpread ? at - kBlockSpread : 0;
            if (from >= envelope.size()) continue;
            if (sum.size() < envelope.size() - from) sum.resize(envelope.size() - from, 0.f);
            for (std::size_t k = from; k < envelope.size(); ++k) sum[k - from] += envelope[k];
        }
    }
    const float loudest = sum.empty() ? 0.f : *std::max_element(sum.begin(), sum.end());
    const float loudestAtVolume = loudest * sfxVolume / 100.f;
    const float room = std::max(kOutputCeiling - musicPeak(), kMinEffectRoom);
    return loudestAtVolume > room ? room / loudestAtVolume : 1.f;
}

float SoundManager::musicPeak() const {
    float gain = 0.f;
    if (isPlaying(currentMusic)) gain = musicVolume / 100.f;
    if (isPlaying(Track::NpcDialogue))
        gain = std::max(gain, musicVolume * kNpcVolumeFactor / 100.f);
    return kMusicPeak * std::min(gain, 1.f);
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
    envelopes.clear();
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
        for (sf::Sound& voice : entry.second) voice.setVolume(sfxVolume * effectGain);
}
