// libFuzzer target for the MS-NRBF reader, the game's record mapping and
// savetool's JSON output. Any input must give a graph or an error, never a
// crash, hang or huge allocation; any graph the reader accepts must be
// written and read back the same; the progress and promotion decoders must
// accept or reject cleanly; and savetool's print of any graph must be valid
// JSON of bounded size in which every "$ref" names an object printed once
// with that "$id".
#include "apps/savetool/graph_json.h"
#include "core/progress_codec.h"
#include "platform/io/nrbf_reader.h"
#include "platform/io/nrbf_writer.h"
#include "services/promo/promo_codec.h"

#include <nlohmann/json.hpp>

#include <cstdint>
#include <cstdlib>
#include <set>
#include <span>

namespace {

// Small enough that the fuzzer meets the cap; large enough that most graphs print whole.
constexpr size_t kJsonCap = 256u << 10;

void CheckJson(const engine::nrbf::Graph& graph, size_t inputBytes) {
    GraphJsonLimits limits;
    limits.maxBytes = kJsonCap;
    GraphJsonReport report;
    const std::string text = GraphJsonText(graph, limits, &report);
    if (report.bytes != text.size()) std::abort();
    // Past the cap: the value under way (at most the input's bytes, six per
    // byte when escaped) and a note in each of at most 32 open levels.
    if (text.size() > kJsonCap + 6 * inputBytes + 32 * 256) std::abort();
    const auto json = nlohmann::json::parse(text, nullptr, false);
    if (json.is_discarded()) std::abort();
    if (report.capped) return;  // the objects a "$ref" names may lie past the cut
    std::set<int64_t> ids, refs;
    std::vector<const nlohmann::json*> todo{&json};
    while (!todo.empty()) {
        const nlohmann::json* v = todo.back();
        todo.pop_back();
        if (v->is_object()) {
            if (auto it = v->find("$id"); it != v->end() && !ids.insert(it->get<int64_t>()).second) std::abort();
            if (auto it = v->find("$ref"); it != v->end() && v->size() == 1) refs.insert(it->get<int64_t>());
            if (v->contains("$capped")) std::abort();
        }
        if (v->is_structured())
            for (const auto& e : *v) todo.push_back(&e);
    }
    for (int64_t r : refs) {
        if (!ids.count(r)) std::abort();
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::span<const uint8_t> bytes(data, size);
    engine::nrbf::ReadResult read = engine::nrbf::Read(bytes);
    if (read.ok()) {
        auto once = engine::nrbf::Write(*read.graph);
        engine::nrbf::ReadResult again = engine::nrbf::Read(once);
        if (!again.ok() || engine::nrbf::Write(*again.graph) != once) std::abort();
        CheckJson(*read.graph, size);
    } else if (read.error.empty()) {
        std::abort();
    }
    std::string error;
    PlayerDataSerializeable record;
    if (DecodeProgress(bytes, record, error)) {
        // Compared as bytes: a NaN read from the file is not equal to itself.
        auto encoded = EncodeProgress(record);
        PlayerDataSerializeable back;
        if (!DecodeProgress(encoded, back, error) || EncodeProgress(back) != encoded) std::abort();
    }
    PromoDataSrialized promo;
    DecodePromo(bytes, promo, error);
    return 0;
}
