// libFuzzer target for the saved files as the game meets them at start-up:
// the input is put in the data folder as GameState.Gd and Promodata.Gd, and
// the real progress and promotion stores load them through the file layer,
// the decoders and the migration of older saves, then save and start again.
//
// Whatever the bytes, after start-up:
// - a file that decodes is left exactly as it was (loading never writes), and
//   the progress record is the file's record migrated: saved levels, stars,
//   vehicles and environments kept, star lists padded to 25, the missing
//   unlocked levels raised to 1, the vehicles added since appended, the
//   selections in range;
// - a file that does not decode is kept aside byte for byte and replaced by
//   the default record;
// - a second start from what the first one saved gives the same record.
#include "core/player_data_controller.h"
#include "core/progress_codec.h"
#include "platform/io/file_ops.h"
#include "platform/io/persistent_data.h"
#include "platform/runtime/engine.h"
#include "platform/runtime/log.h"
#include "services/promo/promo_codec.h"
#include "services/promo/promo_data_controller.h"

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <span>
#include <string>
#include <unistd.h>
#include <vector>

namespace {

namespace fs = std::filesystem;

constexpr int kVehicles = 7;  // more than most saves hold, so the migration appends
constexpr int kEnvironments = 3;

void Check(bool ok) {
    if (!ok) std::abort();
}

// A folder of its own on a memory file system where there is one: every
// save is flushed to storage.
const std::string& Folder() {
    static const std::string folder = [] {
        fs::path base = fs::exists("/dev/shm") ? fs::path("/dev/shm") : fs::temp_directory_path();
        fs::path dir = base / ("save-store-fuzz-" + std::to_string(::getpid()));
        fs::create_directories(dir);
        return dir.string();
    }();
    return folder;
}

std::vector<uint8_t> ReadAll(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

void WriteAll(const fs::path& path, std::span<const uint8_t> bytes) {
    std::ofstream(path, std::ios::binary)
        .write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

// The stores' template objects as the menu navigator copies them.
struct Stores {
    PlayerDataController* progress = nullptr;
    PromoDataController* promo = nullptr;
};

Stores Start() {
    Stores s;
    auto store = std::make_unique<engine::GameObject>("PlayerDataController");
    s.progress = store->AddComponent<PlayerDataController>();
    engine::GameObject* defaults = store->CreateChild("DefaultData");
    auto* data = defaults->AddComponent<PlayerData>();
    data->PlayerGold = 300;
    data->PlayerCash = 700;
    for (int i = 1; i <= kVehicles; ++i) {
        auto* car = defaults->CreateChild("Car")->AddComponent<DataContainerCar>();
        car->ID = i;
        car->UnlockPrice = 500 * i;
        car->Speed = 10.0f + i;
        car->isLocked = i > 1;
        data->CarsList.push_back(car);
    }
    for (int i = 1; i <= kEnvironments; ++i) {
        auto* env = defaults->CreateChild("Env")->AddComponent<PlayerEnvironmentDefaultData>();
        env->ID = i;
        env->UnlockPrice = 3000 * (i - 1);
        env->isLocked = i > 1;
        data->envioronmentList.push_back(env);
    }
    s.progress->defaultPlayerDataObject = defaults;
    engine::Instantiate(std::move(store));

    auto promoStore = std::make_unique<engine::GameObject>("PromoDataController");
    s.promo = promoStore->AddComponent<PromoDataController>();
    engine::GameObject* promoDefaults = promoStore->CreateChild("PromoDefaults");
    auto* promoData = promoDefaults->AddComponent<PromoData>();
    for (int i = 1; i <= 2; ++i) {
        auto* game = promoDefaults->CreateChild("Game")->AddComponent<PromoDataScript>();
        game->Id = i;
        game->gameLink = "https://example.com/" + std::to_string(i);
        promoData->PromoListList.push_back(game);
    }
    s.promo->defaultPlayerDataObject = promoDefaults;
    engine::Instantiate(std::move(promoStore));
    return s;
}

// Vehicles compared as the file stores them (a NaN is not equal to itself).
std::vector<uint8_t> CarBytes(const std::vector<PlayerCar>& cars, size_t count) {
    PlayerDataSerializeable r;
    r.CarsList.assign(cars.begin(), cars.begin() + static_cast<std::ptrdiff_t>(std::min(count, cars.size())));
    return EncodeProgress(r);
}

void CheckMigrated(const PlayerDataSerializeable& file, const PlayerDataSerializeable& loaded) {
    const std::vector<int> PlayerDataSerializeable::*lists[] = {
        &PlayerDataSerializeable::StarsList, &PlayerDataSerializeable::StarListStunt,
        &PlayerDataSerializeable::StarListChallenge, &PlayerDataSerializeable::StarListmegaRamp,
        &PlayerDataSerializeable::StarListMultiPlayer};
    for (auto list : lists) {
        const auto& before = file.*list;
        const auto& after = loaded.*list;
        Check(after.size() == std::max<size_t>(before.size(), 25));
        Check(std::equal(before.begin(), before.end(), after.begin()));
        Check(std::all_of(after.begin() + static_cast<std::ptrdiff_t>(before.size()), after.end(), [](int s) { return s == 0; }));
    }
    const int PlayerDataSerializeable::*raised[] = {
        &PlayerDataSerializeable::LastUnlockedLevelStuntMode, &PlayerDataSerializeable::LastUnlockedLevelMultiPlayer,
        &PlayerDataSerializeable::LastUnlockedChalllengeLevel, &PlayerDataSerializeable::LastUnlockedLevelMegaRamp};
    for (auto level : raised) Check(loaded.*level == std::max(file.*level, 1));
    Check(loaded.LastUnlockedLevel == file.LastUnlockedLevel);
    Check(loaded.PlayerGold == file.PlayerGold && loaded.PlayerCash == file.PlayerCash);
    Check(loaded.CarsList.size() == std::max<size_t>(file.CarsList.size(), kVehicles));
    Check(CarBytes(loaded.CarsList, file.CarsList.size()) == CarBytes(file.CarsList, file.CarsList.size()));
    for (size_t i = file.CarsList.size(); i < loaded.CarsList.size(); ++i) Check(loaded.CarsList[i].ID == int(i) + 1);
    Check(loaded.envioronmentList == file.envioronmentList);
    Check(loaded.CurrentSelectedVehicle >= 1 && size_t(loaded.CurrentSelectedVehicle) <= loaded.CarsList.size());
    Check(loaded.CurrentEnvironment >= 1 && loaded.CurrentEnvironment <= 3);
}

// What is left of the input after start-up: the file itself when it decoded,
// else a copy kept aside under a new name, byte for byte.
void CheckKept(const fs::path& file, std::span<const uint8_t> input, bool decoded) {
    const std::string name = file.filename().string();
    std::vector<fs::path> aside;
    for (const auto& e : fs::directory_iterator(Folder())) {
        const std::string other = e.path().filename().string();
        if (other != name && other.rfind(name, 0) == 0) aside.push_back(e.path());
    }
    if (decoded) {
        Check(aside.empty());
        Check(ReadAll(file) == std::vector<uint8_t>(input.begin(), input.end()));
    } else {
        Check(aside.size() == 1);
        Check(aside[0].string().find(".damaged-") != std::string::npos);
        Check(ReadAll(aside[0]) == std::vector<uint8_t>(input.begin(), input.end()));
    }
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    // Damaged files are the normal case here; their log lines are not news.
    engine::Log::SetSink([](engine::LogLevel, const std::string&) {});
    engine::SetPersistentDataPath(Folder());
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::span<const uint8_t> input(data, size);
    for (const auto& e : fs::directory_iterator(Folder())) fs::remove_all(e.path());
    const fs::path progressFile = fs::path(Folder()) / "GameState.Gd";
    const fs::path promoFile = fs::path(Folder()) / "Promodata.Gd";
    WriteAll(progressFile, input);
    WriteAll(promoFile, input);

    std::string error;
    PlayerDataSerializeable fileRecord;
    const bool progressDecodes = DecodeProgress(input, fileRecord, error);
    PromoDataSrialized filePromo;
    const bool promoDecodes = DecodePromo(input, filePromo, error);

    std::vector<uint8_t> firstProgress, firstPromo;
    {
        engine::Engine engine;
        Stores s = Start();
        Check(s.progress->playerData && s.promo->playerData);
        CheckKept(progressFile, input, progressDecodes);
        CheckKept(promoFile, input, promoDecodes);
        if (progressDecodes) {
            CheckMigrated(fileRecord, *s.progress->playerData);
        } else {
            // The default record, saved at once.
            Check(s.progress->playerData->CarsList.size() == kVehicles);
            Check(s.progress->playerData->PlayerGold == 300);
            Check(ReadAll(progressFile) == EncodeProgress(*s.progress->playerData));
        }
        if (promoDecodes) {
            Check(*s.promo->playerData == filePromo);
        } else {
            Check(s.promo->playerData->PromoListList.size() == 2);
            Check(ReadAll(promoFile) == EncodePromo(*s.promo->playerData));
        }
        Check(s.progress->Save() && s.promo->Save());
        firstProgress = EncodeProgress(*s.progress->playerData);
        firstPromo = EncodePromo(*s.promo->playerData);
        Check(ReadAll(progressFile) == firstProgress && ReadAll(promoFile) == firstPromo);
    }
    {
        // The next application run: the migration repeats with the same result.
        engine::Engine engine;
        Stores s = Start();
        Check(EncodeProgress(*s.progress->playerData) == firstProgress);
        Check(EncodePromo(*s.promo->playerData) == firstPromo);
    }
    return 0;
}
