#include "Bot.hpp"

#include "actors/Enemy.hpp"
#include "actors/PlayInput.hpp"
#include "app/VectorMath.hpp"
#include "ui/PowerUp.hpp"
#include "world/TileMap.hpp"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdio>
#include <limits>
#include <queue>

namespace {

constexpr float kTile = static_cast<float>(TileMap::kTileSize);
// Enemies this near draw the bot into a fight.
constexpr float kFightRadius = 320.f;
// The shotgun's reach along its line, and how far off the line still counts.
constexpr float kShotReach = 300.f;
constexpr float kShotLine = 55.f;
constexpr float kDashReach = 150.f;
constexpr float kTooClose = 100.f;
// Items this near are worth the detour.
constexpr float kItemDetour = 350.f;
// An item seen again this near is the same one (a pick-up pushed against a
// wall shifts a little from frame to frame).
constexpr float kSameItem = 16.f;
// How far ahead along the objective arrow the bot aims when the objective is
// off screen.
constexpr float kArrowReach = 600.f;
// The middle of the duck's box lies this far above its feet.
constexpr float kBodyLift = 30.f;
// A tile seen to be rock or water, and one the duck could not get into
// (see `Bot::tiles`).
constexpr unsigned char kSeenBlocked = 2;
constexpr unsigned char kLearned = 3;

sf::Vector2f tileCentre(sf::Vector2i t) { return {(t.x + 0.5f) * kTile, (t.y + 0.5f) * kTile}; }

sf::Vector2i tileOf(sf::Vector2f p) {
    return {static_cast<int>(std::floor(p.x / kTile)), static_cast<int>(std::floor(p.y / kTile))};
}

int padButton(Controls::PadAction action) { return PlayInput::controls().padButton(action); }

bool mentionsGun(std::string label) {
    std::transform(label.begin(), label.end(), label.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return label.find("gun") != std::string::npos;
}

}  // namespace

Bot::Bot(BotInput& in, Settings s) : input(in), settings(s) {}

const Sight& Bot::delayed() const { return seenBefore.front(); }

void Bot::tap(int button) {
    if (button < 0) return;
    const std::uint32_t bit = 1u << button;
    if ((lastButtons & bit) != 0) return;  // still held from the last frame
    buttons |= bit;
}

void Bot::steer(sf::Vector2f direction) { stick = vecmath::normalised(direction); }

void Bot::act(const Sight& now, const TileMap& map) {
    ++frame;
    const std::size_t delayFrames =
        static_cast<std::size_t>(std::max(0.f, std::round(settings.reactionSeconds * 60.f)));
    seenBefore.push_back(now);
    while (seenBefore.size() > delayFrames + 1) seenBefore.pop_front();
    const Sight& seen = delayed();

    lastButtons = buttons;
    buttons = 0;
    lastDpadY = dpadY;
    dpadY = 0;
    stick = {0.f, 0.f};
    bool sprint = false;

    if (now.level != level) {
        level = now.level;
        mapWidth = map.width;
        mapHeight = map.height;
        tiles.assign(static_cast<std::size_t>(mapWidth * mapHeight), 0);
        npc.reset();
        introHeard = false;
        askedForGun = false;
        talkWasOpen = false;
        path.clear();
        pathGoal = {-1, -1};
        ignoredItems.clear();
        itemChases.clear();
    }
    if (frame % 6 == 1) rememberTiles(now, map);
    if (now.npc) npc = now.npc;

    // The first moments: the pad lies at rest while the player takes in
    // the screen (the game counts a pad once it has seen it at rest).
    const bool lookingFirst = frame <= static_cast<long>(std::max<std::size_t>(delayFrames, 1));
    if (!(lookingFirst || now.over || now.fog || now.banner)) {
        // Before the introduction the enemies stand still: nothing to fight.
        if (!handleTalk(seen) && !handleInventory(now, seen) && !(introHeard && fight(now, seen))) {
            travel(now, seen);
            sprint =
                std::none_of(seen.enemies.begin(), seen.enemies.end(), [&](const Sight::Thing& e) {
                    return vecmath::distance(e.position, now.duck) < 450.f;
                });
        }
    }

    input.setStick(stick);
    input.setButtons(buttons);
    input.setDpad(0, dpadY);
    input.holdKey(PlayInput::controls().key(Controls::Action::Sprint),
                  sprint && stick != sf::Vector2f());
}

// ---------------------------------------------------------------------------
// Talk and the inventory: one press, then a look at what it did.

bool Bot::handleTalk(const Sight& seen) {
    if (!seen.menuOpen && !seen.dialogueOpen) {
        if (talkWasOpen) introHeard = true;  // the first talk of a level is the introduction
        talkWasOpen = false;
        return false;
    }
    talkWasOpen = true;
    // A new player lets a line type out and reads it, and reads a menu
    // before choosing: the reading starts with each new menu, and with each
    // line once it has typed out.
    const bool fresh = seen.menuOpen ? !menuRead : seen.line != lineRead || !seen.lineDone;
    if (fresh) readSince = frame;
    menuRead = seen.menuOpen;
    lineRead = seen.menuOpen ? std::string() : seen.line;
    const float readFor =
        seen.menuOpen ? settings.menuSeconds
        : settings.readingCharsPerSecond > 0.f
            ? static_cast<float>(seen.line.size()) / settings.readingCharsPerSecond
            : 0.f;
    if (frame - readSince < static_cast<long>(readFor * 60.f)) return true;
    if (frame < nextPress) return true;
    nextPress = frame + static_cast<long>(seenBefore.size()) + 4;
    if (seen.menuOpen) {
        int want = -1;
        if (!seen.hasGun && !askedForGun) {
            for (std::size_t i = 0; i < seen.menuLabels.size(); ++i) {
                if (mentionsGun(seen.menuLabels[i])) want = static_cast<int>(i);
            }
        }
        if (want < 0) {
            tap(padButton(Controls::PadAction::Back));
        } else if (seen.menuSelected < want) {
            if (lastDpadY == 0) dpadY = 1;
        } else if (seen.menuSelected > want) {
            if (lastDpadY == 0) dpadY = -1;
        } else {
            tap(padButton(Controls::PadAction::Confirm));
            askedForGun = true;
        }
        return true;
    }
    tap(padButton(Controls::PadAction::Talk));
    return true;
}

bool Bot::handleInventory(const Sight& now, const Sight& seen) {
    const bool low = seen.health > 0.f && seen.health <= 0.5f * static_cast<float>(seen.maxHearts);
    if (seen.inventoryOpen) {
        if (frame < nextPress) return true;
        nextPress = frame + static_cast<long>(seenBefore.size()) + 4;
        if (!low || seen.heartsCarried == 0 || !seen.itemReady || inventoryPresses > 6) {
            tap(padButton(Controls::PadAction::Inventory));
            inventoryPresses = 0;
        } else if (seen.inventorySelectedType == static_cast<int>(PowerUp::Type::Heart)) {
            tap(padButton(Controls::PadAction::Confirm));
            ++inventoryPresses;
        } else {
            if (lastDpadY == 0) dpadY = 1;
            ++inventoryPresses;
        }
        return true;
    }
    if (!low || seen.heartsCarried == 0 || !seen.itemReady) return false;
    // Not with an enemy at arm's length: the world goes on while the panel is open.
    for (const Sight::Thing& e : seen.enemies) {
        if (vecmath::distance(e.position, now.duck) < 200.f) return false;
    }
    if (frame < nextPress) return true;
    nextPress = frame + static_cast<long>(seenBefore.size()) + 4;
    tap(padButton(Controls::PadAction::Inventory));
    return true;
}

// ---------------------------------------------------------------------------
// Fighting

sf::Vector2f Bot::awayFrom(const Sight& now, sf::Vector2f danger) const {
    const sf::Vector2f middle(static_cast<float>(mapWidth) * kTile / 2.f,
                              static_cast<float>(mapHeight) * kTile / 2.f);
    sf::Vector2f away = vecmath::normalised(now.duck - danger);
    // Near a wall of the world the way out runs along it, towards the middle.
    const float edge = std::min(
        {now.duck.x, now.duck.y, middle.x * 2.f - now.duck.x, middle.y * 2.f - now.duck.y});
    const float pull = edge < 3.f * kTile ? 1.2f : 0.4f;
    away += vecmath::normalised(middle - now.duck) * pull;
    return away;
}

bool Bot::fight(const Sight& now, const Sight& seen) {
    // A slime's ball coming at the duck: step out of its way.
    for (std::size_t i = 0; i < seen.slimeBalls.size(); ++i) {
        const sf::Vector2f toDuck = now.duck - seen.slimeBalls[i];
        if (vecmath::length(toDuck) < 160.f) {
            const sf::Vector2f across(-toDuck.y, toDuck.x);
            steer(((frame / 40) % 2 == 0 ? 1.f : -1.f) * across);
            return true;
        }
    }
    const Sight::Thing* nearest = nullptr;
    float best = kFightRadius;
    int crowd = 0;
    sf::Vector2f crowdCentre;
    for (const Sight::Thing& e : seen.enemies) {
        const float d = vecmath::distance(e.position, now.duck);
        // Across water or a wall it is no fight yet: the way round is the
        // path's business.
        if (!openLine(now.duck, e.position)) continue;
        if (d < 200.f) {
            ++crowd;
            crowdCentre += e.position;
        }
        if (d < best) {
            best = d;
            nearest = &e;
        }
    }
    if (!nearest) return false;
    const sf::Vector2f delta = nearest->position - now.duck;
    const bool big = nearest->kind == static_cast<int>(Enemy::Type::Boss) ||
                     nearest->kind == static_cast<int>(Enemy::Type::Brute) ||
                     nearest->kind == static_cast<int>(Enemy::Type::Slime);
    const bool gunReady = seen.hasGun && seen.ammo > 0;
    // The shotgun needs two seconds between shots; a player hears it.
    const bool shotReady = gunReady && frame - lastShotFrame > 125;

    // Three or more close by and no dash to hand: get away from them.
    if (crowd >= 3 && !now.dashReady) {
        steer(awayFrom(now, crowdCentre / static_cast<float>(crowd)));
        return true;
    }
    if (shotReady && std::abs(delta.y) < kShotLine && std::abs(delta.x) < kShotReach &&
        std::abs(delta.x) > 30.f) {
        const bool wantRight = delta.x > 0.f;
        if (now.facingRight != wantRight) {
            steer({wantRight ? 1.f : -1.f, 0.f});
        } else if (!now.moving) {
            tap(padButton(Controls::PadAction::Fire));
            lastShotFrame = frame;
        }
        return true;
    }
    if (best < kDashReach && now.dashReady) {
        steer(delta);
        tap(padButton(Controls::PadAction::Dash));
        return true;
    }
    // Big ones hit hard: keep out of their reach until the dash is back,
    // backing off towards open ground rather than into a corner.
    const float keepAway = seen.health <= 2.f ? 270.f : 200.f;
    // Backing off that gets nowhere (a wall behind, a corner) for a second
    // turns into going at it: the dash comes once it is in reach.
    if (frame - backOffFrame >= 60) {
        cornered = backingOff && vecmath::distance(now.duck, backOffMark) < 24.f;
        backOffMark = now.duck;
        backOffFrame = frame;
    }
    backingOff = false;
    if (!cornered && (best < kTooClose || (big && best < keepAway))) {
        backingOff = true;
        steer(awayFrom(now, nearest->position));
        return true;
    }
    if (gunReady) {
        // Line up beside it, at shotgun range, on the near side if there is
        // open ground there with a clear line, else on the far side, else a
        // little closer. Out of its reach as far as the shot allows: a bot
        // that kept farther off than it shoots would never fire.
        const float lineUp = std::min(kShotReach - 15.f, std::max(220.f, keepAway + 15.f));
        const float near = delta.x > 0.f ? -1.f : 1.f;
        for (float reach : {lineUp, 150.f}) {
            for (float side : {near, -near}) {
                const sf::Vector2f spot = nearest->position + sf::Vector2f(side * reach, 0.f);
                const sf::Vector2i t = tileOf(spot - sf::Vector2f(0.f, kBodyLift));
                if (!blockedTile(t.x, t.y) && openLine(spot, nearest->position)) {
                    goTo(now, spot);
                    return true;
                }
            }
        }
    }
    goTo(now, nearest->position);
    return true;
}

// ---------------------------------------------------------------------------
// Going places

void Bot::travel(const Sight& now, const Sight& seen) {
    const bool wantNpc = !introHeard || (!now.hasGun && !askedForGun);
    // The arrow points at the NPC once every plant is in and no enemy is left.
    const bool handover = now.plantsCollected >= 8 && seen.objectiveInView && npc &&
                          vecmath::distance(*seen.objectiveInView, *npc) < 4.f;
    if (wantNpc || handover) {
        if (now.talkHint) {
            if (frame >= nextPress) {
                tap(padButton(Controls::PadAction::Talk));
                nextPress = frame + static_cast<long>(seenBefore.size()) + 4;
            }
            return;
        }
        if (npc) {
            goTo(now, *npc);
            return;
        }
    }
    const Sight::Thing* item = nullptr;
    float best = kItemDetour;
    for (const Sight::Thing& i : seen.items) {
        if (i.kind == Sight::kShells && !now.hasGun) continue;
        // What stays on the ground when walked over (shells with a full
        // belt) is left there.
        const bool leftAlone =
            std::any_of(ignoredItems.begin(), ignoredItems.end(), [&](sf::Vector2f p) {
                return vecmath::distance(p, i.position) < kSameItem;
            });
        if (leftAlone) continue;
        const float d = vecmath::distance(i.position, now.duck);
        if (d < best) {
            best = d;
            item = &i;
        }
    }
    if (item) {
        // One that will not come within reach in ten seconds all told (a
        // pick-up that fell against a wall) is given up too, even when the
        // bot went to and fro between two of them.
        auto chased = std::find_if(itemChases.begin(), itemChases.end(), [&](const auto& c) {
            return vecmath::distance(c.first, item->position) < kSameItem;
        });
        if (chased == itemChases.end()) {
            itemChases.emplace_back(item->position, 0);
            chased = itemChases.end() - 1;
        }
        if (vecmath::distance(item->position, now.duck) < 24.f) {
            if (++framesOnItem > 30) {
                ignoredItems.push_back(item->position);
                framesOnItem = 0;
            }
        } else {
            framesOnItem = 0;
            if (++chased->second > 600) ignoredItems.push_back(item->position);
        }
        goTo(now, item->position);
        return;
    }
    if (seen.objectiveInView) {
        goTo(now, *seen.objectiveInView);
    } else if (seen.objectiveDirection) {
        const sf::Vector2f direction = *seen.objectiveDirection;
        // The arrow on the NPC it has met: the way there is known.
        if (npc && vecmath::dot(vecmath::normalised(*npc - now.duck), direction) > 0.996f) {
            goTo(now, *npc);
            return;
        }
        // A point far along the arrow, kept while the arrow still points
        // its way, so that the path does not chase a goal that moves with
        // the duck round an obstacle.
        const auto inRock = [this](sf::Vector2f p) {
            const sf::Vector2i t = tileOf(p - sf::Vector2f(0.f, kBodyLift));
            return blockedTile(t.x, t.y);
        };
        const bool keep =
            arrowGoal && frame < arrowGoalUntil && !inRock(*arrowGoal) &&
            vecmath::distance(*arrowGoal, now.duck) > kTile &&
            vecmath::dot(vecmath::normalised(*arrowGoal - now.duck), direction) > 0.8f;
        if (!keep) {
            // The first point along the arrow from its reach on, farther and
            // then nearer, that is not known to be rock: a goal in the rock
            // would leave the path at its nearest dead end.
            const auto along = [&](float reach) {
                sf::Vector2f goal = now.duck + direction * reach;
                goal.x = std::clamp(goal.x, kTile, (static_cast<float>(mapWidth) - 1.f) * kTile);
                goal.y = std::clamp(goal.y, kTile, (static_cast<float>(mapHeight) - 1.f) * kTile);
                return goal;
            };
            sf::Vector2f goal = along(kArrowReach);
            for (float step = kTile * 0.5f; inRock(goal) && step <= kArrowReach;
                 step += kTile * 0.5f) {
                goal = along(kArrowReach + step);
                if (inRock(goal)) goal = along(kArrowReach - step);
            }
            arrowGoal = goal;
            arrowGoalUntil = frame + 600;
        }
        goTo(now, *arrowGoal);
    }
}

std::string Bot::describe() const {
    const auto learned = std::count(tiles.begin(), tiles.end(), kLearned);
    char text[160];
    std::snprintf(text, sizeof text, "goal %.0f,%.0f via %.0f,%.0f path %zu learned %ld%s",
                  lastGoal.x, lastGoal.y, lastWaypoint.x, lastWaypoint.y, path.size(),
                  static_cast<long>(learned), frame < unstickUntil ? " unsticking" : "");
    return text;
}

void Bot::goTo(const Sight& now, sf::Vector2f goal) {
    lastGoal = goal;
    // Stuck against something: side-step and hop for half a second, and
    // take the tile it could not get into for a wall from now on (a player
    // learns that a gap too narrow for the duck is one), unless it is the
    // goal's own. Going to and fro in one place for three seconds counts too.
    if (frame - wanderFrame >= 180) {
        wanderingInPlace = vecmath::distance(now.duck, wanderMark) < 64.f;
        wanderMark = now.duck;
        wanderFrame = frame;
    }
    if (frame - progressFrame >= 90) {
        if (vecmath::distance(now.duck, progressMark) < 24.f || wanderingInPlace) {
            wanderingInPlace = false;
            ++unstickCount;
            const sf::Vector2i into = tileOf(lastWaypoint);
            const sf::Vector2f lift(0.f, kBodyLift);
            if (into != tileOf(goal - lift) && into != tileOf(now.duck - lift) &&
                !blockedTile(into.x, into.y)) {
                tiles[static_cast<std::size_t>(into.y * mapWidth + into.x)] = kLearned;
            }
            const sf::Vector2f ahead = vecmath::normalised(goal - now.duck);
            const float side = unstickCount % 2 == 0 ? 1.f : -1.f;
            unstickDirection = sf::Vector2f(-ahead.y, ahead.x) * side - ahead * 0.3f;
            unstickUntil = frame + 30;
            pathFrame = -1000;
        }
        progressMark = now.duck;
        progressFrame = frame;
    }
    if (frame < unstickUntil) {
        steer(unstickDirection);
        if (frame + 20 == unstickUntil) tap(padButton(Controls::PadAction::Hop));
        return;
    }
    // The path is walked with the duck's body (its box stands on its feet);
    // the last stretch puts the feet on the goal.
    const sf::Vector2f lift(0.f, kBodyLift);
    const sf::Vector2f body = now.duck - lift;
    const sf::Vector2f next = waypoint(body, goal - lift);
    lastWaypoint = next;
    const sf::Vector2f error = next - body;
    if (vecmath::length(error) > 1.5f) {
        // Full tilt far off, gentler close by, each axis on its own, so that
        // the body lines up with a one-tile gap before it goes through.
        sf::Vector2f tilt(std::clamp(error.x / 12.f, -1.f, 1.f),
                          std::clamp(error.y / 12.f, -1.f, 1.f));
        if (vecmath::length(tilt) > 1.f) tilt = vecmath::normalised(tilt);
        stick = tilt;
    }
}

bool Bot::openLine(sf::Vector2f from, sf::Vector2f to) const {
    const float length = vecmath::distance(from, to);
    const int steps = static_cast<int>(length / 16.f) + 1;
    for (int i = 1; i < steps; ++i) {
        const sf::Vector2i t = tileOf(from + (to - from) * (static_cast<float>(i) / steps));
        if (seenBlocked(t.x, t.y)) return false;
    }
    return true;
}

unsigned char Bot::knownTile(int x, int y) const {
    if (x < 0 || y < 0 || x >= mapWidth || y >= mapHeight) return kSeenBlocked;
    return tiles[static_cast<std::size_t>(y * mapWidth + x)];
}

bool Bot::seenBlocked(int x, int y) const { return knownTile(x, y) == kSeenBlocked; }

bool Bot::blockedTile(int x, int y) const { return knownTile(x, y) >= kSeenBlocked; }

void Bot::rememberTiles(const Sight& s, const TileMap& map) {
    const int x0 = std::max(0, static_cast<int>(s.view.left / kTile));
    const int y0 = std::max(0, static_cast<int>(s.view.top / kTile));
    const int x1 = std::min(mapWidth - 1, static_cast<int>((s.view.left + s.view.width) / kTile));
    const int y1 = std::min(mapHeight - 1, static_cast<int>((s.view.top + s.view.height) / kTile));
    for (int y = y0; y <= y1; ++y) {
        for (int x = x0; x <= x1; ++x) {
            unsigned char& t = tiles[static_cast<std::size_t>(y * mapWidth + x)];
            if (t != 0) continue;
            t = map.isWater(x, y) || map.isSolid(x, y) ? kSeenBlocked : 1;
        }
    }
}

// A* over the tiles, eight ways, no corner cutting; unseen tiles are open.
sf::Vector2f Bot::waypoint(sf::Vector2f from, sf::Vector2f goal) {
    const sf::Vector2i start = tileOf(from);
    const sf::Vector2i target = tileOf(goal);
    if (start == target) return goal;
    // Drop the steps already taken.
    while (!path.empty() && path.front() != start &&
           std::find(path.begin(), path.end(), start) != path.end()) {
        path.erase(path.begin());
    }
    const bool onPath = !path.empty() && path.front() == start;
    // A path is kept while none of its tiles has turned out to block: going
    // back and forth between two ways round, as each replanning would from
    // the edge of what it has seen, never gets anywhere.
    const bool pathBlocked = std::any_of(path.begin(), path.end(),
                                         [this](sf::Vector2i t) { return blockedTile(t.x, t.y); });
    if (target != pathGoal || !onPath || pathBlocked || frame - pathFrame > 600) {
        pathGoal = target;
        pathFrame = frame;
        path.clear();
        const int n = mapWidth * mapHeight;
        if (start.x < 0 || start.y < 0 || start.x >= mapWidth || start.y >= mapHeight) return goal;
        cost.assign(static_cast<std::size_t>(n), std::numeric_limits<float>::infinity());
        parent.assign(static_cast<std::size_t>(n), -1);
        auto index = [this](sf::Vector2i t) { return t.y * mapWidth + t.x; };
        auto h = [&](sf::Vector2i t) {
            const float dx = static_cast<float>(std::abs(t.x - target.x));
            const float dy = static_cast<float>(std::abs(t.y - target.y));
            return std::max(dx, dy) + 0.414f * std::min(dx, dy);
        };
        using Entry = std::pair<float, int>;
        std::priority_queue<Entry, std::vector<Entry>, std::greater<Entry>> open;
        cost[static_cast<std::size_t>(index(start))] = 0.f;
        open.push({h(start), index(start)});
        int found = -1;
        int closest = index(start);
        float closestH = h(start);
        while (!open.empty()) {
            const auto [f, i] = open.top();
            open.pop();
            const sf::Vector2i t{i % mapWidth, i / mapWidth};
            const float g = cost[static_cast<std::size_t>(i)];
            if (f > g + h(t) + 1e-3f) continue;
            if (t == target) {
                found = i;
                break;
            }
            if (h(t) < closestH) {
                closestH = h(t);
                closest = i;
            }
            for (int dy = -1; dy <= 1; ++dy) {
                for (int dx = -1; dx <= 1; ++dx) {
                    if (dx == 0 && dy == 0) continue;
                    const sf::Vector2i u{t.x + dx, t.y + dy};
                    const bool isTarget = u == target;
                    if (blockedTile(u.x, u.y) && !isTarget) continue;
                    if (u.x < 0 || u.y < 0 || u.x >= mapWidth || u.y >= mapHeight) continue;
                    if (dx != 0 && dy != 0 &&
                        (blockedTile(t.x + dx, t.y) || blockedTile(t.x, t.y + dy)))
                        continue;
                    const float step = (dx != 0 && dy != 0) ? 1.414f : 1.f;
                    const int j = index(u);
                    if (g + step < cost[static_cast<std::size_t>(j)]) {
                        cost[static_cast<std::size_t>(j)] = g + step;
                        parent[static_cast<std::size_t>(j)] = i;
                        open.push({g + step + h(u), j});
                    }
                }
            }
        }
        for (int i = found >= 0 ? found : closest; i >= 0;
             i = parent[static_cast<std::size_t>(i)]) {
            path.push_back({i % mapWidth, i / mapWidth});
        }
        std::reverse(path.begin(), path.end());
        // No way there with what it has learned: a gap it took for a wall
        // may have been an enemy in the way. It tries them all again, once a
        // minute at most.
        if (found < 0 && frame - lastForgot > 3600 &&
            std::count(tiles.begin(), tiles.end(), kLearned) > 0) {
            std::replace(tiles.begin(), tiles.end(), kLearned, static_cast<unsigned char>(0));
            lastForgot = frame;
            pathGoal = {-1, -1};
        }
    }
    if (path.size() < 2) return goal;
    // Into the goal's tile straight for the goal, unless a wall is near: a
    // one-tile gap lets the duck's box through only near the middle.
    const auto roomy = [this](sf::Vector2i t) {
        for (int dy = -1; dy <= 1; ++dy)
            for (int dx = -1; dx <= 1; ++dx)
                if (blockedTile(t.x + dx, t.y + dy)) return false;
        return true;
    };
    if (path.size() == 2 && path.back() == target && roomy(start) && roomy(target)) return goal;
    return tileCentre(path[1]);
}
