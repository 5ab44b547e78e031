// savetool: prints the game's progress file (GameState.Gd) or promotion file
// (Promodata.Gd) as JSON. Exits 1 with the reason on stderr when the file
// cannot be read as either; with --any, prints any well-formed MS-NRBF file.
// Shared objects are printed once and referred to by id; output past
// --max-bytes (8 MiB unless given) is cut short, closed as valid JSON with a
// "$capped" note, and reported on stderr.
//
//   savetool [--any] [--max-bytes N] FILE
#include "apps/savetool/graph_json.h"
#include "core/progress_codec.h"
#include "platform/io/file_ops.h"
#include "platform/io/nrbf_reader.h"
#include "platform/io/record_file.h"
#include "services/promo/promo_codec.h"

#include <cstdio>
#include <cstdlib>
#include <iostream>
#include <string>

namespace {

int Fail(const std::string& path, const std::string& reason) {
    std::cerr << "savetool: " << path << ": " << reason << "\n";
    return 1;
}

// A whole positive number of bytes, or 0.
size_t ByteCount(const char* text) {
    char* end = nullptr;
    const unsigned long long v = std::strtoull(text, &end, 10);
    return end != text && *end == '\0' && text[0] != '-' ? static_cast<size_t>(v) : 0;
}

}  // namespace

int main(int argc, char** argv) {
    bool any = false;
    std::string path;
    GraphJsonLimits limits;
    for (int i = 1; i < argc; ++i) {
        std::string arg = argv[i];
        if (arg == "--any") {
            any = true;
        } else if (arg == "--max-bytes" && i + 1 < argc && ByteCount(argv[i + 1]) > 0) {
            limits.maxBytes = ByteCount(argv[++i]);
        } else if (path.empty() && (arg.empty() || arg[0] != '-')) {
            path = arg;
        } else {
            path.clear();
            break;
        }
    }
    if (path.empty()) {
        std::cerr << "usage: savetool [--any] [--max-bytes N] FILE\n"
                     "Prints a progress (GameState.Gd) or promotion (Promodata.Gd) file as JSON.\n";
        return 2;
    }

    engine::FileRead file = engine::ReadFileLimited(path, engine::kMaxRecordFileBytes);
    if (file.status == engine::FileRead::Status::Missing) return Fail(path, "no such file");
    if (file.status != engine::FileRead::Status::Ok) return Fail(path, file.error);

    engine::nrbf::ReadResult read = engine::nrbf::Read(file.bytes);
    if (!read.ok()) return Fail(path, "byte " + std::to_string(read.errorOffset) + ": " + read.error);

    const engine::nrbf::ClassObject* root = read.graph->Root();
    std::string kind = root ? root->Name() : std::string();
    std::string error;
    if (kind == "PlayerDataSerializeable") {
        PlayerDataSerializeable record;
        if (!DecodeProgress(file.bytes, record, error)) return Fail(path, error);
    } else if (kind == "PromoDataSrialized") {
        PromoDataSrialized state;
        if (!DecodePromo(file.bytes, state, error)) return Fail(path, error);
    } else if (!any) {
        return Fail(path, "not a progress or promotion file (root is " + (kind.empty() ? std::string("not a class") : kind) + ")");
    }

    const GraphJsonReport report = WriteGraphJson(*read.graph, std::cout, limits);
    std::cout << "\n";
    if (report.capped) {
        std::cerr << "savetool: " << path << ": output capped at " << limits.maxBytes
                  << " bytes; the JSON is closed early with \"$capped\" notes\n";
    }
    return 0;
}
