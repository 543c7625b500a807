/*
 * Looks up clips in the "sounds" bundle, which the first Clip call on an engine tries to open; the
 * bundle and the record of that attempt are kept per engine and shared by later calls.
 */
#include "core/assets/generated_sounds.hpp"

#include <filesystem>

#include "engine/audio/audio_clip.hpp"
#include "engine/console/console.hpp"
#include "engine/engine.hpp"
#include "engine/resources/asset.hpp"
#include "engine/resources/asset_bundle.hpp"
#include "engine/resources/asset_system.hpp"

namespace generated_sounds {

namespace {
struct Bundle {
    bool tried = false;
    std::shared_ptr<engine::AssetBundle> bundle;
};
engine::EngineLocal<Bundle> g_bundle;
}  // namespace

std::shared_ptr<engine::AudioClip> Clip(const std::string& name) {
    Bundle& b = g_bundle.get();
    if (!b.tried) {
        // Marked before the attempt, so a missing asset system, a missing file or a failed load is
        // not tried again on every request.
        b.tried = true;
        auto* assets = engine::Engine::Current().FindService<engine::AssetSystem>();
        if (assets) {
            const auto path = assets->BundlePath("sounds");
            std::error_code ec;
            // With the error code, a failed check counts as no file instead of throwing.
            if (std::filesystem::exists(path, ec)) {
                try {
                    b.bundle = engine::AssetBundle::LoadFromFile(path);
                } catch (const std::exception& e) {
                    engine::Console::LogWarning(std::string("Sounds not loaded: ") + e.what());
                }
            }
        }
    }
    if (!b.bundle || !b.bundle->Contains(name)) return nullptr;
    auto asset = b.bundle->LoadAsset<engine::AudioClipAsset>(name);
    return asset ? asset->clip() : nullptr;
}

}  // namespace generated_sounds
