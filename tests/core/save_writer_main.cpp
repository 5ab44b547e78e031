// save_writer: a process that saves progress over and over, for the scripts
// that kill it mid-save or run two of it on one data folder.
//
//   save_writer FOLDER SAVES          the progress store, as the game has it:
//                                     takes the folder's lock (or finds it
//                                     taken and does not write), loads, then
//                                     adds 1 gold and saves SAVES times
//   save_writer FOLDER SAVES --raw    the file layer alone, without the lock:
//                                     SAVES atomic saves of records of varying
//                                     length, as two writers that ignore the
//                                     lock would; after each one the file is
//                                     read back and must decode, whoever wrote it
//
// Prints "writer: <n> saved, <m> not saved, ..." and exits 0; 1 when the
// store had no record or, with --raw, when the file was ever found damaged.
#include "core/player_data_controller.h"
#include "core/progress_codec.h"
#include "platform/io/file_ops.h"
#include "platform/io/persistent_data.h"
#include "platform/runtime/engine.h"

#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>

namespace {

PlayerDataController* CreateStore() {
    auto store = std::make_unique<engine::GameObject>("PlayerDataController");
    auto* controller = store->AddComponent<PlayerDataController>();
    engine::GameObject* defaults = store->CreateChild("DefaultData");
    auto* data = defaults->AddComponent<PlayerData>();
    data->PlayerGold = 100;
    data->PlayerCash = 100;
    for (int i = 1; i <= 6; ++i) {
        auto* car = defaults->CreateChild("Car" + std::to_string(i))->AddComponent<DataContainerCar>();
        car->ID = i;
        car->UnlockPrice = 500 * i;
        car->isLocked = i > 1;
        data->CarsList.push_back(car);
    }
    controller->defaultPlayerDataObject = defaults;
    engine::Instantiate(std::move(store));
    return controller;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 3) {
        std::fprintf(stderr, "usage: save_writer FOLDER SAVES [--raw]\n");
        return 2;
    }
    const std::string folder = argv[1];
    const int saves = std::atoi(argv[2]);
    const bool raw = argc > 3 && std::string(argv[3]) == "--raw";
    engine::SetPersistentDataPath(folder);
    int saved = 0, failed = 0;
    if (raw) {
        int damaged = 0;
        PlayerDataSerializeable record;
        record.StarsList.assign(25, 1);
        for (int i = 0; i < saves; ++i) {
            record.PlayerGold = i;
            // Records of different lengths, so a mix of two would not decode.
            record.StarListStunt.assign(static_cast<size_t>(i % 7) * 40, 2);
            const std::string error = engine::WriteFileAtomically(folder + "/GameState.Gd", EncodeProgress(record));
            (error.empty() ? saved : failed) += 1;
            engine::FileRead back = engine::ReadFileLimited(folder + "/GameState.Gd", 1u << 20);
            PlayerDataSerializeable read;
            std::string why;
            if (back.status != engine::FileRead::Status::Ok || !DecodeProgress(back.bytes, read, why)) ++damaged;
        }
        std::printf("writer: %d saved, %d not saved, %d damaged reads\n", saved, failed, damaged);
        return damaged == 0 ? 0 : 1;
    }
    engine::Engine engine;
    PlayerDataController* store = CreateStore();
    if (!store->playerData) return 1;
    for (int i = 0; i < saves; ++i) {
        int& gold = store->playerData->PlayerGold;
        gold = AddToBalance(gold, 1);
        (store->Save() ? saved : failed) += 1;
    }
    std::printf("writer: %d saved, %d not saved, gold %d\n", saved, failed, store->playerData->PlayerGold);
    return 0;
}
