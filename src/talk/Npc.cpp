/*
 * Keeps the NPC's place in his speeches and topics. setScene loads the scene's script and resets
 * the talk; after that the caller begins a speech or answer, reads the current line, advances, and
 * stops when the matching check turns false. Intro and handover share lineIndex, while answers
 * have their own answerLine. Topics are chosen by their position among the unasked ones, and
 * setProgress keeps the first topic's lines up to date.
 */
#include "talk/Npc.hpp"

#include "app/Assets.hpp"
#include "app/Resources.hpp"
#include "app/VectorMath.hpp"
#include "talk/NpcScript.hpp"

#include <utility>

namespace {

// The getters return references, so their empty results must be objects that outlive the call.
const std::string kNoLine;
const NpcTopic kNoTopic;

// The line at `index`, or the empty line past the end.
const std::string& lineAt(const std::vector<std::string>& lines, std::size_t index) {
    return index < lines.size() ? lines[index] : kNoLine;
}

}  // namespace

Npc::Npc() {
    resources::load(texture, assets::kNpc, "Failed to load npc texture\n");
    sprite.setTexture(texture, true);
    // The origin counts in unscaled texture pixels: at scale 2 the picture's top lies 96 px above
    // position.
    sprite.setOrigin(16.f, 48.f);
    sprite.setScale(2.f, 2.f);
    setScene(1);
}

void Npc::setPosition(sf::Vector2f p) {
    position = p;
    sprite.setPosition(p);
}

bool Npc::isNear(sf::Vector2f point, float radius) const {
    // Comparing squares saves a square root; a point exactly at the radius is not near.
    return vecmath::distanceSquared(point, position) < radius * radius;
}

bool Npc::talkReach(sf::Vector2f npcFeet, const sf::FloatRect& duckBox) {
    const sf::Vector2f duckFeet(duckBox.left + duckBox.width / 2.f, duckBox.top + duckBox.height);
    if (vecmath::distanceSquared(duckFeet, npcFeet) < kTalkRadius * kTalkRadius) return true;
    // His body rises 92 px over his feet: a duck coming from above stops
    // against his head, far from his feet, and must still reach him.
    const sf::FloatRect grown(duckBox.left - kTalkGap, duckBox.top - kTalkGap,
                              duckBox.width + 2.f * kTalkGap, duckBox.height + 2.f * kTalkGap);
    // Rectangles that merely touch do not intersect in SFML, so without the gap a duck pressed
    // against him would not count.
    return grown.intersects(collisionBoxAt(npcFeet));
}

void Npc::draw(sf::RenderTarget& target) const { target.draw(sprite); }

// ---------------------------------------------------------------------------
// Speeches

void Npc::beginIntro() {
    lineIndex = 0;
    introFinished = false;
}

void Npc::resumeIntro() {
    // The place is kept only in an intro that was broken off; one finished or run past its last
    // line starts over.
    if (introFinished || !hasIntro()) lineIndex = 0;
    introFinished = false;
}

bool Npc::hasIntro() const { return lineIndex < introLines.size(); }

bool Npc::hasNextLine() const { return lineIndex + 1 < introLines.size(); }

void Npc::advanceLine() {
    if (lineIndex < introLines.size()) ++lineIndex;
}

const std::string& Npc::currentLine() const { return lineAt(introLines, lineIndex); }

// This overwrites the intro's place too, since both speeches count with lineIndex.
void Npc::beginHandover() { lineIndex = 0; }

bool Npc::hasHandover() const { return lineIndex < handoverLines.size(); }

bool Npc::handoverHasNext() const { return lineIndex + 1 < handoverLines.size(); }

void Npc::advanceHandover() {
    if (lineIndex < handoverLines.size()) ++lineIndex;
}

const std::string& Npc::currentHandover() const { return lineAt(handoverLines, lineIndex); }

// ---------------------------------------------------------------------------
// Topics

std::size_t Npc::topicCount() const {
    std::size_t n = 0;
    for (bool done : asked) n += done ? 0 : 1;
    return n;
}

std::optional<std::size_t> Npc::unaskedTopicIndex(std::size_t k) const {
    for (std::size_t i = 0; i < topics.size(); ++i) {
        // k counts unasked topics only: with the middle one of three asked, k = 1 gives index 2.
        // asked must be as long as topics, which resetTalk sees to.
        if (asked[i]) continue;
        if (k == 0) return i;
        --k;
    }
    return std::nullopt;
}

const NpcTopic& Npc::topic(std::size_t k) const {
    const std::optional<std::size_t> i = unaskedTopicIndex(k);
    return i ? topics[*i] : kNoTopic;
}

bool Npc::beginAnswer(std::size_t k) {
    const std::optional<std::size_t> i = unaskedTopicIndex(k);
    if (!i) return false;
    // The script index is stored, not k, because menu positions shift once a topic is marked as
    // asked.
    currentTopic = *i;
    answerLine = 0;
    answerActive = true;
    // This only arms the grant; it stays armed until consumeGunGrant collects it or resetTalk
    // drops it.
    if (topics[*i].kind == NpcTopic::Kind::GunGrant) gunGrantPending = true;
    return true;
}

const NpcTopic* Npc::current() const {
    return currentTopic < topics.size() ? &topics[currentTopic] : nullptr;
}

bool Npc::answering() const {
    const NpcTopic* t = current();
    return answerActive && t && answerLine < t->answer.size();
}

bool Npc::answerHasNext() const {
    const NpcTopic* t = current();
    return answerActive && t && answerLine + 1 < t->answer.size();
}

void Npc::advanceAnswer() {
    // The index may pass the last line; answering then turns false and currentAnswer gives the
    // empty line.
    if (answerActive && current()) ++answerLine;
}

const std::string& Npc::currentAnswer() const {
    return answering() ? current()->answer[answerLine] : kNoLine;
}

void Npc::markCurrentAsked() {
    const NpcTopic* t = current();
    // Topics of other kinds, such as Status and Leave, stay on offer however often they are
    // chosen.
    if (t && (t->kind == NpcTopic::Kind::GunGrant || t->kind == NpcTopic::Kind::Info)) {
        asked[currentTopic] = true;
    }
}

bool Npc::currentTopicIsLeave() const {
    // current() ignores answerActive, so the kind can still be asked for after the answer is over.
    const NpcTopic* t = current();
    return t && t->kind == NpcTopic::Kind::Leave;
}

bool Npc::consumeGunGrant() {
    // Reading clears the flag, so one armed grant pays out once.
    const bool pending = gunGrantPending;
    gunGrantPending = false;
    return pending;
}

// ---------------------------------------------------------------------------
// Script

void Npc::setScene(int newScene) {
    scene = newScene;
    introLines = npcscript::introLines(scene);
    handoverLines = npcscript::handoverLines(scene);
    topics = buildTopics(scene);
    // The topics were just replaced, so the next setProgress must rebuild the first one even if
    // the counts are unchanged.
    progressShown.reset();
    // This has to come after the topics are loaded, because it sizes asked to match them.
    resetTalk();
}

std::vector<NpcTopic> Npc::buildTopics(int level) const { return npcscript::topics(level); }

void Npc::setProgress(int collected, int total, int enemiesLeft) {
    if (topics.empty()) return;
    const NpcTopic* t = current();
    // Never change the lines under the reader; a later call catches up.
    if (answerActive && t && t->kind == NpcTopic::Kind::Status) return;
    // Called every frame: rebuild the lines only when the count has moved.
    // The enemy count only matters once every plant is in.
    const int left = collected >= total ? enemiesLeft : 0;
    // With 3 of 5 plants in, left is 0 whatever the enemy count, so a kill causes no rebuild; with
    // all 5 in, it does.
    if (progressShown == std::make_tuple(collected, total, left)) return;
    // The first topic is replaced whatever it holds, so the script must keep that place for the
    // progress topic.
    topics.front() = npcscript::progressTopic(collected, total, scene, left);
    progressShown = std::make_tuple(collected, total, left);
}

void Npc::resetTalk() {
    introFinished = false;
    lineIndex = 0;
    answerActive = false;
    gunGrantPending = false;
    currentTopic = 0;
    answerLine = 0;
    // Every topic is on offer again, and the flags line up with topics one to one.
    asked.assign(topics.size(), false);
}
