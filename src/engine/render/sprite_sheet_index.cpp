#include "engine/render/sprite_sheet_index.hpp"

#include <cstdlib>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>
#include <stdexcept>

namespace engine {

const SheetCell* SheetInfo::FindCell(std::string_view cell) const {
    for (auto& c : cells)
        if (c.name == cell) return &c;
    return nullptr;
}

SpriteSheetIndex SpriteSheetIndex::Load(const std::filesystem::path& indexFile) {
    std::ifstream in(indexFile);
    if (!in) throw std::runtime_error("Cannot open sprite sheet index " + indexFile.string());
    SpriteSheetIndex index;
    index.folder_ = indexFile.parent_path();
    try {
        nlohmann::json j = nlohmann::json::parse(in);
        for (const auto& s : j.at("sheets")) {
            SheetInfo info;
            info.name = s.at("name").get<std::string>();
            info.file = s.at("file").get<std::string>();
            info.width = s.at("width").get<int>();
            info.height = s.at("height").get<int>();
            info.cellWidth = s.at("cellWidth").get<int>();
            info.cellHeight = s.at("cellHeight").get<int>();
            if (info.file.find("..") != std::string::npos ||
                std::filesystem::path(info.file).is_absolute())
                throw std::runtime_error("sheet file \"" + info.file +
                                         "\" lies outside the index's folder");
            for (const auto& c : s.at("cells")) {
                SheetCell cell;
                cell.name = c.at("name").get<std::string>();
                cell.lowerLeftPixel = {c.at("x").get<float>(), c.at("y").get<float>()};
                cell.frames = c.value("frames", 1);
                info.cells.push_back(std::move(cell));
            }
            index.sheets_.push_back(std::move(info));
        }
    } catch (const nlohmann::json::exception& e) {
        throw std::runtime_error("Broken sprite sheet index " + indexFile.string() + ": " +
                                 e.what());
    } catch (const std::runtime_error& e) {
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
    if (const char* env = std::getenv("KAVOX_CONTENT_DIR"); env && *env) return env;
    return KAVOX_BUILD_CONTENT_DIR;
}

std::filesystem::path ArtFolder() {
    return ContentFolder() / "art";
}

}  // namespace engine
