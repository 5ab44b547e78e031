// Intro sequence: release the bike, then slide the intro away.
#include "menus/intro_story.h"

#include "platform/runtime/game_object.h"

void IntroStory::StartGame() {
    if (bike) {
        bike->SetParent(nullptr, true);
        bike->gameObject()->SetActive(false);
    }
    StartCoroutine(PlayVerticalBackwards());
}

engine::Routine IntroStory::PlayVerticalBackwards() {
    co_await engine::WaitSeconds(2.0f);
    if (verticalAnimation) verticalAnimation->DOPlayBackwards();
}
