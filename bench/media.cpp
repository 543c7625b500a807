// Frame costs of sound and input, and opening a bundle. Before reporting, each
// case checks its work: the sources still playing, the key seen held, every
// asset loaded.

#include <benchmark/benchmark.h>

#include <algorithm>
#include <vector>

#include "engine/audio/audio_system.hpp"
#include "engine/engine.hpp"
#include "engine/input/input_system.hpp"
#include "engine/object/transform.hpp"
#include "engine/resources/asset_bundle.hpp"
#include "support/check.hpp"

using namespace engine;

// The sound player's bank: 64 positioned one-shot sources playing at once.
static void BM_AudioFrameWith64Sources(benchmark::State& state) {
    Engine engine;
    Engine::Scope scope(engine);
    engine.AddService(std::make_unique<AudioSystem>(std::make_unique<NullAudioBackend>()));
    engine.CreateObject("Ears").AddComponent<AudioListener>();
    // A single clip of 22050 silent samples, one second at this rate, is shared by all the
    // sources.
    auto clip = AudioClip::Create("loop", std::vector<float>(22050, 0.0f), 1, 22050);
    std::vector<AudioSource*> sources;
    for (int i = 0; i < 64; ++i) {
        GameObject& go = engine.CreateObject("One shot audio");
        // Sources stand 5 units apart along x, from 0 to 315, so their distances to the listener
        // differ.
        go.transform().SetPosition({static_cast<float>(i * 5), 0, 0});
        auto& s = go.AddComponent<AudioSource>();
        s.SetClip(clip);
        // Without looping, the short clip could run out during the timed frames and the count of
        // playing sources would fall below 64.
        s.SetLoop(true);
        s.SetSpatialBlend(1);
        s.Play();
        sources.push_back(&s);
    }
    for (auto _ : state) engine.Step();
    int playing = 0;
    // Each playing source adds 1, so a single stopped one fails the check.
    for (AudioSource* s : sources) playing += s->isPlaying();
    bench::CheckAtLeast(state, playing, 64, "sources playing");
}
BENCHMARK(BM_AudioFrameWith64Sources);

static void BM_InputFrameWithScriptedKeys(benchmark::State& state) {
    Engine engine;
    Engine::Scope scope(engine);
    auto& input = engine.AddService(std::make_unique<InputSystem>());
    std::int64_t held = 0;
    for (auto _ : state) {
        // The key is pressed again before every step, and its state is read only after that step.
        input.script().PressKey(KeyCode::Space, 1);
        engine.Step();
        held += input.GetKey(KeyCode::Space);
        benchmark::DoNotOptimize(input.GetAxis("Horizontal"));
    }
    // Half the frames are enough to pass: 1000 iterations need at least 500 held. Dividing by 2.0
    // keeps the fraction, so a run of one iteration needs 0.5 and a count of 0 still fails.
    bench::CheckAtLeast(state, static_cast<double>(held), state.iterations() / 2.0,
                        "frames the key was held");
}
BENCHMARK(BM_InputFrameWithScriptedKeys);

// Opening a bundle of 500 small text assets and loading all of them.
static void BM_OpenBundleAndLoadAll(benchmark::State& state) {
    std::vector<BundleInput> assets;
    for (int i = 0; i < 500; ++i)
        assets.push_back(
            {"chunk" + std::to_string(i), AssetType::Text, std::vector<std::uint8_t>(256, 'x')});
    // The bundle is written once, outside the loop, so only opening and loading are timed. Its
    // assets hold 500 x 256 = 128,000 bytes of text.
    auto bytes = WriteBundle("chunks", assets);
    std::size_t loaded = 500;
    for (auto _ : state) {
        auto bundle = AssetBundle::LoadFromMemory(bytes);
        const std::size_t n = bundle->LoadAllAssets().size();
        // Keeps the smallest count of any iteration, so one incomplete load fails the check even
        // if later ones are whole.
        loaded = std::min(loaded, n);
        benchmark::DoNotOptimize(n);
    }
    bench::CheckAtLeast(state, static_cast<double>(loaded), 500, "assets loaded");
}
BENCHMARK(BM_OpenBundleAndLoadAll);
