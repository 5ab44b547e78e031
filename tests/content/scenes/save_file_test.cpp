// The save file as the booted game meets it: balances and levels at the ends
// of their range in a crafted file, a save that cannot be read, a full disk,
// and the notice the player sees at the top of the screen.
#include "content/scenes/save_notice_screen.h"
#include "core/progress_codec.h"
#include "game_fixture.h"
#include "platform/io/file_syscalls.h"
#include "tests/core/progress_test_data.h"

#include <cerrno>
#include <climits>

namespace {

using S = SubMenuNames;

class SaveFileGame : public scenes_test::GameTest {
protected:
    std::string SaveFile() const { return dir.File("GameState.Gd"); }
    PlayerDataSerializeable SavedRecord() const {
        PlayerDataSerializeable r;
        std::string error;
        EXPECT_TRUE(DecodeProgress(TempFolder::ReadBytes(SaveFile()), r, error)) << error;
        return r;
    }
    scenes::SaveNoticeScreen& Notice() {
        auto* notice = engine::FindObjectOfType<scenes::SaveNoticeScreen>(true);
        EXPECT_NE(notice, nullptr);
        return *notice;
    }
    bool NoticeShown() { return Notice().panel->activeInHierarchy(); }
    // The free-gold reward popup, claimed: adds its gold and saves.
    void ClaimReward() {
        Nav().showSubMenu(S::CONGRATS_POPUP);
        engine->RunFrames(40);
        Tap(menu.congrats.claim);
        engine->RunFrames(2);
    }
};

// A file may hold any 32-bit value. Sums saturate instead of overflowing, the
// level numbers are brought onto the ladder where they are used, the file's
// values are kept as they were, and no balance is saved below zero.
TEST_F(SaveFileGame, ValuesAtTheEndsOfTheRangeNeitherOverflowNorAreRewritten) {
    PlayerDataSerializeable crafted = progress_test::FullRecord();
    crafted.PlayerGold = INT_MAX;
    crafted.PlayerCash = -50;
    crafted.xpoints = INT_MAX;
    crafted.LastUnlockedLevel = crafted.LastUnlockedLevelStuntMode = crafted.LastUnlockedLevelMultiPlayer =
        crafted.LastUnlockedChalllengeLevel = crafted.LastUnlockedLevelMegaRamp = INT_MAX;
    crafted.currentSelectLevel = INT_MAX;
    TempFolder::WriteBytes(SaveFile(), EncodeProgress(crafted));
    BootIntoMenus();

    // PLAY, the garage's PLAY, then the level ladder: every mode is open and
    // the level selected last is the ladder's last one.
    Tap(menu.main.play);
    Tap(menu.garage.play);
    EXPECT_FALSE(menu.modes.stuntLock->gameObject()->activeInHierarchy());
    EXPECT_FALSE(menu.modes.megaRampLock->gameObject()->activeInHierarchy());
    Tap(menu.modes.modeButtons[1]);
    EXPECT_EQ(MConstants::CurrentLevelNumber, MConstants::MAX_LEVELS);

    ClaimReward();
    EXPECT_EQ(Record().PlayerGold, INT_MAX);
    const PlayerDataSerializeable saved = SavedRecord();
    EXPECT_EQ(saved.PlayerGold, INT_MAX);
    EXPECT_EQ(saved.PlayerCash, 0);
    EXPECT_EQ(saved.xpoints, INT_MAX);
    EXPECT_EQ(saved.LastUnlockedLevel, INT_MAX);
    EXPECT_EQ(saved.LastUnlockedLevelMegaRamp, INT_MAX);
    EXPECT_EQ(saved.currentSelectLevel, INT_MAX);
}

// The player is told, briefly and without a popup in the way: when the saved
// progress could not be read (this run then never saves over it), and each
// time a save fails (the next save tries again).
TEST_F(SaveFileGame, ThePlayerIsToldWhenProgressIsNotSaved) {
    PlayerDataSerializeable good = progress_test::FullRecord();
    good.PlayerGold = 8000;
    const std::vector<uint8_t> goodBytes = EncodeProgress(good);
    struct Case {
        const char* what;
        bool unreadableAtStart;
    };
    for (const Case& c : {Case{"save cannot be read", true}, Case{"full disk", false}}) {
        SCOPED_TRACE(c.what);
        engine.reset();
        std::filesystem::remove_all(dir.path());
        std::filesystem::create_directory(dir.path());
        TempFolder::WriteBytes(SaveFile(), goodBytes);
        {
            engine::ScopedFileSyscalls calls;
            if (c.unreadableAtStart) calls->read = [](int, void*, size_t) -> ssize_t { return errno = EIO, -1; };
            BootIntoMenus();
        }
        if (c.unreadableAtStart) {
            ASSERT_TRUE(NoticeShown());
            EXPECT_EQ(Notice().message->text, kProgressUnreadableNotice);
            EXPECT_NE(Record().PlayerGold, 8000);
        } else {
            EXPECT_FALSE(NoticeShown());
            EXPECT_EQ(Record().PlayerGold, 8000);
        }
        // The banner goes after a few seconds.
        engine->RunFrames(static_cast<int>((scenes::SaveNoticeScreen::kShowSeconds + 1) * 60));
        EXPECT_FALSE(NoticeShown());

        const int gold = Record().PlayerGold;
        {
            engine::ScopedFileSyscalls full;
            full->write = [](int, const void*, size_t) -> ssize_t { return errno = ENOSPC, -1; };
            ClaimReward();
        }
        EXPECT_GT(Record().PlayerGold, gold);
        EXPECT_EQ(TempFolder::ReadBytes(SaveFile()), goodBytes);
        EXPECT_EQ(dir.Names().front(), "GameState.Gd");
        if (c.unreadableAtStart) {
            // Said once, at start; nothing is written over the file.
            EXPECT_FALSE(NoticeShown());
            ClaimReward();
            EXPECT_EQ(TempFolder::ReadBytes(SaveFile()), goodBytes);
        } else {
            ASSERT_TRUE(NoticeShown());
            EXPECT_EQ(Notice().message->text, kProgressNotSavedNotice);
            // The next save, with room on the disk again, writes it all.
            ClaimReward();
            EXPECT_EQ(SavedRecord().PlayerGold, Record().PlayerGold);
        }
    }
}

}  // namespace
