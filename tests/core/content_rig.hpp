/*
 * Gives a test an engine whose asset system reads from a temporary folder, so what a test loads is
 * what it wrote there. The constructor puts the engine in scope, adds the asset system and makes
 * both folders. The helpers then write resource files or packed bundles to the places the asset
 * system was told to look, so files must be written before they are loaded.
 */
#pragma once
// An engine with a content folder and a streaming-assets folder of its own, and
// helpers to put built-in resources and bundles in them.

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "engine/engine.hpp"
#include "engine/resources/asset_system.hpp"
#include "engine/resources/bundle_format.hpp"
#include "test_support.hpp"

namespace core_test {

inline std::vector<std::uint8_t> Bytes(std::string_view s) {
    return {s.begin(), s.end()};
}

struct ContentRig {
    testing_support::TempFolder dir;
    engine::Engine engine;
    // Declared after the engine so that it is destroyed first, while the engine still exists.
    engine::Engine::Scope scope{engine};
    engine::AssetSystem& assets;

    ContentRig()
        : assets(engine.AddService(std::make_unique<engine::AssetSystem>(
              engine::AssetPaths{dir / "content", dir / "StreamingAssets"}))) {
        std::filesystem::create_directories(dir / "content");
        std::filesystem::create_directories(dir / "StreamingAssets");
    }

    void WriteFile(const std::filesystem::path& path, std::string_view text) const {
        // Lets a relative name such as XML/Weapons.txt bring its own subfolder.
        std::filesystem::create_directories(path.parent_path());
        // The stream is a temporary, closed at the end of this statement, so the file is complete
        // before a load can follow.
        std::ofstream(path, std::ios::binary).write(text.data(), static_cast<long>(text.size()));
    }
    // A built-in resource file, e.g. Resource("XML/Weapons.txt", "...").
    void Resource(const std::string& relative, std::string_view text) const {
        WriteFile(dir / "content" / relative, text);
    }
    // "<name>.assetbundle" with text assets.
    void Bundle(const std::string& name,
                const std::vector<std::pair<std::string, std::string>>& texts) const {
        std::vector<engine::BundleInput> in;
        for (auto& [asset, text] : texts)
            in.push_back({asset, engine::AssetType::Text, Bytes(text)});
        Bundle(name, in);
    }
    void Bundle(const std::string& name, const std::vector<engine::BundleInput>& in) const {
        auto bytes = engine::WriteBundle(name, in);
        WriteFile(dir / "StreamingAssets" / (name + ".assetbundle"),
                  std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()));
    }
};

}  // namespace core_test
