#pragma once
// The index of the generated sprite sheets: for each sheet its PNG file and cell
// size, and for each named cell (or strip of frames) its lower-left pixel. The
// art tool writes it as index.json beside the sheets.

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "engine/math/vector.hpp"

namespace engine {

struct SheetCell {
    std::string name;
    Vector2 lowerLeftPixel;  // of the first frame; frames run to the right
    int frames = 1;
};

struct SheetInfo {
    std::string name;
    std::string file;  // relative to the index
    int width = 0;
    int height = 0;
    int cellWidth = 16;
    int cellHeight = 16;
    std::vector<SheetCell> cells;

    Vector2 cellSize() const {
        return {static_cast<float>(cellWidth), static_cast<float>(cellHeight)};
    }
    // Null when the sheet has no cell of that name.
    const SheetCell* FindCell(std::string_view cell) const;
};

class SpriteSheetIndex {
  public:
    // The widest and tallest sheet an index may describe.
    static constexpr int kMaxSheetSize = 8192;

    // Raises std::runtime_error naming the file when it cannot be read or parsed,
    // or describes what cannot be: sizes that are not whole numbers from 1 to
    // kMaxSheetSize, cells larger than their sheet, a cell (with all its frames)
    // outside its sheet, or a sheet file outside the index's folder.
    static SpriteSheetIndex Load(const std::filesystem::path& indexFile);
    // The same for the text of an index file; `indexFile` is where it was read.
    static SpriteSheetIndex Parse(std::string_view text, const std::filesystem::path& indexFile);

    const std::filesystem::path& folder() const { return folder_; }
    const std::vector<SheetInfo>& sheets() const { return sheets_; }
    const SheetInfo* FindSheet(std::string_view sheet) const;
    // Raises std::out_of_range naming the sheet or cell when either is unknown.
    const SheetInfo& Sheet(std::string_view sheet) const;
    const SheetCell& Cell(std::string_view sheet, std::string_view cell) const;
    std::filesystem::path SheetPath(const SheetInfo& sheet) const { return folder_ / sheet.file; }

    // The JSON text of an index (the art tool writes it).
    static std::string ToJson(const std::vector<SheetInfo>& sheets);

  private:
    std::filesystem::path folder_;
    std::vector<SheetInfo> sheets_;
};

// The folder generated content is found in: $KAVOX_CONTENT_DIR when set, else
// the build's content folder. Art lies in its "art" folder.
std::filesystem::path ContentFolder();
std::filesystem::path ArtFolder();

}  // namespace engine
