// Frame costs of sound and input, and opening a bundle.

#include <benchmark/benchmark.h>

#include "engine/audio/audio_system.hpp"
#include "engine/engine.hpp"
#include "engine/input/input_system.hpp"
#include "engine/object/transform.hpp"
#include "engine/resources/asset_bundle.hpp"

using namespace engine;

// The sound player's bank: 64 positioned one-shot sources playing at once.
static void BM_AudioFrameWith64Sources(benchmark::State& state) {
    Engine engine;
    Engine::Scope scope(engine);
    engine.AddService(std::make_unique<AudioSystem>(std::make_unique<NullAudioBackend>()));
    engine.CreateObject("Ears").AddComponent<AudioListener>();
    auto clip = AudioClip::Create("loop", std::vector<float>(22050, 0.0f), 1, 22050);
    for (int i = 0; i < 64; ++i) {
        GameObject& go = engine.CreateObject("One shot audio");
        go.transform().SetPosition({static_cast<float>(i * 5), 0, 0});
        auto& s = go.AddComponent<AudioSource>();
        s.SetClip(clip);
        s.SetLoop(true);
        s.SetSpatialBlend(1);
        s.Play();
    }
    for (auto _ : state) engine.Step();
}
BENCHMARK(BM_AudioFrameWith64Sources);

static void BM_InputFrameWithScriptedKeys(benchmark::State& state) {
    Engine engine;
    Engine::Scope scope(engine);
    auto& input = engine.AddService(std::make_unique<InputSystem>());
    for (auto _ : state) {
        input.script().PressKey(KeyCode::Space, 1);
        engine.Step();
        benchmark::DoNotOptimize(input.GetAxis("Horizontal"));
    }
}
BENCHMARK(BM_InputFrameWithScriptedKeys);

// Opening a bundle of 500 small text assets and loading all of them.
static void BM_OpenBundleAndLoadAll(benchmark::State& state) {
    std::vector<BundleInput> assets;
    for (int i = 0; i < 500; ++i)
        assets.push_back(
            {"chunk" + std::to_string(i), AssetType::Text, std::vector<std::uint8_t>(256, 'x')});
    auto bytes = WriteBundle("chunks", assets);
    for (auto _ : state) {
        auto bundle = AssetBundle::LoadFromMemory(bytes);
        benchmark::DoNotOptimize(bundle->LoadAllAssets().size());
    }
}
BENCHMARK(BM_OpenBundleAndLoadAll);
