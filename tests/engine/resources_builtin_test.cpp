// Built-in resources by path from the content folder.

#include <gtest/gtest.h>

#include <fstream>
#include <set>
#include <string>

#include "engine/engine.hpp"
#include "engine/resources/asset_system.hpp"
#include "engine/resources/texture.hpp"
#include "test_support.hpp"

using namespace engine;
namespace fs = std::filesystem;

namespace {
// Parent folders are created first because an ofstream makes only the file and would otherwise
// fail without an error here. Binary mode keeps "\n" as one byte on each platform, so loaded text
// can be compared exactly.
void Write(const fs::path& p, std::string_view text) {
    fs::create_directories(p.parent_path());
    std::ofstream(p, std::ios::binary) << text;
}
}  // namespace

TEST(ResourcesBuiltin, LoadByPathAllUnderAFolderAndPolled) {
    testing_support::TempFolder dir;
    Engine engine;
    Engine::Scope scope(engine);
    engine.AddService(
        std::make_unique<AssetSystem>(AssetPaths{dir / "content", dir / "streaming"}));
    Write(dir / "content/XML/Weapons.xml", "<weapons/>");
    Write(dir / "content/XML/Enemies.xml", "<enemies/>");
    Write(dir / "content/Vekisms.txt", "Hello\nThere\n");
    // Sits beside the content folder, so "../secret" below points at a file that does exist. The
    // null result then comes from the path leaving the folder, not from a missing file.
    Write(dir / "secret.txt", "outside");
    std::vector<std::uint8_t> px(4, 255);
    // One pixel needs four bytes, hence the vector of 4. Encoding it gives the typed texture load
    // a real PNG to decode.
    auto png = Texture2D("dot", 1, 1, px).EncodePng();
    std::ofstream(dir / "content/XML/dot.png", std::ios::binary)
        .write(reinterpret_cast<const char*>(png.data()), static_cast<long>(png.size()));

    auto weapons = Resources::Load<TextAsset>("XML/Weapons");
    ASSERT_TRUE(weapons);
    EXPECT_EQ(weapons->text(), "<weapons/>");
    EXPECT_EQ(weapons->name(), "Weapons");
    // This compares pointers, so a repeated load must hand back the same object, not an equal
    // copy.
    EXPECT_EQ(Resources::Load("XML/Weapons"), weapons);
    EXPECT_EQ(Resources::Load("XML/weapons"), nullptr);  // names are case-sensitive
    EXPECT_EQ(Resources::Load("Nothing/Here"), nullptr);
    EXPECT_EQ(Resources::Load("../secret"), nullptr);
    EXPECT_TRUE(Resources::Load<Texture2D>("XML/dot"));

    auto all = Resources::LoadAll("XML");
    // Enemies.xml, Weapons.xml and dot.png count; Vekisms.txt lies one level up and does not. The
    // checks by index also fix the order, with Enemies before Weapons.
    ASSERT_EQ(all.size(), 3u);
    EXPECT_EQ(all[0]->name(), "Enemies");
    EXPECT_EQ(all[1], weapons);

    auto req = Resources::LoadAsync("Vekisms");
    auto none = Resources::LoadAsync("Missing");
    EXPECT_FALSE(req->isDone());
    // Requests finish during a step, so the first is still pending before this call and done after
    // it.
    engine.Step();
    ASSERT_TRUE(req->isDone());
    EXPECT_EQ(std::static_pointer_cast<TextAsset>(req->asset())->text(), "Hello\nThere\n");
    EXPECT_EQ(none->asset(), nullptr);
    EXPECT_EQ(none->error(), "Resource not found: Missing");

    // Both the variable and all[1] hold the Weapons asset, so both must let go before it counts as
    // unused.
    weapons.reset();
    all.clear();
    Resources::UnloadUnusedAssets();
    EXPECT_NE(Resources::Load("XML/Weapons"), nullptr);  // loads again from disk
}

TEST(ResourcesBuiltin, GeneratedSoundsAreTheSameOnEveryRun) {
    testing_support::TempFolder dir;
    std::string tool = std::string(KAVOX_BINARY_DIR) + "/tools/kavox_soundgen ";
    ASSERT_EQ(std::system((tool + (dir / "a").string()).c_str()), 0);
    ASSERT_EQ(std::system((tool + (dir / "b").string()).c_str()), 0);
    // A file that cannot be opened reads as an empty string, so one absent from the second run
    // differs from any non-empty partner.
    auto read = [](const fs::path& p) {
        std::ifstream in(p, std::ios::binary);
        return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    };
    int n = 0;
    for (auto& e : fs::directory_iterator(dir / "a")) {
        EXPECT_EQ(read(e.path()), read(dir / "b" / e.path().filename())) << e.path();
        ++n;
    }
    // The first effects, and the music loops in a calm and a fighting layer per theme.
    EXPECT_GE(n, 60);
    for (const char* name : {"shot.wav", "explosion.wav", "music_original_low.wav",
                             "music_original_high.wav", "ambience_jungle.wav", "announcer_go.wav"})
        EXPECT_TRUE(fs::exists(dir / "a" / name)) << name;
    // Every theme's two layers are loops of their own.
    std::set<std::string> loops;
    // Seven themes with two layers give 14 files. The set holds whole file contents, so insert
    // reports false when two loops match byte for byte.
    for (const char* theme :
         {"original", "jungle_blue", "jungle_red", "factory", "hell", "alien", "desert"})
        for (const char* layer : {"_low.wav", "_high.wav"}) {
            const fs::path p = dir / "a" / (std::string("music_") + theme + layer);
            // Checked before reading, since the first missing file would enter the set as a unique
            // empty string and pass.
            ASSERT_TRUE(fs::exists(p)) << p;
            EXPECT_TRUE(loops.insert(read(p)).second) << p << " sounds like another loop";
        }
}
