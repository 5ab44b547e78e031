// The menu scene's full-screen menus and popups. Each number is the index of
// the screen's object in the navigator's menusList or subMenusList, so the
// numbering never changes. Popups 15 to 18 are reserved and never shown.
#pragma once

enum class MenuNames : int {
    MAIN_MENU = 0,
    VEHICLE_MENU = 1,
    MODE_SELCT_MENU = 2,
    ENVIORNMENT_SELECTION = 3,
    LEVEL_SELECTION = 4,
};

inline constexpr int kMenuCount = 5;

enum class SubMenuNames : int {
    SETTING_MENU = 0,
    CAR_UNLOCK_POPUP = 1,
    CAR_UPGRADE_POPUP = 2,
    OUT_OF_CASH = 3,
    ENV_UNLOCK_POPUP = 4,
    LOADING = 5,
    CONGRATS_POPUP = 6,
    FREE_GOLD_POPUP = 7,
    LEVEL_UP = 8,
    LEVEL_UNLOCK_POPUP = 9,
    NO_VIDEO_POPUP = 10,
    MoreGames = 11,
    viewads = 12,
    UNLOCK_MODE_INFO = 13,
    UNLOCK_Mega_MODE_INFO = 14,
    PRIVACY_POLICY = 19,
    EXIT_MENU = 20,
};

inline constexpr int kSubMenuCount = 21;
