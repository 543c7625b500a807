// kavox_pack: packs files into an asset bundle.
//
//   kavox_pack --name NAME --out FILE.assetbundle [TYPE:]PATH...
//
// Each PATH is a file or a folder (whose files are taken in name order). An
// asset is named after its file without the extension; its type comes from the
// extension unless TYPE (text, texture, spritesheet, clip, template, level) is
// given. Every asset is decoded once before it is packed, so a bad file fails
// the build here rather than in the game.

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "engine/resources/asset.hpp"
#include "engine/resources/asset_bundle.hpp"
#include "engine/resources/bundle_format.hpp"
#include "engine/storage/safe_file.hpp"

namespace fs = std::filesystem;
using namespace engine;

namespace {

int Usage() {
    std::fprintf(stderr, "usage: kavox_pack --name NAME --out FILE.assetbundle [TYPE:]PATH...\n");
    return 2;
}

std::vector<std::uint8_t> Read(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    if (!in) throw AssetError("cannot read " + p.string());
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

}  // namespace

int main(int argc, char** argv) {
    std::string name;
    fs::path out;
    std::vector<std::pair<std::string, fs::path>> inputs;  // forced type, path
    for (int i = 1; i < argc; ++i) {
        std::string a = argv[i];
        if (a == "--name" && i + 1 < argc) {
            name = argv[++i];
        } else if (a == "--out" && i + 1 < argc) {
            out = argv[++i];
        } else if (a.starts_with("--")) {
            return Usage();
        } else {
            std::string type;
            AssetType t;
            if (auto colon = a.find(':');
                colon != std::string::npos && ParseAssetType(a.substr(0, colon), t)) {
                type = a.substr(0, colon);
                a = a.substr(colon + 1);
            }
            inputs.emplace_back(type, a);
        }
    }
    if (name.empty() || out.empty() || inputs.empty()) return Usage();

    try {
        std::vector<BundleInput> assets;
        for (auto& [type, path] : inputs) {
            std::vector<fs::path> files;
            if (fs::is_directory(path)) {
                for (auto& e : fs::directory_iterator(path))
                    if (e.is_regular_file()) files.push_back(e.path());
                std::sort(files.begin(), files.end());
            } else {
                files.push_back(path);
            }
            for (auto& f : files) {
                AssetType t = AssetTypeForExtension(f.extension().string());
                if (!type.empty()) ParseAssetType(type, t);
                assets.push_back({f.stem().string(), t, Read(f)});
            }
        }
        auto bytes = WriteBundle(name, assets);
        // Decode everything once: a broken input fails here, not in the game.
        AssetBundle::LoadFromMemory(bytes)->LoadAllAssets();
        WriteFileSafely(out, bytes);
    } catch (const std::exception& e) {
        std::fprintf(stderr, "kavox_pack: %s\n", e.what());
        return 1;
    }
    return 0;
}
