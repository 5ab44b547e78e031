// Writes the fuzzer's seed corpus: the game's own progress and promotion
// files (new, full, migrated shapes) and the hand-written test streams.
#include "core/progress_codec.h"
#include "services/promo/promo_codec.h"
#include "tests/core/progress_test_data.h"
#include "tests/platform/io/nrbf_fixtures.h"

#include <fstream>
#include <string>

namespace {

void Put(const std::string& dir, const std::string& name, const std::vector<uint8_t>& bytes) {
    std::ofstream(dir + "/" + name, std::ios::binary)
        .write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) return 2;
    std::string dir = argv[1];
    Put(dir, "progress-new", EncodeProgress(PlayerDataSerializeable{}));
    Put(dir, "progress-full", EncodeProgress(progress_test::FullRecord()));
    Put(dir, "progress-old", progress_test::SaveWithout(progress_test::FullRecord(), {"StarListMultiPlayer", "LastUnlockedLevelMegaRamp"}));
    PromoDataSrialized promo;
    promo.PromoListList = {{1, "https://example.com/a", false}, {2, "https://example.com/b", true}};
    Put(dir, "promo", EncodePromo(promo));
    Put(dir, "dotnet-layout", fixtures::DotNetLayout());
    Put(dir, "rare-records", fixtures::RareRecords());
    return 0;
}
