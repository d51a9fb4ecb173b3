// The talk flow of the game in a real window: E next to the NPC, the intro,
// the topic menu and its answers, the gun grant, Escape, the handover into
// the fog and the next level, the blips and the NPC's voice over the music.
#include "app/GameProbe.hpp"
#include "app/GameTestSupport.hpp"

#include "app/Assets.hpp"
#include "audio/SoundManager.hpp"
#include "support/Display.hpp"
#include "talk/NpcScript.hpp"

#include <SFML/Graphics/Image.hpp>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

namespace {

using K = sf::Keyboard;
using State = Game::TalkState;
using Sound = SoundManager::Sound;
using Track = SoundManager::Track;

class GameTalk : public GameFixture {
protected:
    void SetUp() override {
        if (!testsupport::haveDisplay()) GTEST_SKIP() << "needs a display";
        GameFixture::SetUp();
        game = std::make_unique<Game>("");
        game->finishStart();  // as run() does after the first frame
        game->startGame();
        standNextToNpc();
    }

    Game& g() { return *game; }
    State state() { return GameProbe::talkState(g()); }
    const Dialogue& box() { return GameProbe::dialogue(g()); }
    const Menu& menu() { return GameProbe::menu(g()); }
    const Npc& npc() { return GameProbe::npc(g()); }
    Player& duck() { return GameProbe::player(g()); }

    void standNextToNpc() { duck().setPosition(npc().getPosition() + sf::Vector2f(0.f, 40.f)); }

    // Plays counted by the sound manager's voice cursor of `sound` (four
    // voices, so this counts up to three plays between two looks).
    static int voiceCursor(Sound sound) { return SoundManager::instance()->getNextVoice(sound); }
    static int playsSince(Sound sound, int before) { return (voiceCursor(sound) - before + 4) % 4; }

    // The line in the box, typed to its end.
    std::string shownLine() {
        std::string s = box().getWrappedText();
        for (char& c : s) c = c == '\n' ? ' ' : c;
        return s;
    }

    // E on a typing line completes it; E on a complete line moves on.
    void readOn() {
        if (!box().isDone()) press(g(), K::E);
        press(g(), K::E);
    }

    void hearIntro() {
        press(g(), K::E);
        while (state() == State::Intro) readOn();
    }

    std::vector<std::string> menuLabels() {
        std::vector<std::string> labels;
        for (int i = 0; i < menu().count(); ++i) {
            labels.push_back(menu().getItem(i).getString().toAnsiString());
        }
        return labels;
    }

    // Moves the menu cursor to `label` and picks it.
    void pick(const std::string& label) {
        const std::vector<std::string> labels = menuLabels();
        const auto it = std::find(labels.begin(), labels.end(), label);
        ASSERT_NE(it, labels.end()) << label;
        while (menu().selected() != it - labels.begin()) press(g(), K::Down);
        press(g(), K::Enter);
    }

    // Reads the answer on screen to its end.
    void readAnswer() {
        while (state() == State::Answer) readOn();
    }

    // The level as the NPC sees it at the handover.
    void setLevel(bool allPlants, int liveEnemies) {
        GameProbe::allPlantsCollected(g()) = allPlants;
        auto& enemies = GameProbe::enemies(g());
        enemies.clear();
        for (int i = 0; i < liveEnemies; ++i) {
            enemies.emplace_back(Enemy::Type::Skeleton, sf::Vector2f(100.f, 100.f));
        }
    }

    std::unique_ptr<Game> game;
};

}  // namespace

TEST_F(GameTalk, FirstVisitIntroThenTopicsThenLeave) {
    EXPECT_FALSE(GameProbe::introDone(g()));

    // Away from the NPC, E does nothing.
    duck().setPosition(npc().getPosition() + sf::Vector2f(0.f, 75.f));
    press(g(), K::E);
    EXPECT_EQ(state(), State::None);
    standNextToNpc();

    int blips = voiceCursor(Sound::DialogueBlip);
    press(g(), K::E);
    ASSERT_EQ(state(), State::Intro);
    EXPECT_TRUE(box().isOpen());
    EXPECT_EQ(shownLine(), npcscript::introLines(1)[0]);
    EXPECT_EQ(playsSince(Sound::DialogueBlip, blips), 1);

    // The typewriter runs with the frame update; the duck stands still.
    g().update(0.1f);
    EXPECT_GT(box().getRevealed(), 0u);
    EXPECT_TRUE(duck().isLocked());

    // E while typing completes the line: no advance, no sound.
    blips = voiceCursor(Sound::DialogueBlip);
    press(g(), K::E);
    EXPECT_TRUE(box().isDone());
    EXPECT_EQ(shownLine(), npcscript::introLines(1)[0]);
    EXPECT_EQ(playsSince(Sound::DialogueBlip, blips), 0);

    // Every next line blips once.
    for (std::size_t i = 1; i < npcscript::introLines(1).size(); ++i) {
        blips = voiceCursor(Sound::DialogueBlip);
        press(g(), K::E);
        EXPECT_EQ(shownLine(), npcscript::introLines(1)[i]);
        EXPECT_EQ(playsSince(Sound::DialogueBlip, blips), 1) << "line " << i;
        press(g(), K::E);  // complete it
    }

    // After the last line E closes the box, quietly; the intro is heard.
    blips = voiceCursor(Sound::DialogueBlip);
    press(g(), K::E);
    EXPECT_EQ(state(), State::None);
    EXPECT_FALSE(box().isOpen());
    EXPECT_TRUE(GameProbe::introDone(g()));
    EXPECT_TRUE(npc().introDone());
    EXPECT_EQ(playsSince(Sound::DialogueBlip, blips), 0);

    // The next E opens the topic menu with a click.
    int clicks = voiceCursor(Sound::MenuClick);
    press(g(), K::E);
    ASSERT_EQ(state(), State::Topics);
    EXPECT_TRUE(menu().isOpen());
    EXPECT_EQ(menuLabels().size(), 10u);
    EXPECT_EQ(playsSince(Sound::MenuClick, clicks), 1);

    // A topic: its first line comes with a click, the next lines with blips,
    // and its end (no sound) brings the menu back without it.
    const std::string question = "What will the skeletons do to me?";
    clicks = voiceCursor(Sound::MenuClick);
    blips = voiceCursor(Sound::DialogueBlip);
    pick(question);
    ASSERT_EQ(state(), State::Answer);
    EXPECT_FALSE(menu().isOpen());
    EXPECT_EQ(shownLine(), "Honestly? They'll straight-up wreck you, my dude.");
    EXPECT_EQ(playsSince(Sound::MenuClick, clicks), 1);
    EXPECT_EQ(playsSince(Sound::DialogueBlip, blips), 0);
    readOn();
    EXPECT_EQ(playsSince(Sound::DialogueBlip, blips), 1);
    readOn();
    readOn();
    EXPECT_EQ(playsSince(Sound::DialogueBlip, blips), 3);
    clicks = voiceCursor(Sound::MenuClick);
    readOn();  // the answer's end: the menu comes back
    EXPECT_EQ(playsSince(Sound::DialogueBlip, blips), 3);
    EXPECT_EQ(playsSince(Sound::MenuClick, clicks), 1);
    ASSERT_EQ(state(), State::Topics);
    const std::vector<std::string> labels = menuLabels();
    EXPECT_EQ(labels.size(), 9u);
    EXPECT_EQ(std::count(labels.begin(), labels.end(), question), 0);

    // The way out: its answer ends the talk.
    pick("I'm not interested.");
    EXPECT_EQ(shownLine(), "Aww, man. That's a real bummer.");
    readAnswer();
    EXPECT_EQ(state(), State::None);
    EXPECT_FALSE(menu().isOpen());
    EXPECT_FALSE(box().isOpen());
    EXPECT_FALSE(duck().hasGun());
}

// The duck starts 200 px straight above the NPC. Walking straight down, it
// stops against his head, and there E starts the introduction.
TEST_F(GameTalk, WalkingStraightDownFromTheStartTheDuckCanTalkWhereItStops) {
    focus(g());
    const sf::Vector2f start = npc().getPosition() - sf::Vector2f(0.f, 200.f);
    duck().setPosition(start);
    EXPECT_FALSE(GameProbe::canTalk(g()));
    keys.press(K::S);
    sf::Vector2f last = duck().getPosition();
    int still = 0;
    for (int frame = 0; frame < 600 && still < 10; ++frame) {
        g().update(1.f / 60.f);
        const sf::Vector2f now = duck().getPosition();
        still = now == last ? still + 1 : 0;
        last = now;
    }
    keys.release(K::S);
    ASSERT_EQ(still, 10) << "the duck never stopped";
    // Stopped by his body, not beside it.
    EXPECT_FLOAT_EQ(duck().getPosition().x, start.x);
    EXPECT_NEAR(duck().getPosition().y, npc().getCollisionBox().top, 1.f);
    EXPECT_TRUE(GameProbe::canTalk(g()));
    press(g(), K::E);
    EXPECT_EQ(state(), State::Intro);
}

TEST_F(GameTalk, GunTopicGivesTheShotgunWithTwentyShellsWhenRead) {
    hearIntro();
    press(g(), K::E);
    pick("Can you give me a gun?");
    duck().setAmmo(3);
    while (state() == State::Answer && npc().answerHasNext()) readOn();
    EXPECT_FALSE(duck().hasGun());  // not before the last line is dismissed
    readAnswer();

    EXPECT_TRUE(duck().hasGun());
    EXPECT_EQ(duck().getWeapon(), Player::Weapon::Shotgun);
    EXPECT_EQ(duck().getAmmo(), 20);
    // The duck now idles holding the gun.
    const Animation::Clip* idle = duck().getAnimation().getClip(AnimState::Idle);
    ASSERT_NE(idle, nullptr);
    ASSERT_FALSE(idle->frames.empty());
    sf::Image expected;
    ASSERT_TRUE(expected.loadFromFile(assets::path(assets::kDuckGunIdle1)));
    const sf::Image shown = idle->frames.front()->copyToImage();
    ASSERT_EQ(shown.getSize(), expected.getSize());
    EXPECT_TRUE(std::equal(shown.getPixelsPtr(),
                           shown.getPixelsPtr() + 4 * shown.getSize().x * shown.getSize().y,
                           expected.getPixelsPtr()));

    // Asked once per level: gone from the menu.
    ASSERT_EQ(state(), State::Topics);
    const std::vector<std::string> labels = menuLabels();
    EXPECT_EQ(std::count(labels.begin(), labels.end(), "Can you give me a gun?"), 0);
}

TEST_F(GameTalk, EscapeKeepsAGrantPendingUntilTheNextAnswerIsRead) {
    hearIntro();
    press(g(), K::E);
    pick("Can you give me a gun?");
    readOn();
    press(g(), K::Escape);
    EXPECT_EQ(state(), State::None);
    EXPECT_FALSE(box().isOpen());
    EXPECT_FALSE(g().isPaused());
    EXPECT_FALSE(duck().hasGun());

    // The gun topic is still on offer; another answer, read to its end, pays.
    press(g(), K::E);
    std::vector<std::string> labels = menuLabels();
    EXPECT_EQ(std::count(labels.begin(), labels.end(), "Can you give me a gun?"), 1);
    pick("How do I beat the brutes?");
    readOn();
    EXPECT_FALSE(duck().hasGun());
    readAnswer();
    EXPECT_TRUE(duck().hasGun());
    EXPECT_EQ(duck().getAmmo(), 20);
    labels = menuLabels();
    EXPECT_EQ(std::count(labels.begin(), labels.end(), "Can you give me a gun?"), 1);

    // Paid once: the leave topic's end gives nothing more.
    duck().setAmmo(5);
    pick("I'm not interested.");
    readAnswer();
    EXPECT_EQ(duck().getAmmo(), 5);
}

TEST_F(GameTalk, EscapeDuringTheIntroStartsItAgainFromItsFirstLine) {
    press(g(), K::E);
    readOn();
    readOn();
    EXPECT_EQ(shownLine(), npcscript::introLines(1)[2]);
    press(g(), K::Escape);
    EXPECT_EQ(state(), State::None);
    EXPECT_FALSE(GameProbe::introDone(g()));
    EXPECT_FALSE(g().isPaused());

    press(g(), K::E);
    EXPECT_EQ(state(), State::Intro);
    EXPECT_EQ(shownLine(), npcscript::introLines(1)[0]);

    // Escape with no talk running pauses instead.
    press(g(), K::Escape);
    press(g(), K::Escape);
    EXPECT_TRUE(g().isPaused());
}

TEST_F(GameTalk, HandoverOnlyWhenEveryPlantIsInAndNoEnemyLives) {
    hearIntro();

    // Plants still out: the menu.
    setLevel(false, 0);
    press(g(), K::E);
    EXPECT_EQ(state(), State::Topics);
    press(g(), K::Escape);

    // Every plant in but the guardian still alive: the menu.
    setLevel(true, 1);
    press(g(), K::E);
    EXPECT_EQ(state(), State::Topics);
    press(g(), K::Escape);

    // A defeated enemy still in the list does not count.
    setLevel(true, 1);
    GameProbe::enemies(g()).front().defeat();
    int blips = voiceCursor(Sound::DialogueBlip);
    press(g(), K::E);
    ASSERT_EQ(state(), State::Handover);
    EXPECT_EQ(shownLine(), npcscript::handoverLines(1)[0]);
    EXPECT_EQ(playsSince(Sound::DialogueBlip, blips), 1);

    // Escape during the handover: the next E starts it again from the top.
    readOn();
    readOn();
    EXPECT_EQ(shownLine(), npcscript::handoverLines(1)[2]);
    press(g(), K::Escape);
    EXPECT_EQ(state(), State::None);
    EXPECT_FALSE(GameProbe::fogActive(g()));
    press(g(), K::E);
    EXPECT_EQ(shownLine(), npcscript::handoverLines(1)[0]);

    // Read to its end: the fog for eight seconds, with the win sound.
    for (std::size_t i = 1; i < npcscript::handoverLines(1).size(); ++i) readOn();
    EXPECT_EQ(shownLine(), npcscript::handoverLines(1).back());
    const int wins = voiceCursor(Sound::Win);
    blips = voiceCursor(Sound::DialogueBlip);
    readOn();
    EXPECT_EQ(state(), State::None);
    EXPECT_FALSE(box().isOpen());
    EXPECT_TRUE(GameProbe::fogActive(g()));
    EXPECT_FLOAT_EQ(GameProbe::fogTimer(g()), 8.f);
    EXPECT_TRUE(duck().isFog());
    EXPECT_FLOAT_EQ(duck().getFogDuration(), 8.f);
    EXPECT_EQ(playsSince(Sound::Win, wins), 1);
    EXPECT_EQ(playsSince(Sound::DialogueBlip, blips), 0);

    // E does nothing in the fog; when it lifts, the next level begins.
    press(g(), K::E);
    EXPECT_EQ(state(), State::None);
    EXPECT_FALSE(box().isOpen());
    for (int i = 0; i < 7; ++i) g().update(1.f / 60.f + 1.f);
    EXPECT_EQ(g().getLevel(), 1);
    g().update(1.f);
    EXPECT_EQ(g().getLevel(), 2);
    EXPECT_FALSE(GameProbe::fogActive(g()));
    EXPECT_FALSE(duck().isFog());
    EXPECT_FALSE(GameProbe::introDone(g()));
}

TEST_F(GameTalk, IntroEndingOnAClearedLevelGoesStraightToTheHandover) {
    setLevel(true, 0);
    press(g(), K::E);
    ASSERT_EQ(state(), State::Intro);
    for (std::size_t i = 1; i < npcscript::introLines(1).size(); ++i) readOn();
    const int blips = voiceCursor(Sound::DialogueBlip);
    readOn();
    EXPECT_TRUE(GameProbe::introDone(g()));
    ASSERT_EQ(state(), State::Handover);
    EXPECT_TRUE(box().isOpen());
    EXPECT_EQ(shownLine(), npcscript::handoverLines(1)[0]);
    EXPECT_EQ(playsSince(Sound::DialogueBlip, blips), 1);
}

TEST_F(GameTalk, NoTalkWhileDeadWonOrInTheFog) {
    GameProbe::fogActive(g()) = true;
    GameProbe::fogTimer(g()) = 8.f;
    g().handleInteract();
    EXPECT_EQ(state(), State::None);
    GameProbe::fogActive(g()) = false;
    GameProbe::won(g()) = true;
    g().handleInteract();
    EXPECT_EQ(state(), State::None);
    GameProbe::won(g()) = false;
    GameProbe::dead(g()) = true;
    g().handleInteract();
    EXPECT_EQ(state(), State::None);
    GameProbe::dead(g()) = false;
    g().handleInteract();
    EXPECT_EQ(state(), State::Intro);
}

TEST_F(GameTalk, CloseTalkSaysWhetherATalkRan) {
    EXPECT_FALSE(g().closeTalk());
    press(g(), K::E);
    EXPECT_TRUE(g().closeTalk());
    EXPECT_EQ(state(), State::None);
    EXPECT_FALSE(g().closeTalk());
}

TEST_F(GameTalk, LevelMusicPausesForTheNpcAndResumesWhereItStopped) {
    SoundManager* sound = SoundManager::instance();
    ASSERT_EQ(sound->getCurrentTrack(), Track::Fields);
    g().update(1.f / 60.f);
    ASSERT_EQ(sound->getTrackStatus(Track::Fields), sf::SoundSource::Playing);

    press(g(), K::E);
    g().update(1.f / 60.f);
    EXPECT_EQ(sound->getTrackStatus(Track::NpcDialogue), sf::SoundSource::Playing);
    EXPECT_EQ(sound->getTrackStatus(Track::Fields), sf::SoundSource::Paused);
    const sf::Time pausedAt = sound->getTrackOffset(Track::Fields);

    // Every frame of the talk keeps it so; the menu counts as talking too.
    hearIntro();
    press(g(), K::E);
    ASSERT_EQ(state(), State::Topics);
    g().update(1.f / 60.f);
    EXPECT_EQ(sound->getTrackStatus(Track::NpcDialogue), sf::SoundSource::Playing);
    EXPECT_EQ(sound->getTrackStatus(Track::Fields), sf::SoundSource::Paused);

    press(g(), K::Escape);
    g().update(1.f / 60.f);
    EXPECT_EQ(sound->getTrackStatus(Track::NpcDialogue), sf::SoundSource::Stopped);
    EXPECT_EQ(sound->getTrackStatus(Track::Fields), sf::SoundSource::Playing);
    EXPECT_GE(sound->getTrackOffset(Track::Fields), pausedAt);
}
