/*
 * Slides a window of loaded files along a list: LoadFromIndex drops what the old window had and
 * the new one lacks, then loads the rest. Events are raised only for files whose state really
 * changed.
 */
#include "localisation/dynamic_file_loader.hpp"

#include <algorithm>
#include <fstream>
#include <iterator>

#include "engine/engine.hpp"

namespace Localisation {

DynamicFileLoader& DynamicFileLoader::Instance() {
    static engine::EngineLocal<DynamicFileLoader> loader;
    return loader.get();
}

// Returns false for a file already loaded, absent or impossible to open; the latter two are tried
// again on the next call.
bool DynamicFileLoader::FileToLoad::Load() {
    std::error_code ec;
    if (hasLoaded || !std::filesystem::is_regular_file(filePath, ec)) return false;
    std::ifstream in(filePath, std::ios::binary);
    if (!in) return false;
    fileData.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    hasLoaded = true;
    return true;
}

bool DynamicFileLoader::FileToLoad::Unload() {
    if (!hasLoaded) return false;
    std::fill(fileData.begin(), fileData.end(), std::uint8_t{0});
    fileData.clear();
    // Asks for the memory back, since clear alone keeps the capacity.
    fileData.shrink_to_fit();
    hasLoaded = false;
    return true;
}

void DynamicFileLoader::SetFilePaths(const std::vector<std::filesystem::path>& paths) {
    // Entries are discarded without OnFileUnloaded being raised.
    files_.clear();
    for (const auto& p : paths) files_.push_back(FileToLoad{p, false, {}});
    index_ = -1;
}

void DynamicFileLoader::LoadAt(int i) {
    if (i == exclusionIndex_ || i < 0 || i >= static_cast<int>(files_.size())) return;
    if (files_[static_cast<std::size_t>(i)].Load()) OnFileLoaded(i);
}

void DynamicFileLoader::UnloadAt(int i) {
    if (i == exclusionIndex_ || i < 0 || i >= static_cast<int>(files_.size())) return;
    if (files_[static_cast<std::size_t>(i)].Unload()) OnFileUnloaded(i);
}

// With ten files, moving from 4 to 6 changes the window from 2-6 to 4-8: files 2 and 3 are
// dropped, then 4 to 8 are visited and only 7 and 8 are read.
void DynamicFileLoader::LoadFromIndex(int newIndex) {
    const int count = static_cast<int>(files_.size());
    const int previous = index_;
    index_ = newIndex;
    const int lo = std::max(0, newIndex - width), hi = std::min(newIndex + width, count - 1);
    if (previous >= 0) {
        const int plo = std::max(0, previous - width);
        const int phi = std::min(previous + width, count - 1);
        for (int i = plo; i < lo; ++i) UnloadAt(i);
        for (int i = hi + 1; i <= phi; ++i) UnloadAt(i);
    }
    for (int i = lo; i <= hi; ++i) LoadAt(i);
}

}  // namespace Localisation
