// Asset bundles: the file format, bundles made by the pack tool, polled loads,
// unloading, and the errors for missing and damaged bundles.

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>

#include "engine/audio/audio_clip.hpp"
#include "engine/engine.hpp"
#include "engine/resources/asset_bundle.hpp"
#include "engine/resources/asset_system.hpp"
#include "engine/resources/sprite_sheet.hpp"
#include "engine/resources/texture.hpp"
#include "test_support.hpp"

using namespace engine;
using testing_support::TempFolder;
namespace fs = std::filesystem;

namespace {

// Copies only the characters: the string_view made from a literal stops at the first zero byte, so
// the terminator is left out and a literal with an embedded zero would be cut there.
std::vector<std::uint8_t> Bytes(std::string_view s) {
    return {s.begin(), s.end()};
}

// Creates the parent folders first, so callers can name paths in folders that do not exist yet.
// The stream is a temporary, closed at the end of its statement, so the bytes are on disk before
// the next line reads them.
void WriteFile(const fs::path& p, const std::vector<std::uint8_t>& b) {
    fs::create_directories(p.parent_path());
    std::ofstream(p, std::ios::binary)
        .write(reinterpret_cast<const char*>(b.data()), static_cast<long>(b.size()));
}

// A 4 x 2 texture: the bottom row red, the top row blue.
std::shared_ptr<Texture2D> TwoRows() {
    std::vector<std::uint8_t> px;
    // Rows are laid out from the bottom up, four bytes a pixel in red, green, blue, alpha order: y
    // = 0 gives 255, 0, 0, 255 and y = 1 gives 0, 0, 255, 255, 32 bytes in all.
    for (int y = 0; y < 2; ++y)
        for (int x = 0; x < 4; ++x)
            px.insert(px.end(), {std::uint8_t(y ? 0 : 255), 0, std::uint8_t(y ? 255 : 0), 255});
    return std::make_shared<Texture2D>("rows", 4, 2, std::move(px));
}

// The member order matters. Members are built from the top down and destroyed from the bottom up,
// so the scope is entered on a finished engine and left before that engine goes, and the folder
// outlives both. The asset system is handed to the engine, and `assets` only refers to it.
struct Rig {
    TempFolder dir;
    Engine engine;
    Engine::Scope scope{engine};
    AssetSystem& assets;
    Rig()
        : assets(engine.AddService(std::make_unique<AssetSystem>(
              AssetPaths{dir / "content", fs::path(KAVOX_BINARY_DIR) / "StreamingAssets"}))) {}
};

// The tests below rely on this exact layout: "note" must stay the first entry and "small" must
// keep its five letters, because the damage test patches bytes at fixed offsets and the polled
// test expects "note" at index 0.
std::vector<std::uint8_t> SmallBundle() {
    return WriteBundle("small", {{"note", AssetType::Text, Bytes("hello")},
                                 {"rows", AssetType::Texture, TwoRows()->EncodePng()},
                                 {"level1", AssetType::LevelData, Bytes("\x01\x02\x03")}});
}

}  // namespace

TEST(ResourcesBundle, FormatIsTheDocumentedBytes) {
    auto b = WriteBundle("b", {{"a", AssetType::Text, Bytes("hi")}});
    // Integers are little-endian and names carry a two-byte length with no terminator. The offset
    // counts from the start of the file: 12 bytes of header, 3 for the bundle name, 4 for the
    // entry name and type, and 16 for offset and size make 35, where "hi" begins.
    const std::vector<std::uint8_t> expected = {'K', 'V', 'X', 'B', 1, 0, 0, 0,
                                                1,   0,   0,   0,  // magic, version, count
                                                1,   0,   'b',     // bundle name
                                                1,   0,   'a', 1,  // entry name, type text
                                                35,  0,   0,   0,   0, 0, 0, 0,  // offset
                                                2,   0,   0,   0,   0, 0, 0, 0,  // size
                                                'h', 'i'};
    EXPECT_EQ(b, expected);
}

TEST(ResourcesBundle, PackToolBundleLoadsATextureAndAClipByName) {
    Rig rig;
    fs::path in = rig.dir / "art";
    WriteFile(in / "rows.png", TwoRows()->EncodePng());
    // 800 mono samples at 8000 a second last 0.1 s, the length checked after loading.
    WriteFile(in / "beep.wav",
              AudioClip::Create("beep", std::vector<float>(800, 0.25f), 1, 8000)->ToWav());
    // The sheet names its texture by asset name, without an extension. Cells of 2 x 1 over the 4 x
    // 2 texture give two columns and two rows, hence the four frames expected below.
    WriteFile(in / "heroes.sheet",
              Bytes(R"({"texture": "rows", "cellWidth": 2, "cellHeight": 1})"));
    WriteFile(in / "Soldier.template", Bytes(R"({"template": "Soldier"})"));
    // Kept outside the "art" folder, so it can enter the bundle only through the separate "level:"
    // argument.
    WriteFile(rig.dir / "town.bytes", Bytes("LEVEL"));
    fs::path out = rig.dir / "streaming" / "art.assetbundle";
    std::string cmd = std::string(KAVOX_BINARY_DIR) + "/tools/kavox_pack --name art --out " +
                      out.string() + " " + in.string() +
                      " level:" + (rig.dir / "town.bytes").string();
    // An assertion rather than an expectation, since everything after it reads the file the tool
    // writes.
    ASSERT_EQ(std::system(cmd.c_str()), 0) << cmd;

    auto bundle = AssetBundle::LoadFromFile(out);
    EXPECT_EQ(bundle->name(), "art");
    // Asset names are the file names without their extensions. The expected order is by byte
    // value, which puts the capital S before the lower-case names.
    EXPECT_EQ(bundle->GetAllAssetNames(),
              (std::vector<std::string>{"Soldier", "beep", "heroes", "rows", "town"}));
    auto tex = bundle->LoadAsset<Texture2D>("rows");
    EXPECT_EQ(tex->width(), 4);
    // Red sits in the highest byte and alpha in the lowest, so 0xFF0000FF is opaque red and
    // 0x0000FFFF opaque blue. Checking opposite corners would expose a picture flipped on its way
    // through PNG.
    EXPECT_EQ(tex->PixelRGBA(0, 0), 0xFF0000FFu);  // lower left is red
    EXPECT_EQ(tex->PixelRGBA(3, 1), 0x0000FFFFu);
    auto clip = bundle->LoadAsset<AudioClipAsset>("beep")->clip();
    EXPECT_FLOAT_EQ(clip->length(), 0.1f);
    EXPECT_EQ(bundle->LoadAsset("rows"), tex);  // the same asset again

    auto sheet = bundle->LoadAsset<SpriteSheet>("heroes");
    // The sheet must share the texture already loaded from the bundle, not decode a second one.
    EXPECT_EQ(sheet->texture(), tex);
    ASSERT_EQ(sheet->frames().size(), 4u);
    // Frames are numbered along a row before moving to the next: with two cells a row, frame 2
    // opens the second row, at y = 1.
    EXPECT_EQ(sheet->frames()[2].y, 1);
    EXPECT_EQ(bundle->LoadAsset("town")->type(), AssetType::LevelData);
    // The packed asset only names a template. Resolve looks that name up in the engine, so the
    // template has to be registered before the call.
    rig.engine.RegisterTemplate("Soldier", [](GameObject& g) { g.SetName("Soldier"); });
    EXPECT_EQ(bundle->LoadAsset<TemplateAsset>("Soldier")->Resolve(rig.engine).name(), "Soldier");
}

// Reads the bundle from the build's StreamingAssets folder, not from the temporary one, so the
// build step that packs the sounds must have run first.
TEST(ResourcesBundle, TheBuildPacksTheGeneratedSounds) {
    Rig rig;
    auto bundle = AssetBundle::LoadFromFile(rig.assets.BundlePath("sounds"));
    for (const char* name : {"shot", "explosion", "jump", "hurt", "pickup", "click"}) {
        auto clip = bundle->LoadAsset<AudioClipAsset>(name)->clip();
        EXPECT_GT(clip->length(), 0.02f) << name;
        // A clip decoded from a bundle takes the asset's name, which is what the comparison
        // checks.
        EXPECT_EQ(clip->name(), name);
    }
}

TEST(ResourcesBundle, TheBuildPacksTheGeneratedArt) {
    Rig rig;
    auto bundle = AssetBundle::LoadFromFile(rig.assets.BundlePath("art"));
    for (const char* name : {"terrain", "heroes", "enemies", "effects", "interface"}) {
        auto sheet = bundle->LoadAsset<Texture2D>(name);
        EXPECT_GT(sheet->width(), 0) << name;
    }
    EXPECT_TRUE(bundle->Contains("index"));
}

TEST(ResourcesBundle, PolledLoadsCompleteInALaterFrame) {
    Rig rig;
    fs::path file = rig.dir / "small.assetbundle";
    WriteFile(file, SmallBundle());
    auto open = AssetBundle::LoadFromFileAsync(file);
    // The request is made between frames and nothing may finish until a frame is stepped, so
    // callers can rely on seeing an unfinished request first.
    EXPECT_FALSE(open->isDone());
    rig.engine.Step();
    ASSERT_TRUE(open->isDone());
    ASSERT_TRUE(open->assetBundle()) << open->error();

    // Both requests are queued before one step, which must finish them together. They overlap on
    // "note", and the last check shows that they hand out the same object and not two decoded
    // copies.
    auto one = open->assetBundle()->LoadAssetAsync("note");
    auto all = open->assetBundle()->LoadAllAssetsAsync();
    EXPECT_FALSE(one->isDone());
    rig.engine.Step();
    ASSERT_TRUE(one->isDone());
    EXPECT_EQ(std::static_pointer_cast<TextAsset>(one->asset())->text(), "hello");
    ASSERT_EQ(all->allAssets().size(), 3u);
    EXPECT_EQ(all->allAssets()[0], one->asset());
}

TEST(ResourcesBundle, MissingBundlesAndAssetsAreNamed) {
    Rig rig;
    try {
        AssetBundle::LoadFromFile(rig.assets.BundlePath("nosuch"));
        FAIL();
    } catch (const AssetError& e) {
        EXPECT_NE(std::string(e.what()).find("nosuch.assetbundle"), std::string::npos) << e.what();
    }
    auto bundle = AssetBundle::LoadFromMemory(SmallBundle());
    try {
        bundle->LoadAsset("ghost");
        FAIL();
    } catch (const AssetError& e) {
        // The whole message is compared, so its wording is fixed here. The name "small" comes from
        // the bundle's own data, as one loaded from memory has no file name to show.
        EXPECT_EQ(std::string(e.what()), "Asset ghost is not in asset bundle small");
    }
    // Polled loads do not throw for a missing bundle or asset. The failure waits in the request's
    // error text, and the result stays null once the frame has run.
    auto req = AssetBundle::LoadFromFileAsync(rig.assets.BundlePath("nosuch"));
    auto missing = bundle->LoadAssetAsync("ghost");
    rig.engine.Step();
    EXPECT_EQ(req->assetBundle(), nullptr);
    EXPECT_NE(req->error().find("nosuch"), std::string::npos);
    EXPECT_NE(missing->error().find("ghost"), std::string::npos);
    // A bundle name cannot reach outside the streaming-assets folder.
    for (const char* bad : {"../secrets", "a/b", "", ".."})
        EXPECT_THROW(rig.assets.BundlePath(bad), AssetError) << bad;
}

TEST(ResourcesBundle, TruncatedOrDamagedBundlesGiveClearErrors) {
    auto good = SmallBundle();
    // Tries every proper prefix, from no bytes up to one byte short of the whole, so a cut inside
    // the header, an entry, or the last asset's data must each be caught on opening.
    for (std::size_t cut = 0; cut < good.size(); ++cut) {
        std::vector<std::uint8_t> part(good.begin(), good.begin() + static_cast<long>(cut));
        try {
            AssetBundle::LoadFromMemory(part);
            ADD_FAILURE() << "accepted " << cut << " of " << good.size() << " bytes";
        } catch (const AssetError& e) {
            EXPECT_NE(std::string(e.what()).find("Asset bundle"), std::string::npos);
        }
    }
    struct Damage {
        std::size_t at;
        std::uint8_t value;
        const char* says;
    };
    // Offsets into SmallBundle: 0 is the magic, 4 the version and 8 the entry count. 13 is the
    // high byte of the bundle name's length, turning 5 into 65285. The name ends at 18 and "note"
    // fills 21 to 24, so 25 is that entry's type and 33 the top byte of its eight-byte offset.
    const Damage damages[] = {
        {0, 'X', "bad magic"},   {4, 9, "version 9"},     {8, 200, "entries"},
        {13, 0xFF, "truncated"}, {25, 0, "unknown type"}, {33, 0xFF, "outside the file"},
    };
    for (const Damage& d : damages) {
        // A fresh copy for each case, so only one byte is wrong at a time and the message can be
        // tied to it.
        auto bad = good;
        bad[d.at] = d.value;
        try {
            AssetBundle::LoadFromMemory(bad);
            ADD_FAILURE() << "accepted damage at " << d.at;
        } catch (const AssetError& e) {
            EXPECT_NE(std::string(e.what()).find(d.says), std::string::npos) << e.what();
        }
    }
    // A damaged asset inside a sound index fails when it is decoded, naming it.
    auto broken = WriteBundle("b", {{"rows", AssetType::Texture, Bytes("not a png")}});
    // Opening reads the index without decoding assets, so this bundle opens and the bad picture is
    // reported only when it is asked for.
    EXPECT_THROW(AssetBundle::LoadFromMemory(broken)->LoadAsset("rows"), AssetError);
}

TEST(ResourcesBundle, UnloadingWithOrWithoutTheAssets) {
    auto keep = AssetBundle::LoadFromMemory(SmallBundle());
    auto note = keep->LoadAsset<TextAsset>("note");
    // Unload(false) closes the bundle to further loads but leaves assets already handed out
    // usable. Even "note", loaded a moment ago, can no longer be fetched through it.
    keep->Unload(false);
    EXPECT_TRUE(note->alive());
    EXPECT_EQ(note->text(), "hello");
    EXPECT_THROW(keep->LoadAsset("note"), AssetError);

    auto drop = AssetBundle::LoadFromMemory(SmallBundle());
    auto tex = drop->LoadAsset<Texture2D>("rows");
    // Unload(true) ends the assets too. `tex` still holds a shared pointer, so the object can be
    // asked whether it is alive, but its pixels are gone.
    drop->Unload(true);
    EXPECT_FALSE(tex->alive());
    EXPECT_TRUE(tex->pixels().empty());
}

namespace {

// The message of the AssetError loading `asset` gives, or "" when it loads.
std::string LoadError(AssetBundle& bundle, const std::string& asset) {
    // Only AssetError becomes text. An exception of another type passes through and fails the
    // calling test.
    try {
        bundle.LoadAsset(asset);
    } catch (const AssetError& e) {
        return e.what();
    }
    return "";
}

// A mono 16-bit WAV of four silent samples whose format chunk claims `rate`.
std::vector<std::uint8_t> WavAtRate(std::uint32_t rate) {
    auto wav = AudioClip::Create("w", std::vector<float>(4, 0.0f), 1, 8000)->ToWav();
    // In a plain WAV header the sample rate is the little-endian 32-bit number at byte 24. A rate
    // of 8000 is 0x1F40, so the bytes become 40 1F 00 00. Only this field is rewritten.
    for (int i = 0; i < 4; ++i) wav[24 + i] = static_cast<std::uint8_t>(rate >> (8 * i));
    return wav;
}

}  // namespace

TEST(ResourcesBundle, ASoundWhoseRateDoesNotFitIsRefusedDirectlyAndWhenPolled) {
    Rig rig;
    // 0x80000000 is 2147483648, one more than a signed 32-bit integer can hold. "fine" differs
    // only in its rate, so a refusal of "loud" must come from the rate.
    auto bundle = AssetBundle::LoadFromMemory(
        WriteBundle("sounds", {{"loud", AssetType::AudioClip, WavAtRate(0x80000000u)},
                               {"fine", AssetType::AudioClip, WavAtRate(8000)}}));
    // Each call loads again and must fail again: a refused sound may not be remembered as loaded.
    EXPECT_NE(LoadError(*bundle, "loud").find("loud"), std::string::npos);
    EXPECT_NE(LoadError(*bundle, "loud").find("sample rate 2147483648"), std::string::npos);
    EXPECT_NE(LoadError(*bundle, "loud").find("(asset bundle in memory)"), std::string::npos);
    // Queued in this order on purpose: the failing load, a load of everything that meets the same
    // failure, then a good one. The errors must stay in their own requests and not escape from
    // Step.
    auto one = bundle->LoadAssetAsync("loud");
    auto all = bundle->LoadAllAssetsAsync();
    auto after = bundle->LoadAssetAsync("fine");
    EXPECT_NO_THROW(rig.engine.Step());
    ASSERT_TRUE(one->isDone() && all->isDone() && after->isDone());
    EXPECT_EQ(one->asset(), nullptr);
    EXPECT_NE(one->error().find("loud"), std::string::npos) << one->error();
    EXPECT_NE(all->error().find("loud"), std::string::npos) << all->error();
    ASSERT_NE(after->asset(), nullptr) << after->error();  // the next request is not held up
}

TEST(ResourcesBundle, ASheetNamingItselfOrAnotherSheetAsItsTextureIsRefused) {
    auto sheet = [](const char* texture) {
        return Bytes(std::string(R"({"texture": ")") + texture + R"(", "cellWidth": 2})");
    };
    // "self" refers to itself, and "ping" and "pong" to each other, so following such references
    // would never end. Requiring the named entry to be a texture breaks the loop at the first
    // step. "good" shows that an ordinary sheet still loads, even with no cell height given.
    auto bundle = AssetBundle::LoadFromMemory(
        WriteBundle("loops", {{"self", AssetType::SpriteSheet, sheet("self")},
                              {"ping", AssetType::SpriteSheet, sheet("pong")},
                              {"pong", AssetType::SpriteSheet, sheet("ping")},
                              {"rows", AssetType::Texture, TwoRows()->EncodePng()},
                              {"good", AssetType::SpriteSheet, sheet("rows")}}));
    for (const char* name : {"self", "ping", "pong"})
        EXPECT_NE(LoadError(*bundle, name).find("not a texture"), std::string::npos) << name;
    EXPECT_EQ(LoadError(*bundle, "good"), "");

    // Built-in resources follow the same rule.
    Rig rig;
    WriteFile(rig.dir / "content/art/self.sheet", sheet("self"));
    WriteFile(rig.dir / "content/art/ping.sheet", sheet("pong"));
    WriteFile(rig.dir / "content/art/pong.sheet", sheet("ping"));
    for (const char* name : {"self", "ping"}) {
        try {
            // Loose files are loaded by their path below the content folder without the extension.
            // The error must name the file that was asked for, so "ping" has to report ping.sheet
            // and not the pong.sheet it refers to.
            rig.assets.Load(std::string("art/") + name);
            ADD_FAILURE() << name;
        } catch (const AssetError& e) {
            EXPECT_NE(std::string(e.what()).find(std::string(name) + ".sheet)"), std::string::npos)
                << e.what();
        }
    }
}

TEST(ResourcesBundle, SheetNumbersThatAreNotWholeOrDoNotFitAreRefused) {
    struct Case {
        const char* json;  // over the 4 x 2 texture "rows"
        const char* refusal;
    };
    // The values cover numbers too large, fractional, negative, or written as text.
    // 18446744073709551615 is 2^64 - 1, which would turn into -1 if squeezed into a signed 64-bit
    // integer. The frame at x = 3 with width 2 ends at 5, past the texture's width of 4.
    const Case cases[] = {
        {R"({"texture": "rows", "cellWidth": 1e30})", "\"cellWidth\" is 1e+30"},
        {R"({"texture": "rows", "cellWidth": 1.5})", "\"cellWidth\" is 1.5"},
        {R"({"texture": "rows", "cellHeight": -2})", "\"cellHeight\" is -2"},
        {R"({"texture": "rows", "cellWidth": 18446744073709551615})", "\"cellWidth\" is"},
        {R"({"texture": "rows", "cellWidth": "2"})", "\"cellWidth\" is \"2\", not a whole number"},
        {R"({"texture": "rows", "frames": [{"x": 3, "y": 0, "w": 2}]})", "outside its 4 x 2"},
        {R"({"texture": "rows", "frames": [{"x": 0, "y": 0.5}]})", "\"y\" is 0.5"},
    };
    // Each case gets its own bundle, so nothing loaded for an earlier one can affect it.
    for (const auto& c : cases) {
        auto bundle = AssetBundle::LoadFromMemory(
            WriteBundle("b", {{"rows", AssetType::Texture, TwoRows()->EncodePng()},
                              {"sheet", AssetType::SpriteSheet, Bytes(c.json)}}));
        std::string message = LoadError(*bundle, "sheet");
        EXPECT_NE(message.find("Sprite sheet sheet"), std::string::npos)
            << c.json << ": " << message;
        EXPECT_NE(message.find(c.refusal), std::string::npos) << c.json << ": " << message;
    }
    // A grid of 1 x 1 cells over a large texture would be millions of frames.
    auto big =
        std::make_shared<Texture2D>("big", 512, 512, std::vector<std::uint8_t>(512 * 512 * 4));
    auto bundle = AssetBundle::LoadFromMemory(
        WriteBundle("b", {{"big", AssetType::Texture, big->EncodePng()},
                          {"dust", AssetType::SpriteSheet,
                           Bytes(R"({"texture": "big", "cellWidth": 1, "cellHeight": 1})")}}));
    // 512 x 512 single-pixel cells make 262144, and the refusal must state that count.
    EXPECT_NE(LoadError(*bundle, "dust").find("262144 cells"), std::string::npos);
}
