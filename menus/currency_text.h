// How the menus write an amount of money: the figure with its currency, so a
// price or a balance never leaves the player guessing whether it is gold
// (vehicles, environments, rewards) or cash (upgrades).
#pragma once

#include <string>

inline std::string GoldText(int amount) { return std::to_string(amount) + " GOLD"; }
inline std::string CashText(int amount) { return std::to_string(amount) + " CASH"; }
