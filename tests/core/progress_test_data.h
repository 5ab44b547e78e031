// Progress records and save-file variants for the core tests.
#pragma once

#include "core/player_data_serializeable.h"
#include "core/progress_codec.h"
#include "platform/io/nrbf_reader.h"
#include "platform/io/nrbf_writer.h"

#include <algorithm>
#include <initializer_list>
#include <string>
#include <variant>
#include <vector>

namespace progress_test {

// Supplies fixed records and altered save files, so tests can compare whole records for equality.
// FullRecord builds its vehicles with Car, whose numbers mostly follow from the ID. SaveWithout
// encodes a record, parses the bytes into a graph, drops the named root members and writes the
// graph again.
inline PlayerCar Car(int id, bool locked) {
    PlayerCar c;
    c.ID = id;
    c.UnlockPrice = 1000 * id;
    c.UpgradePrice = 250 * id;
    // Cycles through 0 to 2: vehicle 2 gets 2, vehicle 3 gets 0 and vehicle 4 gets 1.
    c.UpgradeLevel = id % 3;
    c.Speed = 0.5f + id;
    c.Acceleration = 0.25f * id;
    c.Control = 3.75f;
    // The ID must not be 0. For ID 3 the result is a rounded float, so exact comparisons also test
    // that no bits get lost.
    c.N2O = 1.0f / id;
    c.isLocked = locked;
    c.isFullyUpgraded = id == 2;
    c.brake = 0.125f;
    c.WheelIndex = id;
    c.SelectedColor = 7 - id;
    return c;
}

// A full record: 5 vehicles, 5 star lists of 25, 3 environments, every
// scalar off its default.
inline PlayerDataSerializeable FullRecord() {
    PlayerDataSerializeable r;
    r.PlayerGold = 1234;
    r.PlayerCash = 56789;
    r.Rank = 4;
    r.xpoints = 4321;
    // Vehicles 1 and 2 are unlocked, 3 to 5 locked.
    for (int i = 1; i <= 5; ++i) r.CarsList.push_back(Car(i, i > 2));
    std::vector<int>* lists[] = {&r.StarsList, &r.StarListStunt, &r.StarListChallenge, &r.StarListmegaRamp,
                                 &r.StarListMultiPlayer};
    for (int list = 0; list < 5; ++list) {
        // Gives star counts from 0 to 3. List 0 begins 0, 3, 2, 1 and list 1 begins 1, 0, 3, 2, so
        // mixing up neighbouring lists shows; list 4 repeats list 0.
        for (int i = 0; i < 25; ++i) lists[list]->push_back((i * 7 + list) % 4);
    }
    r.envioronmentList = {{1, 0, false}, {2, 5000, true}, {3, 12000, true}};
    r.CurrentSelectedVehicle = 2;
    r.CurrentMode = 1;
    r.CurrentEnvironment = 2;
    r.SelectedControl = 1;
    r.isSoundOn = false;
    r.isPromoClicked = true;
    r.isHighQuality = true;
    r.currentSelectLevel = 7;
    r.CurrentSelectStuntLevel = 3;
    r.CurrentSelectMultiLevel = 2;
    r.CurrentSelectChallengeLevel = 5;
    r.CurrentSelectMegaRampLevel = 4;
    r.isRateUSDone = true;
    r.isNotFirstTime = true;
    r.LastUnlockedLevel = 8;
    r.LastUnlockedLevelStuntMode = 3;
    r.LastUnlockedChalllengeLevel = 6;
    r.LastUnlockedLevelMegaRamp = 4;
    r.LastUnlockedLevelMultiPlayer = 2;
    r.isAutoAssistDisabled = true;
    r.BestTime = 61.5f;
    return r;
}

// The save file of record with the named members of the root taken out, as a
// file written by an older build that did not have them.
inline std::vector<uint8_t> SaveWithout(const PlayerDataSerializeable& record, std::initializer_list<std::string> names) {
    namespace nrbf = engine::nrbf;
    nrbf::ReadResult read = nrbf::Read(EncodeProgress(record));
    nrbf::Graph& g = *read.graph;
    auto& root = std::get<nrbf::ClassObject>(g.FindMutable(g.rootId)->body);
    auto meta = std::make_shared<nrbf::ClassMetadata>(*root.metadata);
    std::vector<nrbf::Value> values;
    std::vector<nrbf::MemberInfo> members;
    for (size_t i = 0; i < meta->members.size(); ++i) {
        // The remaining members keep their order. A name that matches no member has no effect and
        // raises no error.
        if (std::find(names.begin(), names.end(), meta->members[i].name) != names.end()) continue;
        members.push_back(meta->members[i]);
        values.push_back(root.values[i]);
    }
    meta->members = members;
    root.metadata = meta;
    // Values and descriptions were filtered in the same loop, so they still correspond index by
    // index when written.
    root.values = values;
    return nrbf::Write(g);
}

}  // namespace progress_test
