/*
 * Turns the JSON text of a sheet index into plain structs, checking the numbers as they are read,
 * and finds sheets and cells in them by name. Load reads the whole file and passes it to Parse,
 * which builds each sheet with ReadSheet and each of its cells with ReadCell. The find functions
 * answer an unknown name with null, while Sheet and Cell raise.
 */
#include "engine/render/sprite_sheet_index.hpp"

#include <cstdlib>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>
#include <stdexcept>

#include "engine/util/json_fields.hpp"

namespace engine {

// The first of two cells with the same name wins. The pointer leads into `cells`, so it holds only
// while that vector is left unchanged.
const SheetCell* SheetInfo::FindCell(std::string_view cell) const {
    for (auto& c : cells)
        if (c.name == cell) return &c;
    return nullptr;
}

SpriteSheetIndex SpriteSheetIndex::Load(const std::filesystem::path& indexFile) {
    std::ifstream in(indexFile, std::ios::binary);
    if (!in) throw std::runtime_error("Cannot open sprite sheet index " + indexFile.string());
    std::ostringstream text;
    text << in.rdbuf();
    return Parse(text.str(), indexFile);
}

namespace {

// A sheet's cell: a strip of `frames` cells from its lower-left pixel to the
// right, y counted down from the sheet's top edge, all inside the sheet.
SheetCell ReadCell(const nlohmann::json& c, const SheetInfo& sheet) {
    SheetCell cell;
    cell.name = c.at("name").get<std::string>();
    // The limits keep the first frame inside: in a 64 by 64 sheet of 16-pixel cells x may be 0 to
    // 48, and y, the lower edge counted down, 16 to 64.
    int x = JsonInt(c, "x", 0, sheet.width - sheet.cellWidth);
    int y = JsonInt(c, "y", sheet.cellHeight, sheet.height);
    cell.lowerLeftPixel = {static_cast<float>(x), static_cast<float>(y)};
    // As many whole cells as fit from x rightwards: with x at 16 in such a sheet, (64 - 16) / 16
    // allows 3 frames.
    cell.frames = JsonInt(c, "frames", 1, (sheet.width - x) / sheet.cellWidth, 1);
    return cell;
}

SheetInfo ReadSheet(const nlohmann::json& s) {
    SheetInfo info;
    info.name = s.at("name").get<std::string>();
    info.file = s.at("file").get<std::string>();
    if (info.file.find("..") != std::string::npos || std::filesystem::path(info.file).is_absolute())
        throw std::runtime_error("sheet file \"" + info.file +
                                 "\" lies outside the index's folder");
    try {
        // Sizes are read before cells because ReadCell takes its limits from them and divides by
        // the cell width, which the lower limit of 1 keeps from being zero.
        info.width = JsonInt(s, "width", 1, SpriteSheetIndex::kMaxSheetSize);
        info.height = JsonInt(s, "height", 1, SpriteSheetIndex::kMaxSheetSize);
        info.cellWidth = JsonInt(s, "cellWidth", 1, info.width);
        info.cellHeight = JsonInt(s, "cellHeight", 1, info.height);
        for (const auto& c : s.at("cells")) info.cells.push_back(ReadCell(c, info));
    } catch (const JsonFieldError& e) {
        throw std::runtime_error("sheet \"" + info.name + "\": " + e.what());
    }
    return info;
}

}  // namespace

SpriteSheetIndex SpriteSheetIndex::Parse(std::string_view text,
                                         const std::filesystem::path& indexFile) {
    // The index is returned only once every sheet has been read, so a failure part way gives the
    // caller an exception and no half-filled index.
    SpriteSheetIndex index;
    index.folder_ = indexFile.parent_path();
    try {
        nlohmann::json j = nlohmann::json::parse(text);
        for (const auto& s : j.at("sheets")) index.sheets_.push_back(ReadSheet(s));
    } catch (const std::exception& e) {
        // Broken JSON, a missing field or a number that cannot be.
        throw std::runtime_error("Broken sprite sheet index " + indexFile.string() + ": " +
                                 e.what());
    }
    return index;
}

const SheetInfo* SpriteSheetIndex::FindSheet(std::string_view sheet) const {
    for (auto& s : sheets_)
        if (s.name == sheet) return &s;
    return nullptr;
}

const SheetInfo& SpriteSheetIndex::Sheet(std::string_view sheet) const {
    if (const SheetInfo* s = FindSheet(sheet)) return *s;
    throw std::out_of_range("No sprite sheet named \"" + std::string(sheet) + "\"");
}

const SheetCell& SpriteSheetIndex::Cell(std::string_view sheet, std::string_view cell) const {
    const SheetInfo& s = Sheet(sheet);
    if (const SheetCell* c = s.FindCell(cell)) return *c;
    throw std::out_of_range("Sprite sheet \"" + std::string(sheet) + "\" has no cell \"" +
                            std::string(cell) + "\"");
}

std::string SpriteSheetIndex::ToJson(const std::vector<SheetInfo>& sheets) {
    // An ordered JSON object keeps its keys as inserted, where the plain type would sort them by
    // name.
    nlohmann::ordered_json j;
    j["sheets"] = nlohmann::ordered_json::array();
    for (const auto& s : sheets) {
        nlohmann::ordered_json js;
        js["name"] = s.name;
        js["file"] = s.file;
        js["width"] = s.width;
        js["height"] = s.height;
        js["cellWidth"] = s.cellWidth;
        js["cellHeight"] = s.cellHeight;
        js["cells"] = nlohmann::ordered_json::array();
        for (const auto& c : s.cells)
            js["cells"].push_back({{"name", c.name},
                                   {"x", static_cast<int>(c.lowerLeftPixel.x)},
                                   {"y", static_cast<int>(c.lowerLeftPixel.y)},
                                   {"frames", c.frames}});
        j["sheets"].push_back(std::move(js));
    }
    return j.dump(2) + "\n";
}

std::filesystem::path ContentFolder() {
    // A variable that is set but empty counts as unset. The environment is read at each call.
    if (const char* env = std::getenv("KAVOX_CONTENT_DIR"); env && *env) return env;
    return KAVOX_BUILD_CONTENT_DIR;
}

std::filesystem::path ArtFolder() {
    return ContentFolder() / "art";
}

}  // namespace engine
