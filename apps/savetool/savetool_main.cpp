// savetool: prints the game's progress file (GameState.Gd) or promotion file
// (Promodata.Gd) as JSON. Exits 1 with the reason on stderr when the file
// cannot be read as either; with --any, prints any well-formed MS-NRBF file.
//
//   savetool [--any] FILE
#include "apps/savetool/graph_json.h"
#include "core/progress_codec.h"
#include "platform/io/file_ops.h"
#include "platform/io/nrbf_reader.h"
#include "platform/io/record_file.h"
#include "services/promo/promo_codec.h"

#include <cstdio>
#include <iostream>
#include <string>

namespace {

int Fail(const std::string& path, const std::string& reason) {
    std::cerr << "savetool: " << path << ": " << reason << "\n";
    return 1;
}

}  // namespace

int main(int argc, char** argv) {
    bool any = false;
    std::string path;
    for (int i = 1; i < argc; ++i) {
        std::string arg = argv[i];
        if (arg == "--any") {
            any = true;
        } else if (path.empty() && (arg.empty() || arg[0] != '-')) {
            path = arg;
        } else {
            path.clear();
            break;
        }
    }
    if (path.empty()) {
        std::cerr << "usage: savetool [--any] FILE\n"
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

    std::cout << GraphToJson(*read.graph).dump(2, ' ', false, nlohmann::ordered_json::error_handler_t::replace) << "\n";
    return 0;
}
