// Talking to the NPC. Until the conversation lands, pressing E next to the
// NPC counts as having heard the introduction.
#include "app/Game.hpp"

#include "audio/SoundManager.hpp"

void Game::handleInteract() {
    if (!canTalk()) return;
    SoundManager::instance()->play(SoundManager::Sound::DialogueBlip);
    introDone = true;
}

void Game::selectOption() {}

void Game::closeTalk() {
    talkState = TalkState::None;
    dialogue.hide();
    menu.close();
}

void Game::resetTalkState() {
    introDone = false;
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
