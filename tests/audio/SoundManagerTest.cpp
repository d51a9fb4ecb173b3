/*
 * Drives a SoundManager through its calls and reads back track status, offset, volume and voice
 * turns, with stderr captured where silence or an exact message matters. The fixture points
 * APPDATA and the working folder at temporary places before a manager is made, because load()
 * finds both zarvi.cfg and the sounds through them. Tests that need sound call writeSounds()
 * first, then load(), then the calls they check. Offsets tell a track that went on playing from
 * one that was started anew.
 */
#include "audio/SoundManager.hpp"

#include "AudioTestSupport.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace audiotest;

namespace {

using Status = sf::SoundSource::Status;
using Track = SoundManager::Track;

// The loops over all tracks use this list, so a track left out of it would go unchecked in
// expectOnlyPlaying() and in the tests that expect silence.
const Track kAllTracks[] = {Track::Fields, Track::Menu, Track::Desert, Track::Cave,
                            Track::NpcDialogue};

// Runs in a temporary folder that holds the game's sounds (made here, so
// the tests do not depend on the asset generator), with the settings file
// in another temporary folder.
class SoundManagerTest : public ::testing::Test {
protected:
    // The comma expression creates the game folder before its path reaches ScopedCwd, as a process
    // cannot change into a folder that does not exist.
    SoundManagerTest()
        : appData("APPDATA", (folder / "appdata").string()),
          userProfile("USERPROFILE", std::nullopt),
          cwd((fs::create_directories(folder / "game"), folder / "game")) {}

    // A fatal failure in writeGameSounds() ends only this helper: the calling test is marked as
    // failed but runs on.
    void writeSounds(const std::vector<std::string>& skip = {}) {
        ASSERT_NO_FATAL_FAILURE(writeGameSounds(folder / "game", skip));
    }

    // Lets the selected track play on for a moment, so that a restart
    // would be seen as a drop in its offset.
    sf::Time letPlay(const SoundManager& sound, Track track) {
        // EXPECT rather than ASSERT, because ASSERT macros return without a value and this method
        // has one to return. The 250 ms give a margin: a restarted track would read near 0 and
        // fall below the returned offset.
        EXPECT_TRUE(waitFor([&] { return sound.getTrackOffset(track) >= sf::milliseconds(250); }));
        return sound.getTrackOffset(track);
    }

    // Every other track must be Stopped exactly, so one that is merely Paused fails as well. Tests
    // with a paused level track therefore compare the statuses one by one.
    void expectOnlyPlaying(const SoundManager& sound, Track playing) {
        for (Track track : kAllTracks)
            EXPECT_EQ(sound.getTrackStatus(track),
                      track == playing ? Status::Playing : Status::Stopped)
                << "track " << static_cast<int>(track);
    }

    // Members are built in this order and destroyed in reverse. The folder must come first since
    // the other three are set up with paths or state that depend on it, and it is the last to go,
    // after the working folder's guard.
    TempDir folder;
    ScopedEnv appData;
    ScopedEnv userProfile;
    ScopedCwd cwd;
};

// The other tests build managers of their own. That isLoaded() is false here relies on nothing
// having loaded the shared instance earlier in the same process.
TEST_F(SoundManagerTest, InstanceIsOneObject) {
    SoundManager* first = SoundManager::instance();
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first, SoundManager::instance());
    EXPECT_FALSE(first->isLoaded());
}

TEST_F(SoundManagerTest, NothingPlaysBeforeLoad) {
    SoundManager sound;
    ::testing::internal::CaptureStderr();
    sound.play(SoundManager::Pickup);
    sound.startMusic();
    sound.playNpcDialogue();
    sound.stopNpcDialogue();
    sound.playLevelMusic(2);
    sound.stopMusic();
    EXPECT_EQ(::testing::internal::GetCapturedStderr(), "");
    // Before load() a play() does not even use up a voice, unlike after a load() that found no
    // files, where the turn moves on.
    EXPECT_EQ(sound.getNextVoice(SoundManager::Pickup), 0);
    // The choice of track and level is recorded although nothing can sound, and the stopMusic()
    // that follows does not undo it.
    EXPECT_EQ(sound.getCurrentTrack(), Track::Desert);
    EXPECT_EQ(sound.getCurrentLevel(), 2);
    for (Track track : kAllTracks) EXPECT_EQ(sound.getTrackStatus(track), Status::Stopped);
}

TEST_F(SoundManagerTest, LoadsEverySoundQuietlyAndReadsSettingsFirst) {
    writeSounds();
    // Written before load(), which is where the volumes are read. The NPC loop runs at 1.2 times
    // the music volume, so 50 in the file gives 60 for it.
    writeText(folder / "appdata" / "Zarvi" / "zarvi.cfg", "music_volume=50\nsfx_volume=20\n");
    SoundManager sound;
    ::testing::internal::CaptureStderr();
    sound.load();
    EXPECT_EQ(::testing::internal::GetCapturedStderr(), "");
    EXPECT_TRUE(sound.isLoaded());
    EXPECT_EQ(sound.getCurrentTrack(), Track::Fields);
    // -1 stands for no level chosen, which keeps it apart from level 0, a number playLevelMusic()
    // accepts.
    EXPECT_EQ(sound.getCurrentLevel(), -1);
    EXPECT_FLOAT_EQ(sound.getTrackVolume(Track::Fields), 50);
    EXPECT_FLOAT_EQ(sound.getTrackVolume(Track::Cave), 50);
    EXPECT_FLOAT_EQ(sound.getTrackVolume(Track::NpcDialogue), 60);
    for (int s = 0; s < SoundManager::kSoundCount; ++s)
        EXPECT_EQ(sound.getNextVoice(SoundManager::Sound(s)), 0);

    // A second load changes nothing.
    sound.load();
    // Applying the NPC factor to the already raised volume would show here as 72 instead of 60.
    EXPECT_FLOAT_EQ(sound.getTrackVolume(Track::NpcDialogue), 60);
}

TEST_F(SoundManagerTest, MissingFilesCostOneLineEachAndNothingElse) {
    SoundManager sound;  // no assets folder at all
    ::testing::internal::CaptureStderr();
    sound.load();
    EXPECT_EQ(::testing::internal::GetCapturedStderr(), kMissingSoundLines);

    // Everything else keeps running without a sound and without a word.
    ::testing::internal::CaptureStderr();
    // Six plays over four voices leave the turn at 6 mod 4 = 2: the turn advances even though
    // there is no sound to play.
    for (int i = 0; i < 6; ++i) sound.play(SoundManager::Hurt);
    sound.startMusic();
    for (int frame = 0; frame < 3; ++frame) sound.playNpcDialogue();
    sound.stopNpcDialogue();
    sound.playLevelMusic(3);
    sound.setMusicVolume(20);
    EXPECT_EQ(::testing::internal::GetCapturedStderr(), "");
    EXPECT_EQ(sound.getNextVoice(SoundManager::Hurt), 2);
    // Level 3 still selects its track and the volume still reaches it, so the state stays the same
    // as with the files present.
    EXPECT_EQ(sound.getCurrentTrack(), Track::Cave);
    EXPECT_FLOAT_EQ(sound.getTrackVolume(Track::Cave), 20);
}

TEST_F(SoundManagerTest, VoicesAreTakenInTurn) {
    writeSounds();
    SoundManager sound;
    sound.load();

    // Five plays in one frame use voices 0, 1, 2, 3 and then 0 again.
    std::vector<int> used;
    for (int i = 0; i < 5; ++i) {
        // Read before play(), because play() moves the turn on to the next voice.
        used.push_back(sound.getNextVoice(SoundManager::Pickup));
        sound.play(SoundManager::Pickup);
        // After the fourth play all voices must sound at once. This needs an effect that lasts
        // longer than the loop takes to get here.
        if (i == 3) {
            for (int v = 0; v < SoundManager::kVoicesPerSound; ++v)
                EXPECT_EQ(sound.getVoiceStatus(SoundManager::Pickup, v), Status::Playing) << v;
        }
    }
    EXPECT_EQ(used, (std::vector<int>{0, 1, 2, 3, 0}));
    EXPECT_EQ(sound.getNextVoice(SoundManager::Pickup), 1);
    EXPECT_EQ(sound.getVoiceStatus(SoundManager::Pickup, 0), Status::Playing);

    // Each effect keeps its own turn.
    EXPECT_EQ(sound.getNextVoice(SoundManager::Hop), 0);
    sound.play(SoundManager::Hop);
    EXPECT_EQ(sound.getNextVoice(SoundManager::Hop), 1);
    EXPECT_EQ(sound.getVoiceStatus(SoundManager::Hop, 0), Status::Playing);
    EXPECT_EQ(sound.getVoiceStatus(SoundManager::Hop, 1), Status::Stopped);
}

TEST_F(SoundManagerTest, EffectsPlayAtTheEffectVolume) {
    writeSounds();
    SoundManager sound;
    sound.load();
    sound.play(SoundManager::Win);
    // No settings file exists in this test, so 80 is the volume effects have without one.
    EXPECT_FLOAT_EQ(sound.getVoiceVolume(SoundManager::Win, 0), 80);

    // The new volume must reach all voices of all effects, including those that have never played
    // and the one started above.
    sound.setSfxVolume(30);
    for (int s = 0; s < SoundManager::kSoundCount; ++s)
        for (int v = 0; v < SoundManager::kVoicesPerSound; ++v)
            EXPECT_FLOAT_EQ(sound.getVoiceVolume(SoundManager::Sound(s), v), 30) << s << "/" << v;
}

TEST_F(SoundManagerTest, TitleMusicStartsOnceAndKeepsPlaying) {
    writeSounds();
    SoundManager sound;
    sound.load();
    sound.startMusic();
    EXPECT_EQ(sound.getCurrentTrack(), Track::Menu);
    EXPECT_EQ(sound.getCurrentLevel(), -1);
    expectOnlyPlaying(sound, Track::Menu);

    const sf::Time before = letPlay(sound, Track::Menu);
    sound.startMusic();
    // A second start that began the track again would put its offset below the value read before
    // it.
    EXPECT_GE(sound.getTrackOffset(Track::Menu), before);
    expectOnlyPlaying(sound, Track::Menu);

    // Back to the title from a level.
    sound.playLevelMusic(2);
    expectOnlyPlaying(sound, Track::Desert);
    sound.startMusic();
    // Going back to the title forgets level 2, so the level is -1 again just as after the first
    // start.
    EXPECT_EQ(sound.getCurrentLevel(), -1);
    expectOnlyPlaying(sound, Track::Menu);
}

TEST_F(SoundManagerTest, LevelsSelectTheirTracks) {
    writeSounds();
    struct Case {
        int level;
        Track track;
    };
    // Levels below 1 share the track of level 1 and levels above 3 share that of level 3.
    for (const Case& c : {Case{1, Track::Fields}, Case{0, Track::Fields}, Case{-3, Track::Fields},
                          Case{2, Track::Desert}, Case{3, Track::Cave}, Case{7, Track::Cave}}) {
        SCOPED_TRACE(c.level);
        SoundManager sound;
        sound.load();
        // The menu track is started first so that each case also shows playLevelMusic() stopping
        // what played before.
        sound.startMusic();
        sound.playLevelMusic(c.level);
        // The number is kept as given, not limited to the range of tracks: -3 stays -3 although it
        // plays Fields.
        EXPECT_EQ(sound.getCurrentLevel(), c.level);
        EXPECT_EQ(sound.getCurrentTrack(), c.track);
        expectOnlyPlaying(sound, c.track);
    }
}

TEST_F(SoundManagerTest, SameLevelAgainNeitherStopsNorRestarts) {
    writeSounds();
    SoundManager sound;
    sound.load();
    sound.playLevelMusic(1);
    const sf::Time before = letPlay(sound, Track::Fields);
    sound.playLevelMusic(1);
    EXPECT_GE(sound.getTrackOffset(Track::Fields), before);
    expectOnlyPlaying(sound, Track::Fields);

    // A new level stops the old track and starts its own.
    sound.playLevelMusic(2);
    expectOnlyPlaying(sound, Track::Desert);
}

TEST_F(SoundManagerTest, StoppedTrackStartsAgainForTheSameLevel) {
    writeSounds();
    SoundManager sound;
    sound.load();
    sound.playLevelMusic(3);
    sound.stopMusic();
    EXPECT_EQ(sound.getTrackStatus(Track::Cave), Status::Stopped);
    // The level number has not changed, so a check on the number alone would leave the music off.
    // The track's status has to count too.
    sound.playLevelMusic(3);
    expectOnlyPlaying(sound, Track::Cave);
}

TEST_F(SoundManagerTest, NpcLoopPausesAndResumesTheLevelTrack) {
    writeSounds();
    SoundManager sound;
    sound.load();
    sound.playLevelMusic(2);
    letPlay(sound, Track::Desert);

    sound.playNpcDialogue();
    EXPECT_EQ(sound.getTrackStatus(Track::Desert), Status::Paused);
    EXPECT_EQ(sound.getTrackStatus(Track::NpcDialogue), Status::Playing);
    const sf::Time pausedAt = sound.getTrackOffset(Track::Desert);
    // Pausing keeps the position. A track that was stopped instead would have gone back to 0.
    EXPECT_GE(pausedAt, sf::milliseconds(250));

    // Called every frame of the talk: nothing changes.
    sound.playNpcDialogue();
    EXPECT_EQ(sound.getTrackStatus(Track::Desert), Status::Paused);
    EXPECT_EQ(sound.getTrackStatus(Track::NpcDialogue), Status::Playing);

    sound.stopNpcDialogue();
    EXPECT_EQ(sound.getTrackStatus(Track::NpcDialogue), Status::Stopped);
    EXPECT_EQ(sound.getTrackStatus(Track::Desert), Status::Playing);
    EXPECT_GE(sound.getTrackOffset(Track::Desert), pausedAt);

    // Called every frame outside talks: nothing changes.
    sound.stopNpcDialogue();
    expectOnlyPlaying(sound, Track::Desert);
}

TEST_F(SoundManagerTest, LevelMusicDuringTheNpcLoopEndsItAndResumes) {
    writeSounds();
    SoundManager sound;
    sound.load();
    sound.playLevelMusic(2);
    letPlay(sound, Track::Desert);
    sound.playNpcDialogue();
    const sf::Time pausedAt = sound.getTrackOffset(Track::Desert);

    // Asking for the level that is already set normally changes nothing, but during a talk it has
    // to end the NPC loop and resume the track from where it was paused.
    sound.playLevelMusic(2);
    EXPECT_EQ(sound.getTrackStatus(Track::NpcDialogue), Status::Stopped);
    EXPECT_EQ(sound.getTrackStatus(Track::Desert), Status::Playing);
    EXPECT_GE(sound.getTrackOffset(Track::Desert), pausedAt);
}

TEST_F(SoundManagerTest, StoppedLevelTrackStaysStoppedAfterATalk) {
    writeSounds();
    SoundManager sound;
    sound.load();
    sound.playLevelMusic(1);
    sound.stopMusic();
    sound.playNpcDialogue();
    EXPECT_EQ(sound.getTrackStatus(Track::NpcDialogue), Status::Playing);
    sound.stopNpcDialogue();
    // The end of a talk resumes only a track that the talk itself paused. This one was stopped
    // beforehand, so all five stay silent.
    for (Track track : kAllTracks) EXPECT_EQ(sound.getTrackStatus(track), Status::Stopped);
}

TEST_F(SoundManagerTest, LevelMusicComesBackAfterATalkEvenWithoutTheNpcLoop) {
    writeSounds({"npc_dialogue.mp3"});
    SoundManager sound;
    ::testing::internal::CaptureStderr();
    sound.load();
    EXPECT_EQ(::testing::internal::GetCapturedStderr(), "Failed to load npc dialogue audio\n");
    sound.playLevelMusic(1);
    letPlay(sound, Track::Fields);

    ::testing::internal::CaptureStderr();
    for (int frame = 0; frame < 3; ++frame) sound.playNpcDialogue();
    // The level track is paused even though no NPC loop can play. stopNpcDialogue() therefore
    // cannot go by the loop's status to decide whether there is a track to resume.
    EXPECT_EQ(sound.getTrackStatus(Track::Fields), Status::Paused);
    sound.stopNpcDialogue();
    EXPECT_EQ(sound.getTrackStatus(Track::Fields), Status::Playing);
    EXPECT_EQ(::testing::internal::GetCapturedStderr(), "");
}

TEST_F(SoundManagerTest, MusicVolumeReachesEveryTrackAndMoreForTheNpc) {
    writeSounds();
    SoundManager sound;
    sound.load();
    struct Case {
        float set;
        float music;
        float npc;
    };
    // The music volume is limited to 100 before the factor of 1.2 is applied: 250 becomes 100 for
    // the music and 120 for the NPC loop, which may thus go above 100.
    for (const Case& c :
         {Case{50, 50, 60}, Case{100, 100, 120}, Case{0, 0, 0}, Case{250, 100, 120}}) {
        sound.setMusicVolume(c.set);
        for (Track track : {Track::Fields, Track::Menu, Track::Desert, Track::Cave})
            EXPECT_FLOAT_EQ(sound.getTrackVolume(track), c.music) << c.set;
        EXPECT_FLOAT_EQ(sound.getTrackVolume(Track::NpcDialogue), c.npc) << c.set;
    }
}

TEST_F(SoundManagerTest, ShutdownReleasesEverythingAndLaterCallsAreHarmless) {
    writeSounds();
    SoundManager sound;
    sound.load();
    sound.startMusic();
    sound.play(SoundManager::Dash);
    sound.shutdown();
    EXPECT_TRUE(sound.isShutDown());
    for (Track track : kAllTracks) EXPECT_EQ(sound.getTrackStatus(track), Status::Stopped);
    EXPECT_EQ(sound.getVoiceStatus(SoundManager::Dash, 0), Status::Stopped);

    ::testing::internal::CaptureStderr();
    // A load() after shutdown() must not bring the audio back: the calls below print nothing, and
    // all tracks are still stopped at the end.
    sound.load();
    sound.play(SoundManager::Dash);
    sound.startMusic();
    sound.playLevelMusic(2);
    sound.playNpcDialogue();
    sound.stopNpcDialogue();
    sound.stopMusic();
    sound.setSfxVolume(10);
    sound.shutdown();
    EXPECT_EQ(::testing::internal::GetCapturedStderr(), "");
    for (Track track : kAllTracks) EXPECT_EQ(sound.getTrackStatus(track), Status::Stopped);
    // Dash was played once before shutdown() and once after it. A turn of 0 means that the first
    // was reset and the second not counted.
    EXPECT_EQ(sound.getNextVoice(SoundManager::Dash), 0);

    // The settings half keeps working.
    sound.setMusicVolume(45);
    // The file is read straight after the call, so the new volume has to be on disk by the time
    // setMusicVolume() returns.
    EXPECT_NE(readText(folder / "appdata" / "Zarvi" / "zarvi.cfg").find("music_volume=45\n"),
              std::string::npos);
}

}  // namespace
