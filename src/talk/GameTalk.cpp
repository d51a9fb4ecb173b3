// Talking to the NPC: E starts or carries on a talk, the topic menu picks a
// question, and the handover at the end of a level sends the duck into the
// fog. The rules of what E does live in talk/TalkRules; these carry them out.
#include "app/Game.hpp"

#include "audio/SoundManager.hpp"
#include "talk/TalkRules.hpp"

#include <algorithm>
#include <string>
#include <vector>

namespace {

// Shells that come with the NPC's shotgun.
constexpr int kGrantedShells = 20;
// How long the duck floats in fog form after the handover.
constexpr float kHandoverFogTime = 8.f;

void play(SoundManager::Sound sound) { SoundManager::instance()->play(sound); }

}  // namespace

void Game::handleInteract() {
    talk::Situation now;
    now.state = talkState;
    now.blocked = gameOver() || fogActive;
    now.lineTyping = !dialogue.isDone();
    now.nearNpc = npcInReach();
    now.introHeard = introHeard();
    now.levelCleared = handoverReady();
    switch (talk::onInteract(now)) {
    case talk::Step::Nothing: break;
    case talk::Step::CompleteLine: dialogue.skip(); break;
    case talk::Step::StartIntro:
        // A gentler game goes on from the line where Escape stopped it.
        if (rules().introResumes) {
            npc.resumeIntro();
        } else {
            npc.beginIntro();
        }
        talkState = TalkState::Intro;
        sayLine(npc.currentLine(), npc.hasNextLine());
        break;
    case talk::Step::OpenTopics: openMenu(); break;
    case talk::Step::StartHandover: beginHandover(); break;
    case talk::Step::NextIntroLine: handleIntro(); break;
    case talk::Step::NextAnswerLine: continueAnswer(); break;
    case talk::Step::NextHandoverLine: handleHandover(); break;
    }
}

void Game::handleIntro() {
    npc.advanceLine();
    if (npc.hasIntro()) {
        sayLine(npc.currentLine(), npc.hasNextLine());
        return;
    }
    npc.finishIntro();
    introDone = true;
    introReplayDue = false;
    if (talk::afterIntro(handoverReady()) == TalkState::Handover) {
        beginHandover();
        return;
    }
    dialogue.hide();
    talkState = TalkState::None;
}

void Game::handleHandover() {
    npc.advanceHandover();
    if (npc.hasHandover()) {
        sayLine(npc.currentHandover(), npc.handoverHasNext());
        return;
    }
    dialogue.hide();
    talkState = TalkState::None;
    fogActive = true;
    fogTimer = kHandoverFogTime;
    player.setFog(true);
    player.setFogDuration(kHandoverFogTime);
    play(SoundManager::Sound::Win);
}

void Game::openMenu() {
    std::vector<std::string> labels;
    for (std::size_t k = 0; k < npc.topicCount(); ++k) labels.push_back(npc.topic(k).question);
    menu.open(labels);
    talkState = TalkState::Topics;
    play(SoundManager::Sound::MenuClick);
}

void Game::selectOption() {
    if (talkState != TalkState::Topics) return;
    const int k = menu.selected();
    menu.close();
    if (k < 0 || !npc.beginAnswer(static_cast<std::size_t>(k))) {
        talkState = TalkState::None;
        return;
    }
    talkState = TalkState::Answer;
    dialogue.show(npc.currentAnswer(), npc.answerHasNext());
    play(SoundManager::Sound::MenuClick);
}

bool Game::closeTalk() {
    if (!talking()) return false;
    npc.endAnswer();
    dialogue.hide();
    menu.close();
    talkState = TalkState::None;
    return true;
}

bool Game::wasLeavingOptionSelected() const { return npc.currentTopicIsLeave(); }

void Game::resetTalkState() {
    introDone = false;
    introReplayDue = false;
    talkState = TalkState::None;
    dialogue.hide();
    menu.close();
}

// The NPC's voice loop plays while a talk runs, over the paused level music.
void Game::followTalkVoice() {
    SoundManager* sound = SoundManager::instance();
    if (talking()) {
        sound->playNpcDialogue();
    } else {
        sound->stopNpcDialogue();
    }
}

void Game::drawTalk() {
    dialogue.draw(window);
    menu.draw(window);
}

// ---------------------------------------------------------------------------
// Steps of a talk

void Game::sayLine(const std::string& line, bool more) {
    dialogue.show(line, more);
    play(SoundManager::Sound::DialogueBlip);
}

void Game::beginHandover() {
    npc.beginHandover();
    talkState = TalkState::Handover;
    sayLine(npc.currentHandover(), npc.handoverHasNext());
}

void Game::continueAnswer() {
    npc.advanceAnswer();
    if (npc.answering()) {
        sayLine(npc.currentAnswer(), npc.answerHasNext());
        return;
    }
    // The answer was read to its end; a gun grant armed earlier pays out now.
    npc.endAnswer();
    dialogue.hide();
    if (npc.consumeGunGrant()) grantShotgun();
    const bool leaving = wasLeavingOptionSelected();
    if (!leaving) npc.markCurrentAsked();
    if (talk::afterAnswer(leaving, npc.topicCount()) == TalkState::Topics) {
        openMenu();
        return;
    }
    talkState = TalkState::None;
}

void Game::grantShotgun() {
    player.setHasGun(true);
    player.setWeapon(Player::Weapon::Shotgun);
    player.setAmmo(kGrantedShells);
}
