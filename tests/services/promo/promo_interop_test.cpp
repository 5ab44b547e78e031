// The promotion file against .NET's BinaryFormatter (mono), both ways.
#include "services/promo/promo_codec.h"
#include "tests/core/interop/mono_runner.h"

#include <gtest/gtest.h>

namespace {

// A file written by .NET is decoded and compared with this sample, then our encoding of the sample
// is compared with that file and sent through .NET and back. The mono program writes the same
// three entries on its side, so the two must change together. They cover a non-ASCII address, a
// repeated id and an empty address.
PromoDataSrialized Sample() {
    PromoDataSrialized s;
    s.PromoListList = {{1, "https://example.com/a?id=1", false},
                       {2, "https://example.com/\xC3\xA9t\xC3\xA9", true},
                       {2, "", false}};
    return s;
}

TEST(PromoInterop, DotNetAndWeWriteAndReadTheSameFile) {
    const MonoRunner& mono = MonoRunner::Get();
    // Without mono there is nothing to compare against, so the test is skipped and not failed.
    if (!mono.Available()) GTEST_SKIP() << mono.reason();

    ASSERT_TRUE(mono.Run("write-promo '" + mono.Path("promo.Gd") + "'")) << mono.LastError();
    auto theirs = TempFolder::ReadBytes(mono.Path("promo.Gd"));
    PromoDataSrialized loaded;
    std::string error;
    ASSERT_TRUE(DecodePromo(theirs, loaded, error)) << error;
    EXPECT_EQ(loaded, Sample());
    // Byte equality is stricter than being readable: record order and object ids must match as
    // well.
    EXPECT_EQ(EncodePromo(Sample()), theirs);

    TempFolder::WriteBytes(mono.Path("ours.Gd"), EncodePromo(Sample()));
    ASSERT_TRUE(mono.Run("roundtrip promo '" + mono.Path("ours.Gd") + "' '" + mono.Path("back.Gd") + "'")) << mono.LastError();
    EXPECT_EQ(TempFolder::ReadBytes(mono.Path("back.Gd")), EncodePromo(Sample()));
}

}  // namespace
