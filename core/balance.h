// Balance arithmetic. Gold, cash and experience are 32-bit in the save file
// and a file may hold any value there (INT_MAX, a negative number); a reward
// added to such a balance must neither overflow (undefined, and in practice a
// wrap to a huge negative balance) nor take a balance below zero. Every
// change of a balance goes through AddToBalance; the record's value is only
// ever replaced by its result, so what a file held is kept until the game
// itself changes it.
#pragma once

#include <cstdint>
#include <limits>

// balance + delta, held within 0 … INT32_MAX. Spending is a negative delta
// (write -int64_t{price}, so even a price of INT_MIN negates safely).
constexpr int AddToBalance(int balance, int64_t delta) {
    // Both fit in 33 bits, so the 64-bit sum cannot overflow.
    const int64_t sum = int64_t{balance} + delta;
    if (sum < 0) return 0;
    if (sum > std::numeric_limits<int>::max()) return std::numeric_limits<int>::max();
    return static_cast<int>(sum);
}

// The balances as they may be written: never below zero (a file can hold a
// negative balance; the game does not write one back).
template <typename Record>
void KeepBalancesAtOrAboveZero(Record& r) {
    if (r.PlayerGold < 0) r.PlayerGold = 0;
    if (r.PlayerCash < 0) r.PlayerCash = 0;
    if (r.xpoints < 0) r.xpoints = 0;
}
