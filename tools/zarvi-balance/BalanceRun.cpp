/*
 * Lets a Bot play one level of a Game and records how it went. For each frame playRun takes a
 * Sight of the game, lets the bot act on it, updates the game by a fixed step and then reads
 * health, enemies and the end of the level through GameProbe. The outcome is a RunResult, which
 * toLine and fromLine carry as one line of tab-separated text. Input settings and read counters
 * are static and outlive a run, so playRun resets the former and takes differences of the latter.
 */
#include "BalanceRun.hpp"

#include "actors/PlayInput.hpp"
#include "app/GameProbe.hpp"
#include "app/VectorMath.hpp"
#include "gameplay/LevelTable.hpp"

#include <SFML/Window/Event.hpp>

#include <array>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <sstream>

namespace {

// Game time for one frame, whatever the real time it takes. The sums below that turn frames into
// seconds divide by 60 and have to change along with it.
constexpr float kStep = 1.f / 60.f;
// A level counts as an ambush when at least kAmbushCount living enemies stand within kAmbushRadius
// of the duck in some frame of the first kAmbushWindow seconds after the intro.
constexpr float kAmbushWindow = 5.f;
constexpr float kAmbushRadius = 150.f;
constexpr int kAmbushCount = 3;
// What a player brings to a level started directly: the gun and its shells.
constexpr int kCarriedShells = 20;

// The way of playing every level of the run starts in.
void setMode(PlayMode mode) {
    // Changes a copy and puts it back whole, so the other options keep their values.
    Options options = PlayInput::options();
    options.setMode(mode);
    PlayInput::setOptions(options);
}

// A named way to play. playRun calls setUp once the Game exists and before startGame, so the run
// begins in that mode. A new entry in kModes is at once known to balanceModes and knownMode.
struct Mode {
    const char* name;
    void (*setUp)(Game& game);
};

// clang-format off
const std::array<Mode, 2> kModes = {{
    {"classic", [](Game&) { setMode(PlayMode::Classic); }},
    {"relaxed", [](Game&) { setMode(PlayMode::Relaxed); }},
}};
// clang-format on

const Mode* findMode(const std::string& name) {
    // The result points into the constant table, so it stays valid; it is null for an unknown
    // name.
    for (const Mode& m : kModes) {
        if (name == m.name) return &m;
    }
    return nullptr;
}

// Keys the bot must never hold: the console's, and anything that is not a
// play key.
bool forbiddenKey(int key) {
    // Looks through the controls in force at the time of the call: a key bound to no action at all
    // is forbidden.
    const Controls& c = PlayInput::controls();
    for (int a = 0; a < static_cast<int>(Controls::Action::Count); ++a) {
        if (c.key(static_cast<Controls::Action>(a)) == key) return false;
    }
    return true;
}

// Who struck the duck this frame: the first enemy whose attack cooldown was
// set again (a melee strike), else a slime's ball.
std::string striker(const std::vector<Enemy>& enemies, const std::vector<float>& cooldownsBefore) {
    // Enemies are matched by position in the list, and both sizes are checked because the update
    // may have changed the number of enemies.
    for (std::size_t i = 0; i < enemies.size() && i < cooldownsBefore.size(); ++i) {
        // A cooldown that fell or stayed the same is no strike; one that went from 0.2 to 1.0 is.
        // The small margin ignores rounding.
        if (enemies[i].getAttackCooldown() > cooldownsBefore[i] + 1e-4f) {
            return enemyTypeName(static_cast<int>(enemies[i].getType()));
        }
    }
    return "slime ball";
}

// One line on the error stream, for looking at what the bot does and is
// after (ZARVI_BALANCE_TRACE set).
void traceFrame(Game& game, const Sight& s, long frame, const Bot& bot) {
    // The values from `s` were taken before this frame's update, while those read through
    // GameProbe show the game after it, so the two can differ by one frame.
    int alive = 0;
    // Stays -1 in the output when no living boss is found.
    int bossHp = -1;
    sf::Vector2f bossAt;
    for (const Enemy& e : GameProbe::enemies(game)) {
        alive += e.isAlive() ? 1 : 0;
        if (e.getType() == Enemy::Type::Boss && e.isAlive()) {
            bossHp = e.getHp();
            bossAt = e.getPosition();
        }
    }
    std::fprintf(stderr, "boss %d at %.0f,%.0f ", bossHp, bossAt.x, bossAt.y);
    std::fprintf(stderr,
                 "t=%5.0f level %d duck %4.0f,%4.0f hp %.1f/%d ammo %d gun %d plants %d enemies %d "
                 "(%zu seen) intro %d talk %d menu %d bag %d npc %4.0f,%4.0f seen %d steer "
                 "%.2f,%.2f focus %d objective %.0f,%.0f hearts %d ready %d dlg %d bot %s\n",
                 static_cast<double>(frame) / 60.0, s.level, s.duck.x, s.duck.y, s.health,
                 s.maxHearts, s.ammo, s.hasGun, s.plantsCollected, alive, s.enemies.size(),
                 GameProbe::introDone(game), static_cast<int>(GameProbe::talkState(game)),
                 s.menuOpen, s.inventoryOpen, GameProbe::npc(game).getPosition().x,
                 GameProbe::npc(game).getPosition().y, s.npc.has_value(), PlayInput::steering().x,
                 PlayInput::steering().y, PlayInput::focused(),
                 GameProbe::hud(game).getObjective().x, GameProbe::hud(game).getObjective().y,
                 s.heartsCarried, s.itemReady, s.dialogueOpen, bot.describe().c_str());
}

// The tiles round the duck at the end of a traced run: # solid, ~ water,
// D the duck, N the NPC, a letter for each enemy left (by type).
void traceMap(Game& game, const TileMap& map) {
    const sf::Vector2f duck = GameProbe::player(game).getPosition();
    const auto tile = [](sf::Vector2f p) {
        constexpr float size = TileMap::kTileSize;
        return sf::Vector2i(static_cast<int>(p.x / size), static_cast<int>(p.y / size));
    };
    const sf::Vector2i d = tile(duck);
    // Shows up to 20 tiles to each side and 12 up and down, at most 41 by 25, cut off at the edges
    // of the map.
    const int x0 = std::max(0, d.x - 20), x1 = std::min(map.width - 1, d.x + 20);
    const int y0 = std::max(0, d.y - 12), y1 = std::min(map.height - 1, d.y + 12);
    std::vector<std::string> rows;
    for (int y = y0; y <= y1; ++y) {
        std::string row;
        for (int x = x0; x <= x1; ++x)
            row += map.isWater(x, y) ? '~' : map.isSolid(x, y) ? '#' : '.';
        rows.push_back(row);
    }
    // Positions outside the shown part are skipped, so the indices into rows stay in range. A
    // later mark replaces an earlier one on the same tile, which is why the duck comes last.
    const auto mark = [&](sf::Vector2f p, char c) {
        const sf::Vector2i t = tile(p);
        if (t.x >= x0 && t.x <= x1 && t.y >= y0 && t.y <= y1)
            rows[static_cast<std::size_t>(t.y - y0)][static_cast<std::size_t>(t.x - x0)] = c;
    };
    for (const Enemy& e : GameProbe::enemies(game)) {
        // The letters follow the numeric order of Enemy::Type, like the names in enemyTypeName: S
        // skeleton, R brute, B bat, L slime, X boss. A new type needs an entry in both.
        if (e.isAlive()) mark(e.getPosition(), "SRBLX"[static_cast<int>(e.getType())]);
    }
    mark(GameProbe::npc(game).getPosition(), 'N');
    mark(duck, 'D');
    std::fprintf(stderr, "map from tile %d,%d:\n", x0, y0);
    for (const std::string& row : rows) std::fprintf(stderr, "  %s\n", row.c_str());
}

}  // namespace

// The index is the numeric value of Enemy::Type, so the names must keep its order. Numbers outside
// the table, such as -1 or 5, give "unknown".
std::string enemyTypeName(int type) {
    static const std::array<const char*, 5> names = {"skeleton", "brute", "bat", "slime", "boss"};
    return type >= 0 && type < static_cast<int>(names.size())
               ? names[static_cast<std::size_t>(type)]
               : "unknown";
}

std::vector<std::string> balanceModes() {
    std::vector<std::string> out;
    for (const Mode& m : kModes) out.emplace_back(m.name);
    return out;
}

bool knownMode(const std::string& mode) { return findMode(mode) != nullptr; }

RunResult playRun(const RunPlan& plan) {
    RunResult r;
    r.mode = plan.mode;
    r.level = plan.level;
    r.seed = plan.seed;
    const Mode* mode = findMode(plan.mode);
    // An unknown mode returns before any game is made; only mode, level and seed are filled in.
    if (!mode) return r;

    // Clears input settings left over from an earlier run in the same process, before the bot's
    // input and the game are made.
    PlayInput::reset();
    BotInput input;
    // The counters run on across runs, so their values now are subtracted at the end.
    const long keyReadsBefore = BotInput::keyReads();
    const long padReadsBefore = BotInput::padReads();
    Game game("");
    // The window has the focus, as when the player starts the game.
    sf::Event focus;
    focus.type = sf::Event::GainedFocus;
    game.dispatchEvent(focus);
    // The mode and the seed must both be set before startGame.
    mode->setUp(game);
    game.fixNextRunSeed(plan.seed);
    game.startGame();
    if (plan.level > 1) {
        Player& duck = GameProbe::player(game);
        duck.setHasGun(true);
        duck.setWeapon(Player::Weapon::Shotgun);
        duck.setAmmo(kCarriedShells);
        // The level is set to one below the wanted one, since advanceLevel then steps into it: for
        // level 3 it is set to 2. A plan beyond the last level is cut to kLevelCount.
        GameProbe::level(game) = std::min(plan.level, kLevelCount) - 1;
        game.advanceLevel();
        // Heals by the full number of hearts, enough to fill up from any health, once the level
        // has been entered.
        duck.heal(static_cast<float>(duck.getMaxHearts()));
    }

    Bot bot(input, plan.bot);
    // ZARVI_BALANCE_TRACE=N traces every N-th frame (every 60th when N is
    // not a number).
    const char* traceSetting = std::getenv("ZARVI_BALANCE_TRACE");
    const bool trace = traceSetting != nullptr;
    // atol gives 0 for text that is no number, so that case, 0 and negative numbers all fall back
    // to 60.
    const long traceAsked = trace ? std::atol(traceSetting) : 0;
    const long traceEvery = traceAsked > 0 ? traceAsked : 60;
    const auto wallStart = std::chrono::steady_clock::now();
    // A limit in game time: 120 seconds make 7200 frames. A run that reaches it keeps the default
    // end value of RunResult.
    const int maxFrames = static_cast<int>(plan.maxSeconds * 60.f);
    bool introSeen = false;
    // Stays -1 until the intro is over, then holds the number of frames played up to and including
    // the one that ended it.
    long introEndFrame = -1;
    float lastHealth = GameProbe::player(game).getHealth();
    std::vector<float> cooldowns;
    std::string lastStriker;
    long frame = 0;
    for (; frame < maxFrames; ++frame) {
        // The bot decides on the state before the update, as a player reacts to the last picture
        // seen.
        const Sight sight = Sight::of(game, frame);
        bot.act(sight, GameProbe::tileMap(game));

        const std::vector<Enemy>& enemies = GameProbe::enemies(game);
        // Saved before the update, so that striker can tell afterwards whose cooldown was set
        // again.
        cooldowns.resize(enemies.size());
        for (std::size_t i = 0; i < enemies.size(); ++i)
            cooldowns[i] = enemies[i].getAttackCooldown();

        // Follows the bot's move and comes before the update, so both belong to the same frame.
        game.pollGamepads();
        game.update(kStep);

        if (trace && frame % traceEvery == 0) traceFrame(game, sight, frame, bot);
        if (game.isConsoleOpen()) ++r.consoleFrames;
        const float health = GameProbe::player(game).getHealth();
        // Counts frames in which health fell, not single blows: two strikes in one frame make one
        // hit, and a loss healed within the same frame goes unseen.
        if (health < lastHealth) {
            ++r.hitsTaken;
            lastStriker = striker(GameProbe::enemies(game), cooldowns);
            // Only the first hit is kept, as the value is no longer negative afterwards. If the
            // intro ends with frame 99, introEndFrame is 100, and a hit in frame 159 gives (160 -
            // 100) / 60 = 1 second.
            if (introEndFrame >= 0 && r.firstHitAfterIntro < 0.0) {
                r.firstHitAfterIntro = static_cast<double>(frame + 1 - introEndFrame) / 60.0;
            }
        }
        lastHealth = health;
        // Placed after the hit check, so a hit in the very frame that ends the intro does not
        // count as one after it.
        if (!introSeen && GameProbe::introDone(game)) {
            introSeen = true;
            introEndFrame = frame + 1;
        }
        // Checked in every frame of the window, starting with the one that ended the intro; once
        // true, it stays true.
        if (introSeen && !r.ambush &&
            static_cast<double>(frame + 1 - introEndFrame) / 60.0 <= kAmbushWindow) {
            const sf::Vector2f duck = GameProbe::player(game).getPosition();
            int near = 0;
            for (const Enemy& e : GameProbe::enemies(game)) {
                if (e.isAlive() && vecmath::distance(e.getPosition(), duck) <= kAmbushRadius)
                    ++near;
            }
            r.ambush = near >= kAmbushCount;
        }
        // Tested before the level's end, so dying in the frame that would also clear the level
        // counts as dead. The cause is whoever struck last, or "unknown" when no loss of health
        // was seen.
        if (GameProbe::dead(game)) {
            r.end = RunResult::End::Dead;
            r.deathCause = lastStriker.empty() ? "unknown" : lastStriker;
            // The break skips the loop's own increment, so this frame is added by hand; frames
            // then equals the number of updates.
            ++frame;
            break;
        }
        // Any one of these signs counts as cleared: the fog is active, the game is won, or the
        // level number has gone past the planned one.
        if (GameProbe::fogActive(game) || GameProbe::won(game) || game.getLevel() > plan.level) {
            r.end = RunResult::End::Cleared;
            ++frame;
            break;
        }
    }
    if (trace) {
        const TileMap& map = GameProbe::tileMap(game);
        traceMap(game, map);
        for (const Enemy& e : GameProbe::enemies(game)) {
            if (!e.isAlive()) continue;
            std::fprintf(stderr, "left: %s at %.0f,%.0f (tile %d,%d) in rock %d\n",
                         enemyTypeName(static_cast<int>(e.getType())).c_str(), e.getPosition().x,
                         e.getPosition().y, static_cast<int>(e.getPosition().x / 64.f),
                         static_cast<int>(e.getPosition().y / 64.f),
                         map.squareTouchesSolid(e.getPosition(), Enemy::kHalfBody));
        }
    }
    // These are seconds of game time; wallSeconds below is the real time the loop took.
    r.frames = frame;
    r.seconds = static_cast<double>(frame) / 60.0;
    r.wallSeconds =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - wallStart).count();
    r.keyReads = BotInput::keyReads() - keyReadsBefore;
    r.padReads = BotInput::padReads() - padReadsBefore;
    // A single forbidden key among those held is enough to set the flag.
    for (int key : BotInput::keysEverHeld())
        r.usedForbiddenKey = r.usedForbiddenKey || forbiddenKey(key);
    return r;
}

std::string RunResult::toLine() const {
    std::ostringstream out;
    // 17 significant digits let a double come back from text exactly as it was.
    out.precision(17);
    // The order and number of fields must match fromLine, which reads them by index. An empty
    // death cause is written as "-", and no text field may contain a tab or a line break.
    out << mode << '\t' << level << '\t' << seed << '\t' << static_cast<int>(end) << '\t' << seconds
        << '\t' << (deathCause.empty() ? "-" : deathCause) << '\t' << hitsTaken << '\t'
        << firstHitAfterIntro << '\t' << ambush << '\t' << consoleFrames << '\t' << keyReads << '\t'
        << padReads << '\t' << usedForbiddenKey << '\t' << frames << '\t' << wallSeconds;
    return out.str();
}

namespace {

// A whole field as a number; false when anything is left over.
bool readField(const std::string& text, long long& out) {
    // strtoll leaves `end` at the first character it could not use: for "12x" that is the x, so
    // the field is refused. An empty field would read as 0 and is therefore tested by itself.
    char* end = nullptr;
    out = std::strtoll(text.c_str(), &end, 10);
    return !text.empty() && end && *end == '\0';
}

bool readField(const std::string& text, double& out) {
    char* end = nullptr;
    out = std::strtod(text.c_str(), &end);
    return !text.empty() && end && *end == '\0';
}

}  // namespace

// Everything is parsed into local variables first, so a line that is refused leaves `out`
// untouched.
bool RunResult::fromLine(const std::string& line, RunResult& out) {
    std::istringstream in(line);
    std::string field;
    std::vector<std::string> f;
    while (std::getline(in, field, '\t')) f.push_back(field);
    // Counts the fields toLine writes; a cut-off or longer line is refused before any index is
    // used.
    if (f.size() != 15) return false;
    long long level = 0, seedValue = 0, endValue = 0, hits = 0, ambushed = 0, console = 0, keys = 0,
              pads = 0, forbidden = 0, frameCount = 0;
    double seconds = 0.0, firstHit = 0.0, wall = 0.0;
    // Fields 0 and 5 are text and are not checked here. The end value must be 0 to 2, so that the
    // cast to End below gives a known result.
    if (!readField(f[1], level) || !readField(f[2], seedValue) || !readField(f[3], endValue) ||
        !readField(f[4], seconds) || !readField(f[6], hits) || !readField(f[7], firstHit) ||
        !readField(f[8], ambushed) || !readField(f[9], console) || !readField(f[10], keys) ||
        !readField(f[11], pads) || !readField(f[12], forbidden) || !readField(f[13], frameCount) ||
        !readField(f[14], wall) || endValue < 0 || endValue > 2) {
        return false;
    }
    out.mode = f[0];
    out.level = static_cast<int>(level);
    // Read as long long because a 32-bit unsigned seed, up to 4294967295, would not fit into an
    // int.
    out.seed = static_cast<std::uint32_t>(seedValue);
    out.end = static_cast<End>(endValue);
    out.seconds = seconds;
    // Turns the "-" from toLine back into an empty cause.
    out.deathCause = f[5] == "-" ? "" : f[5];
    out.hitsTaken = static_cast<int>(hits);
    out.firstHitAfterIntro = firstHit;
    out.ambush = ambushed != 0;
    out.consoleFrames = static_cast<int>(console);
    out.keyReads = static_cast<long>(keys);
    out.padReads = static_cast<long>(pads);
    out.usedForbiddenKey = forbidden != 0;
    out.frames = static_cast<long>(frameCount);
    out.wallSeconds = wall;
    return true;
}
