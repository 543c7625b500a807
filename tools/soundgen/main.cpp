// kavox_soundgen OUTDIR: writes the game's generated sound effects as WAV files.

#include <cstdio>
#include <filesystem>
#include <fstream>

#include "synth.hpp"

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: kavox_soundgen OUTDIR\n");
        return 2;
    }
    std::filesystem::path out(argv[1]);
    std::filesystem::create_directories(out);
    for (const auto& recipe : soundgen::Recipes()) {
        auto bytes = recipe.make()->ToWav();
        std::filesystem::path file = out / (recipe.name + ".wav");
        std::ofstream f(file, std::ios::binary | std::ios::trunc);
        f.write(reinterpret_cast<const char*>(bytes.data()),
                static_cast<std::streamsize>(bytes.size()));
        if (!f) {
            std::fprintf(stderr, "kavox_soundgen: cannot write %s\n", file.c_str());
            return 1;
        }
    }
    return 0;
}
