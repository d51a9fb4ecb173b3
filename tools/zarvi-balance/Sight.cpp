/*
 * Copies the game's state, reached through GameProbe, into a plain snapshot that holds no
 * references to the game, so it can be kept and looked at some frames later. World objects pass a
 * filter on the camera's rectangle first, which is why the view is computed before any of them;
 * the HUD, talk and panel fields are taken without it. Fields whose source is closed or out of
 * view keep their defaults.
 */
#include "Sight.hpp"

#include "app/GameProbe.hpp"
#include "app/VectorMath.hpp"
#include "talk/Menu.hpp"

namespace {

bool inView(const sf::FloatRect& view, sf::Vector2f p) { return view.contains(p); }

}  // namespace

Sight Sight::of(Game& game, long frame) {
    Sight s;
    s.frame = frame;
    const Player& duck = GameProbe::player(game);
    s.duck = duck.getPosition();
    s.health = duck.getHealth();
    s.maxHearts = duck.getMaxHearts();
    s.ammo = duck.getAmmo();
    s.hasGun = duck.hasGun();
    s.dashReady = duck.getDashCooldown() <= 0.f && !duck.isDashing();
    s.moving = duck.isMoving();
    s.facingRight = duck.isFacingRight();
    s.level = game.getLevel();
    s.plantsCollected = GameProbe::collectibles(game).collectedCount();

    const sf::View view = game.getCamera().getView();
    // SFML gives a view by its centre, while the rectangle needs its top left corner: a 1280 x 720
    // view centred on (1000, 500) starts at (360, 140).
    s.view = sf::FloatRect(view.getCenter() - view.getSize() / 2.f, view.getSize());

    const Hud& hud = GameProbe::hud(game);
    const sf::Vector2f objective = hud.getObjective();
    // A negative x stands for no objective. Within 1 px of it the direction is left empty too, as
    // normalising a vector of almost no length gives nothing useful.
    if (objective.x >= 0.f && vecmath::length(objective - s.duck) > 1.f) {
        s.objectiveDirection = vecmath::normalised(objective - s.duck);
        if (inView(s.view, objective)) s.objectiveInView = objective;
    }

    for (const Enemy& e : GameProbe::enemies(game)) {
        // The position alone decides: an enemy whose sprite reaches into the view while its
        // position lies outside is not reported.
        if (e.isAlive() && inView(s.view, e.getPosition())) {
            s.enemies.push_back({e.getPosition(), static_cast<int>(e.getType())});
        }
    }
    const Collectible& plants = GameProbe::collectibles(game);
    if (plants.isActive()) {
        for (int i = 0; i < plants.count(); ++i) {
            if (!plants.isCollected(i) && inView(s.view, plants.getPosition(i))) {
                s.plants.push_back(plants.getPosition(i));
            }
        }
    }
    for (const PowerUp& p : GameProbe::powerUps(game)) {
        if (p.isActive() && inView(s.view, p.getPosition())) {
            s.items.push_back({p.getPosition(), static_cast<int>(p.getType())});
        }
    }
    for (const Game::AmmoDrop& d : GameProbe::ammoDrops(game)) {
        // Shell packs join the power-ups in one list, told apart only by kShells.
        if (d.alive && inView(s.view, d.position)) s.items.push_back({d.position, kShells});
    }
    for (const Game::SlimeBall& b : GameProbe::slimeBalls(game)) {
        if (b.alive && inView(s.view, b.position)) s.slimeBalls.push_back(b.position);
    }
    const sf::Vector2f npc = GameProbe::npc(game).getPosition();
    if (inView(s.view, npc)) s.npc = npc;

    s.talkHint = GameProbe::canTalk(game);
    const Dialogue& dialogue = GameProbe::dialogue(game);
    s.dialogueOpen = dialogue.isOpen();
    s.lineDone = dialogue.isDone();
    if (s.dialogueOpen) s.line = dialogue.getWrappedText();
    const Menu& menu = GameProbe::menu(game);
    s.menuOpen = menu.isOpen();
    // The selection and labels are read only while the menu is open, so a closed menu leaves index
    // 0 and no labels.
    if (s.menuOpen) {
        s.menuSelected = menu.selected();
        for (int i = 0; i < menu.count(); ++i) {
            s.menuLabels.push_back(menu.getItem(i).getString().toAnsiString());
        }
    }
    const Inventory& bag = GameProbe::inventory(game);
    s.inventoryOpen = bag.isOpen();
    s.inventorySelection = bag.getSelection();
    if (const std::optional<PowerUp::Type> t = bag.selected()) {
        s.inventorySelectedType = static_cast<int>(*t);
    }
    // The panel shows the counts when open; the duck knows what it bagged.
    s.heartsCarried = bag.count(PowerUp::Type::Heart);
    s.itemReady = GameProbe::itemCooldown(game) <= 0.f;
    s.banner = GameProbe::transitionTimer(game) > 0.f;
    s.fog = GameProbe::fogActive(game);
    s.over = game.getScreen() == Game::Screen::Over;
    return s;
}
