// Talking to the NPC. Until the conversation lands, pressing E next to the
// NPC counts as having heard the introduction.
#include "app/Game.hpp"

#include "audio/SoundManager.hpp"

void Game::handleInteract() {
    if (fogActive || talkState != TalkState::None) return;
    if (!npc.isNear(player.getPosition(), 70.f)) return;
    SoundManager::instance()->play(SoundManager::Sound::DialogueBlip);
    introDone = true;
}

void Game::selectOption() {}

void Game::closeTalk() {
    talkState = TalkState::None;
    dialogue.hide();
    menu.close();
}
