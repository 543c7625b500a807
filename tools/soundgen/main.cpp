// kavox_soundgen OUTDIR: writes the game's generated sound effects as WAV files.

#include <cstdio>
#include <filesystem>

#include "engine/storage/safe_file.hpp"

#include "synth.hpp"

// Returns 2 on a wrong argument count and 1 at the first FileError, leaving later recipes
// unrendered.
int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: kavox_soundgen OUTDIR\n");
        return 2;
    }
    std::filesystem::path out(argv[1]);
    std::filesystem::create_directories(out);
    for (const auto& recipe : soundgen::Recipes()) {
        auto bytes = recipe.make()->ToWav();
        // Names must be unique across all recipes, since each becomes a path: grenade_beep goes to
        // grenade_beep.wav, and a duplicate would target the same file.
        std::filesystem::path file = out / (recipe.name + ".wav");
        try {
            engine::WriteFileSafely(file, bytes);
        } catch (const engine::FileError& e) {
            std::fprintf(stderr, "kavox_soundgen: %s\n", e.what());
            return 1;
        }
    }
    return 0;
}
