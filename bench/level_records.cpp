// Reading and writing level records: a generated 256 x 64 level and the largest
// level the game ships, from bytes to a whole record and back.

#include <benchmark/benchmark.h>

#include <algorithm>
#include <filesystem>
#include <sstream>

#include "map/level_file.hpp"
#include "map/map_data.hpp"
#include "map/record_io.hpp"

namespace {

MapData GeneratedLevel() {
    MapData record(256, 64);
    for (int c = 0; c < 256; ++c) {
        int ground = 8 + (c * 7) % 13;
        for (int r = 0; r < ground; ++r) {
            (*record.foregroundBlocks)(c, r) = r < 4 ? TerrainType::Stone : TerrainType::Earth;
            (*record.backgroundBlocks)(c, r) = TerrainType::BackgroundEarth;
        }
        if (c % 5 == 0) {
            auto d = std::make_shared<DoodadInfo>(GridPoint::New(c, ground), DoodadType::Mook);
            d->tag = "mook " + std::to_string(c);
            record.DoodadList().push_back(d);
        }
    }
    for (int i = 0; i < 16; ++i) {
        auto t = std::make_shared<TriggerInfo>();
        t->bottomLeft->collumn = i * 16;
        t->upperRight->collumn = i * 16 + 8;
        record.TriggerList().push_back(t);
    }
    return record;
}

void BM_WriteGeneratedLevel(benchmark::State& state) {
    MapData record = GeneratedLevel();
    for (auto _ : state) {
        std::string bytes = LevelFile::Encode(record);
        benchmark::DoNotOptimize(bytes);
    }
    state.SetBytesProcessed(state.iterations() *
                            static_cast<std::int64_t>(LevelFile::Encode(record).size()));
}

void BM_ReadGeneratedLevel(benchmark::State& state) {
    std::string bytes = LevelFile::Encode(GeneratedLevel());
    for (auto _ : state) {
        auto record = LevelFile::Decode(bytes, "generated");
        benchmark::DoNotOptimize(record);
    }
    state.SetBytesProcessed(state.iterations() * static_cast<std::int64_t>(bytes.size()));
}

void BM_ReadLargestShippedLevel(benchmark::State& state) {
    std::filesystem::path largest;
    std::uintmax_t size = 0;
    for (const auto& e : std::filesystem::directory_iterator(
             std::filesystem::path(KAVOX_SOURCE_DIR) / "content/levels"))
        if (e.path().extension() == ".bytes" && e.file_size() > size) {
            size = e.file_size();
            largest = e.path();
        }
    if (largest.empty()) {
        state.SkipWithError("no shipped level");
        return;
    }
    for (auto _ : state) {
        auto record = LevelFile::Read(largest);
        benchmark::DoNotOptimize(record);
    }
    state.SetLabel(largest.filename().string());
    state.SetBytesProcessed(state.iterations() * static_cast<std::int64_t>(size));
}

}  // namespace

BENCHMARK(BM_WriteGeneratedLevel);
BENCHMARK(BM_ReadGeneratedLevel);
BENCHMARK(BM_ReadLargestShippedLevel);
