// The route and the mode buttons.
#include "content/walkthrough/walk_route.h"

namespace walkthrough {

Route FullRoute() {
    Route r;
    // Each visit's wins pay for the next: starting from an empty record, progress stands at 4, 6,
    // 8, 10 and 12 points when the modes needing 3, 5, 8, 10 and 12 come up.
    r.visits = {{GAME_MODES::LEVEL, 4},          {GAME_MODES::STUNTMODE, 2}, {GAME_MODES::MULTIPLAYER, 2},
                {GAME_MODES::CHALLENGE_MODE, 2}, {GAME_MODES::MEGARAMP, 2},  {GAME_MODES::FREE, 1}};
    return r;
}

Route ShortRoute() {
    Route r;
    r.visits = {{GAME_MODES::LEVEL, 4}, {GAME_MODES::STUNTMODE, 1}, {GAME_MODES::MULTIPLAYER, 1}};
    return r;
}

int ModeButtonId(GAME_MODES mode) {
    switch (mode) {
        case GAME_MODES::FREE: return 1;
        case GAME_MODES::LEVEL: return 2;
        case GAME_MODES::STUNTMODE: return 3;
        case GAME_MODES::MULTIPLAYER: return 4;
        case GAME_MODES::CHALLENGE_MODE: return 5;
        case GAME_MODES::MEGARAMP: return 6;
    }
    // No button has number 0, so PlayMode finds none for it.
    return 0;
}

}  // namespace walkthrough
