// libFuzzer target for the MS-NRBF reader and the game's record mapping.
// Any input must give a graph or an error, never a crash, hang or huge
// allocation; any graph the reader accepts must be written and read back the
// same; the progress and promotion decoders must accept or reject cleanly.
#include "core/progress_codec.h"
#include "platform/io/nrbf_reader.h"
#include "platform/io/nrbf_writer.h"
#include "services/promo/promo_codec.h"

#include <cstdint>
#include <cstdlib>
#include <span>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::span<const uint8_t> bytes(data, size);
    engine::nrbf::ReadResult read = engine::nrbf::Read(bytes);
    if (read.ok()) {
        auto once = engine::nrbf::Write(*read.graph);
        engine::nrbf::ReadResult again = engine::nrbf::Read(once);
        if (!again.ok() || engine::nrbf::Write(*again.graph) != once) std::abort();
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
