// The guarded arithmetic of balances and level numbers: a file may hold any
// 32-bit value, and no reward, price or level step may overflow or take a
// balance below zero.
#include "core/balance.h"
#include "core/mode_progress.h"

#include <climits>
#include <gtest/gtest.h>

namespace {

TEST(Balance, AddingSaturatesWithinZeroAndTheLargestBalance) {
    struct Case {
        int balance;
        int64_t delta;
        int expected;
    };
    const Case cases[] = {
        {100, 500, 600},
        {INT_MAX, 500, INT_MAX},             // gold at the top plus a reward
        {INT_MAX - 10, 10, INT_MAX},
        {INT_MAX - 10, 11, INT_MAX},
        {1000, -500, 500},                    // a skip paid for
        {100, -500, 0},                       // never below zero
        {-50, 20, 0},                         // a negative balance from a file, then a small reward
        {-50, 80, 30},
        {INT_MIN, INT_MAX, 0},
        {0, -int64_t{INT_MIN}, INT_MAX},      // a price of INT_MIN from a file
        {INT_MAX, -int64_t{INT_MAX}, 0},
    };
    for (const Case& c : cases)
        EXPECT_EQ(AddToBalance(c.balance, c.delta), c.expected) << c.balance << " + " << c.delta;
}

TEST(Balance, SavedBalancesAreNeverNegative) {
    PlayerDataSerializeable r;
    r.PlayerGold = -1;
    r.PlayerCash = INT_MAX;
    r.xpoints = INT_MIN;
    KeepBalancesAtOrAboveZero(r);
    EXPECT_EQ(r.PlayerGold, 0);
    EXPECT_EQ(r.PlayerCash, INT_MAX);
    EXPECT_EQ(r.xpoints, 0);
}

TEST(LevelNumbers, AreBroughtOntoTheLadderAndStepWithoutOverflow) {
    struct Case {
        int level, onLadder, after;
    };
    const Case cases[] = {
        {1, 1, 2},       {12, 12, 13},        {25, 25, 26},  // winning the last level: one past the ladder
        {26, 25, 26},    {INT_MAX, 25, INT_MAX}, {0, 1, 1},
        {-3, 1, -2},     {INT_MIN, 1, INT_MIN + 1},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(LadderLevel(c.level), c.onLadder) << c.level;
        EXPECT_EQ(LevelAfter(c.level), c.after) << c.level;
    }
}

}  // namespace
