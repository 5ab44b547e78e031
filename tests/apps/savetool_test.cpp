// savetool on real files: JSON for a progress and a promotion file, a clear
// failure and exit status for anything else.
#include "core/progress_codec.h"
#include "services/promo/promo_codec.h"
#include "tests/core/progress_test_data.h"
#include "tests/platform/io/temp_folder.h"

#include <cstdlib>
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>
#include <sys/stat.h>
#include <sys/wait.h>

namespace {

struct ToolRun {
    int status;
    std::string out, err;
};

ToolRun Savetool(const TempFolder& dir, const std::string& args) {
    std::string cmd = "'" SAVETOOL_PATH "' " + args + " >'" + dir.File("out") + "' 2>'" + dir.File("err") + "'";
    int raw = std::system(cmd.c_str());
    auto out = TempFolder::ReadBytes(dir.File("out"));
    auto err = TempFolder::ReadBytes(dir.File("err"));
    return {WIFEXITED(raw) ? WEXITSTATUS(raw) : -1, {out.begin(), out.end()}, {err.begin(), err.end()}};
}

TEST(Savetool, PrintsAProgressFileAsJson) {
    TempFolder dir;
    TempFolder::WriteBytes(dir.File("GameState.Gd"), EncodeProgress(progress_test::FullRecord()));
    ToolRun r = Savetool(dir, "'" + dir.File("GameState.Gd") + "'");
    ASSERT_EQ(r.status, 0) << r.err;
    auto j = nlohmann::json::parse(r.out);
    EXPECT_EQ(j["$class"], "PlayerDataSerializeable");
    EXPECT_EQ(j["PlayerGold"], 1234);
    EXPECT_EQ(j["isSoundOn"], false);
    EXPECT_EQ(j["BestTime"], 61.5);
    EXPECT_EQ(j["StarsList"].size(), 25u);
    ASSERT_EQ(j["CarsList"].size(), 5u);
    EXPECT_EQ(j["CarsList"][1]["UnlockPrice"], 2000);
    EXPECT_EQ(j["envioronmentList"][2]["isLocked"], true);
}

TEST(Savetool, PrintsAPromotionFileAsJson) {
    TempFolder dir;
    PromoDataSrialized s;
    s.PromoListList = {{3, "https://example.com/x", true}};
    TempFolder::WriteBytes(dir.File("Promodata.Gd"), EncodePromo(s));
    ToolRun r = Savetool(dir, "'" + dir.File("Promodata.Gd") + "'");
    ASSERT_EQ(r.status, 0) << r.err;
    auto j = nlohmann::json::parse(r.out);
    ASSERT_EQ(j["PromoListList"].size(), 1u);
    EXPECT_EQ(j["PromoListList"][0]["gameLink"], "https://example.com/x");
}

TEST(Savetool, BadFilesExitNonZeroWithTheReason) {
    TempFolder dir;
    auto good = EncodeProgress(progress_test::FullRecord());
    TempFolder::WriteBytes(dir.File("cut"), std::vector<uint8_t>(good.begin(), good.begin() + 100));
    TempFolder::WriteBytes(dir.File("text"), {'h', 'e', 'l', 'l', 'o'});
    ASSERT_EQ(::mkfifo(dir.File("GameState.Gd").c_str(), 0644), 0);  // must not wait for a writer
    struct Case {
        std::string args;
        int status;
        const char* reason;
    };
    const Case cases[] = {
        {"'" + dir.File("cut") + "'", 1, "byte "},
        {"'" + dir.File("text") + "'", 1, "header"},
        {"'" + dir.File("missing") + "'", 1, "no such file"},
        {"'" + dir.path() + "'", 1, "not a regular file"},
        {"'" + dir.File("GameState.Gd") + "'", 1, "not a regular file"},
        {"", 2, "usage"},
    };
    for (const auto& c : cases) {
        ToolRun r = Savetool(dir, c.args);
        EXPECT_EQ(r.status, c.status) << c.args;
        EXPECT_NE(r.err.find(c.reason), std::string::npos) << c.args << ": " << r.err;
        EXPECT_TRUE(r.out.empty()) << c.args;
    }
}

}  // namespace
