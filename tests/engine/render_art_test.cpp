// The generated sprite sheets: the index matches the pictures, every kind looks
// different from the others, and drawing them again gives the same bytes.
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <iterator>
#include <set>

#include "engine/render/image.hpp"
#include "engine/render/sprite_sheet_index.hpp"
#include "test_support.hpp"

using namespace engine;

namespace {
// Reads in binary mode so no byte is translated. A file that cannot be opened gives an empty
// string, not an error.
std::string Slurp(const std::filesystem::path& p) {
    std::ifstream in(p, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}
// The pixels of one frame of a cell, as bytes.
std::string CellBytes(const Image& img, const SheetInfo& s, const SheetCell& c, int frame) {
    std::string out;
    // Frames of a cell lie side by side to the right, one cell width apart.
    const int x0 = static_cast<int>(c.lowerLeftPixel.x) + frame * s.cellWidth;
    // Image rows count down from the top and lowerLeftPixel.y is the cell's bottom edge, so y 16
    // with a 16 pixel cell starts at row 0.
    const int y0 = static_cast<int>(c.lowerLeftPixel.y) - s.cellHeight;
    for (int y = y0; y < y0 + s.cellHeight; ++y)
        for (int x = x0; x < x0 + s.cellWidth; ++x) {
            Color32 p = img.At(x, y);
            out += {static_cast<char>(p.r), static_cast<char>(p.g), static_cast<char>(p.b),
                    static_cast<char>(p.a)};
        }
    return out;
}
}  // namespace

TEST(GeneratedArt, IndexMatchesSheetsAndEveryCellIsDistinct) {
    const SpriteSheetIndex index = SpriteSheetIndex::Load(ArtFolder() / "index.json");
    for (const char* sheet : {"terrain", "heroes", "enemies", "effects", "interface"})
        EXPECT_NE(index.FindSheet(sheet), nullptr) << sheet;
    for (const char* cell :
         {"earth", "brick", "steel", "ladder", "bridge", "crate", "barrel", "cage"})
        EXPECT_NO_THROW(index.Cell("terrain", cell));
    EXPECT_EQ(index.Cell("heroes", "hero_red_run").frames, 6);
    EXPECT_EQ(index.Cell("effects", "explosion").frames, 8);
    EXPECT_THROW(index.Cell("terrain", "lava"), std::out_of_range);

    // Shared by all sheets, so a picture repeated on another sheet is caught too.
    std::set<std::string> seen;
    for (const SheetInfo& s : index.sheets()) {
        Image img = ReadPng(index.SheetPath(s));
        // These stop the test on a mismatch, since CellBytes below reads pixels at positions taken
        // from the index.
        ASSERT_EQ(img.width, s.width) << s.name;
        ASSERT_EQ(img.height, s.height) << s.name;
        for (const SheetCell& c : s.cells) {
            // Right edge of the last frame: x 0 with 6 frames of 16 pixels needs a sheet at least
            // 96 wide.
            ASSERT_LE(c.lowerLeftPixel.x + c.frames * s.cellWidth, s.width) << c.name;
            ASSERT_GE(c.lowerLeftPixel.y - s.cellHeight, 0) << c.name;
            ASSERT_LE(c.lowerLeftPixel.y, s.height) << c.name;
            for (int f = 0; f < c.frames; ++f) {
                std::string bytes = CellBytes(img, s, c, f);
                // All zero bytes means every pixel is transparent black, so nothing was drawn
                // there. The count is given because a plain "\0" literal would make an empty
                // string.
                EXPECT_NE(bytes, std::string(bytes.size(), '\0'))
                    << c.name << " frame " << f << " is empty";
                // Frames of a jump or run may repeat a pose, but no two kinds share a picture.
                if (f == 0) {
                    EXPECT_TRUE(seen.insert(bytes).second) << c.name << " looks like another kind";
                }
            }
        }
    }
}

TEST(GeneratedArt, DrawingAgainGivesTheSameBytes) {
    testing_support::TempFolder tmp;
    const std::string cmd =
        std::string(KAVOX_BINARY_DIR) + "/tools/kavox_artgen '" + tmp.path().string() + "'";
    // Without a successful run there is nothing to compare, so the test ends here.
    ASSERT_EQ(std::system(cmd.c_str()), 0);
    // Each file in the art folder must be reproduced, the index included. One the tool did not
    // write reads as empty and so differs from any file with content.
    for (const auto& entry : std::filesystem::directory_iterator(ArtFolder()))
        EXPECT_EQ(Slurp(entry.path()), Slurp(tmp / entry.path().filename().string()))
            << entry.path();
}

TEST(GeneratedArt, IndexWithSheetOutsideItsFolderIsRefused) {
    testing_support::TempFolder tmp;
    struct Case {
        const char* json;
        // Text the error must contain, so a refusal for another reason does not pass.
        const char* fragment;
    } cases[] = {
        {R"({"sheets":[{"name":"x","file":"../x.png","width":16,"height":16,"cellWidth":16,"cellHeight":16,"cells":[]}]})",
         "outside"},
        {R"({"sheets":[{"name":"x","file":"/etc/x.png","width":16,"height":16,"cellWidth":16,"cellHeight":16,"cells":[]}]})",
         "outside"},
        {R"({"sheets":[{"name":"x"}]})", "Broken"},
        {"not json", "Broken"},
    };
    for (const auto& c : cases) {
        // The temporary stream closes at the end of this statement, so the text is on disk before
        // Load opens it.
        std::ofstream(tmp / "index.json", std::ios::trunc) << c.json;
        try {
            SpriteSheetIndex::Load(tmp / "index.json");
            // Reached only when Load returned without throwing.
            ADD_FAILURE() << c.json;
        } catch (const std::runtime_error& e) {
            EXPECT_NE(std::string(e.what()).find(c.fragment), std::string::npos) << e.what();
        }
    }
    EXPECT_THROW(SpriteSheetIndex::Load(tmp / "missing.json"), std::runtime_error);
    // The file still holds the last case's text, "not json".
    EXPECT_THROW(ReadPng(tmp / "index.json"), std::runtime_error);  // not a PNG
}

TEST(GeneratedArt, AnIndexWithNumbersThatCannotBeIsRefusedByName) {
    // One 32 x 16 sheet of 16 x 16 cells, with one field replaced per case.
    const std::string good =
        R"({"sheets":[{"name":"t","file":"t.png","width":32,"height":16,"cellWidth":CW,)"
        R"("cellHeight":16,"cells":[{"name":"a","x":X,"y":16,"frames":F}]}]})";
    // Fills the placeholders CW, X and F with raw text, so spellings such as 1e30 and 16.0 reach
    // the parser unchanged. The search is case sensitive, so the lower-case keys "x" and "frames"
    // are not hit.
    auto with = [&](const std::string& cw, const std::string& x, const std::string& f) {
        std::string s = good;
        s.replace(s.find("CW"), 2, cw);
        s.replace(s.find("X"), 1, x);
        s.replace(s.find("F"), 1, f);
        return s;
    };
    // The ranges follow from the 32 pixel sheet: a 16 pixel cell may start at x 0 to 32 - 16 = 16,
    // and from x 0 there is room for 32 / 16 = 2 frames. 16.0 is refused although its value is
    // whole.
    struct Case {
        std::string json;
        const char* refusal;  // null: the index loads
    } cases[] = {
        {with("16", "0", "2"), nullptr},
        {with("1e30", "0", "1"), "sheet \"t\": \"cellWidth\" is 1e+30"},
        {with("16.0", "0", "1"), "\"cellWidth\" is 16.0"},
        {with("0", "0", "1"), "\"cellWidth\" is 0, outside 1 to 32"},
        {with("64", "0", "1"), "\"cellWidth\" is 64, outside 1 to 32"},
        {with("16", "20", "1"), "\"x\" is 20, outside 0 to 16"},
        {with("16", "1e300", "1"), "\"x\" is 1e+300"},
        {with("16", "0", "3"), "\"frames\" is 3, outside 1 to 2"},
        {with("16", "16", "0"), "\"frames\" is 0"},
    };
    testing_support::TempFolder tmp;
    // Kept as a string because the error is expected to quote this path in full.
    const std::string file = (tmp / "index.json").string();
    for (const auto& c : cases) {
        std::ofstream(file, std::ios::trunc) << c.json;
        try {
            auto index = SpriteSheetIndex::Load(file);
            // A case that should be refused but loads fails here.
            EXPECT_EQ(c.refusal, nullptr) << c.json;
            EXPECT_EQ(index.Cell("t", "a").lowerLeftPixel.y, 16.0f);
        } catch (const std::runtime_error& e) {
            // Must stop the case that should load, because searching for a null pointer below
            // would be undefined.
            ASSERT_NE(c.refusal, nullptr) << e.what();
            EXPECT_NE(std::string(e.what()).find("Broken sprite sheet index " + file),
                      std::string::npos)
                << e.what();
            EXPECT_NE(std::string(e.what()).find(c.refusal), std::string::npos) << e.what();
        }
    }
}
