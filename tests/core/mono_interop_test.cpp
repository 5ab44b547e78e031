// Our save file against .NET's BinaryFormatter (mono): a file .NET writes
// loads into the same record, and what we write .NET reads back into the same
// graph (its own rewrite of what it read is byte-identical to our file).
#include "core/progress_codec.h"
#include "interop/mono_runner.h"
#include "progress_test_data.h"

#include <gtest/gtest.h>

using progress_test::FullRecord;

namespace {

class MonoInterop : public ::testing::Test {
protected:
    void SetUp() override {
        if (!MonoRunner::Get().Available()) GTEST_SKIP() << MonoRunner::Get().reason();
    }
    const MonoRunner& mono() const { return MonoRunner::Get(); }
};

TEST_F(MonoInterop, DotNetWritesTheSameBytesAsWeDoForTheSameRecord) {
    ASSERT_TRUE(mono().Run("write-save '" + mono().Path("dotnet.Gd") + "'")) << mono().LastError();
    auto theirs = TempFolder::ReadBytes(mono().Path("dotnet.Gd"));
    PlayerDataSerializeable loaded;
    std::string error;
    ASSERT_TRUE(DecodeProgress(theirs, loaded, error)) << error;
    EXPECT_EQ(loaded, FullRecord());
    EXPECT_EQ(EncodeProgress(FullRecord()), theirs);
}

TEST_F(MonoInterop, ListsWithSpareCapacityAndANullListLoad) {
    ASSERT_TRUE(mono().Run("write-save-grown '" + mono().Path("grown.Gd") + "'")) << mono().LastError();
    PlayerDataSerializeable loaded;
    std::string error;
    ASSERT_TRUE(DecodeProgress(TempFolder::ReadBytes(mono().Path("grown.Gd")), loaded, error)) << error;
    PlayerDataSerializeable expected = FullRecord();
    expected.StarListMultiPlayer.clear();
    EXPECT_EQ(loaded, expected);
}

TEST_F(MonoInterop, DotNetReadsOurFileIntoTheSameGraph) {
    PlayerDataSerializeable fresh;  // a new record, as before the first start's set-up
    for (const auto& record : {FullRecord(), fresh}) {
        auto ours = EncodeProgress(record);
        TempFolder::WriteBytes(mono().Path("ours.Gd"), ours);
        ASSERT_TRUE(mono().Run("roundtrip save '" + mono().Path("ours.Gd") + "' '" + mono().Path("back.Gd") + "'"))
            << mono().LastError();
        EXPECT_EQ(TempFolder::ReadBytes(mono().Path("back.Gd")), ours);
    }
}

}  // namespace
