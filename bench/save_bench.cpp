// The progress file in memory: load + migrate and save of a full record
// (5 vehicles, 5 star lists of 25, 3 environments). The disk flush is left
// out: it depends on the device, not on our code.
#include "core/player_data_controller.h"
#include "core/progress_codec.h"
#include "platform/io/persistent_data.h"
#include "platform/runtime/engine.h"
#include "tests/core/progress_test_data.h"

#include <benchmark/benchmark.h>
#include <filesystem>

namespace {

// A store whose default data has `vehicles` templates; its first-start save
// goes to a scratch folder.
struct Store {
    explicit Store(int vehicles) {
        folder = std::filesystem::temp_directory_path() / ("save-bench-" + std::to_string(::getpid()));
        std::filesystem::create_directories(folder);
        engine::SetPersistentDataPath(folder.string());
        auto object = std::make_unique<engine::GameObject>("store");
        controller = object->AddComponent<PlayerDataController>();
        engine::GameObject* defaults = object->CreateChild("defaults");
        auto* data = defaults->AddComponent<PlayerData>();
        for (int i = 1; i <= vehicles; ++i) {
            auto* car = defaults->CreateChild("car")->AddComponent<DataContainerCar>();
            car->ID = i;
            data->CarsList.push_back(car);
        }
        controller->defaultPlayerDataObject = defaults;
        engine::Instantiate(std::move(object));
    }
    ~Store() {
        engine::SetPersistentDataPath("");
        std::filesystem::remove_all(folder);
    }
    engine::Engine engine;
    std::filesystem::path folder;
    PlayerDataController* controller = nullptr;
};

void LoadAndMigrate(benchmark::State& state, const std::vector<uint8_t>& bytes, int vehicles) {
    Store store(vehicles);
    std::string error;
    for (auto _ : state) {
        PlayerDataSerializeable record;
        if (!DecodeProgress(bytes, record, error)) state.SkipWithError(error.c_str());
        *store.controller->playerData = std::move(record);
        store.controller->HandleIncreamentData();
        benchmark::DoNotOptimize(store.controller->playerData->CarsList.data());
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * bytes.size()));
}

void BM_LoadAndMigrateFullRecord(benchmark::State& state) {
    LoadAndMigrate(state, EncodeProgress(progress_test::FullRecord()), 5);
}
BENCHMARK(BM_LoadAndMigrateFullRecord);

// An older save: 20-level star lists, one list missing, two vehicles added since.
void BM_LoadAndMigrateOlderRecord(benchmark::State& state) {
    PlayerDataSerializeable old = progress_test::FullRecord();
    for (auto* stars : {&old.StarsList, &old.StarListStunt, &old.StarListChallenge, &old.StarListmegaRamp}) stars->resize(20);
    LoadAndMigrate(state, progress_test::SaveWithout(old, {"StarListMultiPlayer"}), 7);
}
BENCHMARK(BM_LoadAndMigrateOlderRecord);

void BM_SaveFullRecordToMemory(benchmark::State& state) {
    PlayerDataSerializeable record = progress_test::FullRecord();
    size_t size = 0;
    for (auto _ : state) {
        auto bytes = EncodeProgress(record);
        size = bytes.size();
        benchmark::DoNotOptimize(bytes.data());
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * size));
}
BENCHMARK(BM_SaveFullRecordToMemory);

}  // namespace
