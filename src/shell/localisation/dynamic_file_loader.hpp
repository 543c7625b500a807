#pragma once
// Keeps in memory the bytes of those listed files whose index lies within two
// of a current index, loading the window as the index moves and dropping what
// falls out of it. One index may be excluded: it is never loaded or dropped.

#include <cstdint>
#include <filesystem>
#include <vector>

#include "engine/util/event.hpp"

namespace Localisation {

class DynamicFileLoader {
  public:
    struct FileToLoad {
        std::filesystem::path filePath;
        bool hasLoaded = false;
        std::vector<std::uint8_t> fileData;
        const std::vector<std::uint8_t>& FileData() const { return fileData; }
        // Whether anything changed.
        bool Load();
        bool Unload();
    };
    static constexpr int width = 2;

    static DynamicFileLoader& Instance();
    void SetFilePaths(const std::vector<std::filesystem::path>& paths);
    void SetExclusionIndex(int exclusionIndex) { exclusionIndex_ = exclusionIndex; }
    void LoadFromIndex(int newIndex);
    const std::vector<FileToLoad>& FilesToLoad() const { return files_; }
    engine::Event<int> OnFileLoaded, OnFileUnloaded;

  private:
    void LoadAt(int i);
    void UnloadAt(int i);
    std::vector<FileToLoad> files_;
    int exclusionIndex_ = -1;
    int index_ = -1;
};

}  // namespace Localisation
