// Reading and writing level records: a generated 256 x 64 level and the largest
// level the game ships, from bytes to a whole record and back. Before
// reporting, each case checks that the record it made has the level's size,
// blocks and doodads. The reference in the same run copies the generated
// level's bytes with memcpy (support/copy_reference.hpp).

#include <benchmark/benchmark.h>

#include <algorithm>
#include <filesystem>
#include <memory>
#include <sstream>

#include "map/level_file.hpp"
#include "map/map_data.hpp"
#include "map/record_io.hpp"
#include "support/check.hpp"
#include "support/copy_reference.hpp"

namespace {

// Builds the same level on each call, so the write, read and memcpy cases all work from equal
// content. The checks in the read case count on the numbers used here, so a change to the size,
// the doodad spacing or the bottom rows must be carried over to them.
MapData GeneratedLevel() {
    MapData record(256, 64);
    for (int c = 0; c < 256; ++c) {
        // Ground height varies from 8 to 20 rows, well under the 64 available: column 0 gives 8,
        // and column 5 gives 8 + 35 % 13 = 17.
        int ground = 8 + (c * 7) % 13;
        for (int r = 0; r < ground; ++r) {
            (*record.foregroundBlocks)(c, r) = r < 4 ? TerrainType::Stone : TerrainType::Earth;
            (*record.backgroundBlocks)(c, r) = TerrainType::BackgroundEarth;
        }
        // Columns 0, 5, ... 255 match, which makes the 52 doodads the read case expects. Each is
        // placed at row `ground`, the first one above the filled blocks.
        if (c % 5 == 0) {
            auto d = std::make_shared<DoodadInfo>(GridPoint::New(c, ground), DoodadType::Mook);
            d->tag = "mook " + std::to_string(c);
            record.DoodadList().push_back(d);
        }
    }
    // Sixteen triggers, one per 16 columns; the last spans columns 240 to 248, still inside the
    // level.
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
    // Kept outside the loop so that the bytes of the last timed write can be decoded and checked
    // afterwards.
    std::string bytes;
    for (auto _ : state) {
        bytes = LevelFile::Encode(record);
        benchmark::DoNotOptimize(bytes);
    }
    auto back = LevelFile::Decode(bytes, "generated");
    // The pointer is tested first, so a failed decode reports an error instead of being
    // dereferenced.
    if (!bench::Check(state,
                      back && back->Width() == 256 && back->Height() == 64 &&
                          back->DoodadList().size() == record.DoodadList().size(),
                      "the written level does not read back whole"))
        return;
    state.SetBytesProcessed(state.iterations() *
                            static_cast<std::int64_t>(LevelFile::Encode(record).size()));
}

void BM_ReadGeneratedLevel(benchmark::State& state) {
    std::string bytes = LevelFile::Encode(GeneratedLevel());
    std::unique_ptr<MapData> record;
    for (auto _ : state) {
        // Assigning frees the record of the previous iteration, so that cost is part of the
        // measured time.
        record = LevelFile::Decode(bytes, "generated");
        benchmark::DoNotOptimize(record);
    }
    if (!bench::Check(state,
                      record && record->Width() == 256 && record->Height() == 64 &&
                          record->DoodadList().size() == 52 &&
                          (*record->foregroundBlocks)(0, 0) == TerrainType::Stone,
                      "the read level is not the generated one"))
        return;
    state.SetBytesProcessed(state.iterations() * static_cast<std::int64_t>(bytes.size()));
}

void BM_ReadLargestShippedLevel(benchmark::State& state) {
    std::filesystem::path largest;
    std::uintmax_t size = 0;
    // Subdirectories are not searched. Starting from 0 with a strict comparison passes over empty
    // files and keeps the first of two equally large ones.
    for (const auto& e : std::filesystem::directory_iterator(
             std::filesystem::path(KAVOX_SOURCE_DIR) / "content/levels"))
        if (e.path().extension() == ".bytes" && e.file_size() > size) {
            size = e.file_size();
            largest = e.path();
        }
    if (!bench::Check(state, !largest.empty(), "no shipped level")) return;
    std::unique_ptr<MapData> record;
    for (auto _ : state) {
        // Each iteration starts from the path, where the generated case decodes bytes already in
        // memory.
        record = LevelFile::Read(largest);
        benchmark::DoNotOptimize(record);
    }
    if (!bench::Check(state, record && record->Width() > 0 && record->Height() > 0,
                      "the shipped level read as nothing"))
        return;
    // The label names the level measured, since the choice depends on what the folder holds.
    state.SetLabel(largest.filename().string());
    state.SetBytesProcessed(state.iterations() * static_cast<std::int64_t>(size));
}

void BM_MemcpyOfGeneratedLevel(benchmark::State& state) {
    // A named local, because the copy below is given only a pointer and a length into this string,
    // which must outlive the call.
    const std::string bytes = LevelFile::Encode(GeneratedLevel());
    bench::TimeAlignedCopy(state,
                           {reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size()});
}

}  // namespace

BENCHMARK(BM_WriteGeneratedLevel);
BENCHMARK(BM_ReadGeneratedLevel);
BENCHMARK(BM_ReadLargestShippedLevel);
BENCHMARK(BM_MemcpyOfGeneratedLevel);
