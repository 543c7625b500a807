// Feeds arbitrary bytes to the asset bundle reader as a bundle file, then
// decodes every asset it lists (texts, PNG textures, sprite sheets, WAV and Ogg
// clips, templates, level data), directly and through polled requests. Any
// input must end in assets or AssetErrors, never in a crash, a hang or
// unbounded memory.

#include <cstddef>
#include <cstdint>
#include <memory>

#include "engine/console/console.hpp"
#include "engine/engine.hpp"
#include "engine/resources/asset_bundle.hpp"
#include "engine/resources/asset_system.hpp"
#include "fuzz_support.hpp"

namespace {

struct Game {
    engine::Engine engine;
    engine::Engine::Scope scope{engine};
    Game() {
        engine::Console::Current().SetEcho(false);
        engine.AddService(std::make_unique<engine::AssetSystem>(
            engine::AssetPaths{"/nonexistent/content", "/nonexistent/streaming"}));
    }
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static Game* game = new Game();
    std::vector<std::uint8_t> bytes(data, data + size);
    std::shared_ptr<engine::AssetBundle> bundle;
    try {
        bundle = engine::AssetBundle::LoadFromMemory(bytes);
    } catch (const engine::AssetError&) {
        return 0;
    }
    // One by one, so that a damaged asset does not hide the ones after it.
    for (const std::string& name : bundle->GetAllAssetNames()) {
        try {
            (void)bundle->LoadAsset(name);
        } catch (const engine::AssetError&) {
        }
    }
    // The polled loads of a fresh copy decode everything again.
    auto open = engine::AssetBundle::LoadFromMemoryAsync(std::move(bytes));
    game->engine.Step();
    if (!open->isDone()) fuzz::Fail("a polled bundle load did not complete");
    if (open->assetBundle()) {
        auto all = open->assetBundle()->LoadAllAssetsAsync();
        game->engine.Step();
        if (!all->isDone()) fuzz::Fail("a polled asset load did not complete");
        open->assetBundle()->Unload(true);
    }
    bundle->Unload(true);
    return 0;
}
