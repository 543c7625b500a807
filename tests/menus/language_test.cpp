// The language manager and the localised components, over a small set of
// banks written for each test: English, French (complete) and German (listed,
// but its sprite bank is missing).

#include <gtest/gtest.h>

#include <fstream>

#include "engine/engine.hpp"
#include "engine/render/mesh.hpp"
#include "engine/resources/asset_system.hpp"
#include "engine/text/font.hpp"
#include "engine/ui/canvas/canvas.hpp"
#include "engine/ui/canvas/rect_transform.hpp"
#include "engine/ui/canvas/text.hpp"
#include "hud/text_3d.hpp"
#include "hud/text_reveals.hpp"
#include "localisation/dynamic_file_loader.hpp"
#include "localisation/language_manager.hpp"
#include "localisation/localised.hpp"
#include "menus/language_menu.hpp"
#include "menus/menu_bar_item.hpp"
#include "persistence/file_io.hpp"
#include "persistence/player_options.hpp"
#include "test_support.hpp"

namespace {

using Localisation::LanguageManager;

// Creates the parent folders first, because an ofstream does not make them. An existing file is
// replaced, which lets a test swap the fixture's config for its own. The temporary stream closes
// at the end of the statement, so the text is on disk before the next reader opens it.
void Write(const std::filesystem::path& p, const std::string& text) {
    std::filesystem::create_directories(p.parent_path());
    std::ofstream(p) << text;
}

// SetUp writes the config and the banks and registers the asset system, but creates no manager. A
// test calls Make() for that, so it can still change the files before they are first read. The
// folder is declared before the engine and so outlives it on teardown.
class Languages : public testing::Test {
  protected:
    void SetUp() override {
        const auto root = tmp.path();
        Write(root / "LanguageManagerConfig.json", config);
        const std::string empty = R"({"languageValues": []})";
        for (const char* code : {"en", "fr", "de"}) {
            // The key stands in each string bank twice, the second time with the value "second",
            // so that a lookup shows which of the two pairs is kept.
            Write(root / "Loc/Strings" / (std::string(code) + ".json"),
                  std::string(R"({"languageValues": [{"key": "MENU_BACK", "value": ")") +
                      (code == std::string("en")   ? "BACK"
                       : code == std::string("fr") ? "RETOUR"
                                                   : "ZURUECK") +
                      R"("}, {"key": "MENU_BACK", "value": "second"}]})");
            if (code != std::string("de"))
                Write(root / "Loc/Sprites" / (std::string(code) + ".json"), empty);
            Write(root / "Loc/Materials" / (std::string(code) + ".json"), empty);
            Write(root / "Loc/Bubbles" / (std::string(code) + ".json"), empty);
        }
        // The temporary folder itself is the resource root. A destination such as
        // "Assets/Resources/Loc/Strings" is therefore found under root/Loc/Strings, the part after
        // the Resources folder.
        e.AddService(
            std::make_unique<engine::AssetSystem>(engine::AssetPaths{root, root / "streaming"}));
    }
    // The listener is added after Create, so the language loaded at creation is not counted and
    // changes starts at 0 for the test's own calls.
    LanguageManager& Make() {
        LanguageManager& m = LanguageManager::Create(e);
        LanguageManager::LanguageChanged().Add(&changes, 1, [this] { ++changes; });
        return m;
    }

    testing_support::TempFolder tmp;
    // The sprite destination spells its folder "resources" in lower case, so a change to French
    // also depends on that folder being matched without regard to case.
    std::string config = R"({"languages": ["en", "fr", "de"],
        "loadDestination": "Assets/Resources/Loc/Strings",
        "spriteBankLoadDestination": "Assets/resources/Loc/Sprites",
        "rawImageMaterialLoadDestination": "Assets/Resources/Loc/Materials",
        "reactionBubbleLoadDestination": "Assets/Resources/Loc/Bubbles"})";
    engine::Engine e;
    engine::Engine::Scope scope{e};
    int changes = 0;
};

TEST_F(Languages, StartsInEnglishAndChangesOnlyToALanguageWithAllItsBanks) {
    LanguageManager& m = Make();
    EXPECT_EQ(m.CurrentLanguage(), "en");
    EXPECT_EQ(m.GetLocalisedString("MENU_BACK"), "BACK") << "the first pair of a key wins";
    EXPECT_EQ(m.GetLocalisedString("NO_SUCH_KEY"), "");
    // German counts as supported because it is listed; its missing sprite bank matters only when a
    // change to it is tried.
    EXPECT_EQ(LanguageManager::NumberOfSupportedLanguages(), 3);

    LanguageManager::ChangeLanguage("FR");  // codes are lower-cased
    EXPECT_EQ(m.CurrentLanguage(), "fr");
    EXPECT_EQ(m.GetLocalisedString("MENU_BACK"), "RETOUR");
    EXPECT_EQ(changes, 1);
    LanguageManager::ChangeLanguage("fr");
    EXPECT_EQ(changes, 2) << "the current language again reloads and announces";

    // German has no sprite bank: its strings are loaded, the language stays.
    LanguageManager::ChangeLanguage("de");
    EXPECT_EQ(m.CurrentLanguage(), "fr");
    EXPECT_EQ(changes, 2);
    LanguageManager::ChangeLanguage("it");  // not listed
    EXPECT_EQ(m.CurrentLanguage(), "fr");
    EXPECT_EQ(changes, 2);
}

TEST_F(Languages, WithoutEnglishTheFirstListedLanguageStarts) {
    // Must be written before Make(), since the list is read when the manager is created. French
    // comes first here and has all four banks.
    Write(tmp.path() / "LanguageManagerConfig.json",
          R"({"languages": ["fr", "de"], "loadDestination": "Resources/Loc/Strings",
        "spriteBankLoadDestination": "Resources/Loc/Sprites",
        "rawImageMaterialLoadDestination": "Resources/Loc/Materials",
        "reactionBubbleLoadDestination": "Resources/Loc/Bubbles"})");
    EXPECT_EQ(Make().CurrentLanguage(), "fr");
}

// The options carry the player's language from run to run: a start with
// saved options comes up in their language, when the game can show it.
TEST_F(Languages, TheSavedLanguageAppliesAtStart) {
    // One saved language code, the language the next start should come up in, and the text that
    // MENU_BACK should then give.
    struct Case {
        const char* saved;
        const char* shown;
        const char* back;
    };
    // Each run's engine is pointed at the same folder, as the app points its own.
    const std::filesystem::path data = tmp.path() / "data";
    // "FR" shows that a saved code is matched without regard to case, and "xx" that an unlisted
    // one leaves the start in English.
    for (const Case c : {Case{"fr", "fr", "RETOUR"}, Case{"FR", "fr", "RETOUR"},
                         Case{"xx", "en", "BACK"}, Case{"", "en", "BACK"}}) {
        {
            // This run lives in an inner block, so its engine is gone before the next one is made.
            // The two share the data folder, where Persist leaves the options for the second run.
            engine::Engine run;
            engine::Engine::Scope s(run);
            FileIO::SetDataRoot(data);
            PlayerOptions::Instance().overrideLanguage = c.saved;
            PlayerOptions::Instance().Persist();
        }
        engine::Engine next;
        engine::Engine::Scope s(next);
        FileIO::SetDataRoot(data);
        next.AddService(std::make_unique<engine::AssetSystem>(
            engine::AssetPaths{tmp.path(), tmp.path() / "streaming"}));
        PlayerOptions::Instance();  // the start loads the options first
        LanguageManager& m = LanguageManager::Create(next);
        EXPECT_EQ(m.CurrentLanguage(), c.shown) << "saved: " << c.saved;
        EXPECT_EQ(Localisation::Localise("MENU_BACK"), c.back) << "saved: " << c.saved;
    }
}

// The path is cut after the folder name and one separator, so a path ending in the folder gives an
// empty name with or without the slash. A path without the folder comes back whole. The match is
// on the text and not on a whole folder name: "Assets/ResourcesLoc" gives "Loc".
TEST(LanguagePaths, TheResourceNameFollowsTheResourcesFolder) {
    using Localisation::PathHelpers;
    EXPECT_EQ(PathHelpers::GetResourcesRelativePath("Assets/Resources/Localisation/Strings/en"),
              "Localisation/Strings/en");
    EXPECT_EQ(PathHelpers::GetResourcesRelativePath("x/resources/Loc/en"), "Loc/en");
    EXPECT_EQ(PathHelpers::GetResourcesRelativePath("Assets/Resources/"), "");
    EXPECT_EQ(PathHelpers::GetResourcesRelativePath("Assets/Resources"), "");
    EXPECT_EQ(PathHelpers::GetResourcesRelativePath("Assets/Loc/en"), "Assets/Loc/en");
    EXPECT_EQ(PathHelpers::GetResourcesRelativePath("Assets/ResourcesLoc"), "Loc");
}

TEST_F(Languages, ComponentsFollowEveryChangeAndKeepWhatTheyMustKeep) {
    Make();
    auto& go = e.CreateObject("label");
    go.AddComponent<engine::ui::RectTransform>();
    auto& text = go.AddComponent<engine::ui::Text>();
    auto& label = go.AddComponent<Localisation::LocalisedText>();
    // The key is set before the first step, in which the label starts and looks it up.
    label.localizedKey = "MENU_BACK";
    e.Step();
    EXPECT_EQ(text.text(), "BACK");
    LanguageManager::ChangeLanguage("fr");
    // No step lies between the change and this check: the label rewrites its text inside the
    // ChangeLanguage call.
    EXPECT_EQ(text.text(), "RETOUR");

    label.SetKey("MISSING_KEY");
    EXPECT_EQ(text.text(), "") << "a missing key shows nothing";
    Localisation::LocalisedString::ShowMissingKeys() = true;
    // Setting the same key again still looks it up, which is how the new flag value reaches the
    // text.
    label.SetKey("MISSING_KEY");
    EXPECT_EQ(text.text(), "MISSING_KEY") << "the test build shows the key";
    // The flag belongs to the class and not to this label, so it is put back before anything else
    // is looked up.
    Localisation::LocalisedString::ShowMissingKeys() = false;

    // A component that does not write its text keeps what was written there.
    label.setTextValue = false;
    text.SetText("mine");
    label.SetKey("MENU_BACK");
    EXPECT_EQ(text.text(), "mine");
    // The label still resolves its key when it leaves the text alone; only the writing is switched
    // off.
    EXPECT_EQ(label.StringValue(), "RETOUR");

    // Destroyed, it no longer listens.
    e.DestroyImmediate(go);
    // There is nothing left to compare. The change has to run through without calling into the
    // destroyed label.
    LanguageManager::ChangeLanguage("en");
}

// The language screen names a language that has a fallback font in that font
// (both its text and its backing), and the others in the menu's own.
TEST_F(Languages, TheLanguageScreenNamesAFallbackLanguageInItsOwnFont) {
    LanguageManager& m = Make();
    // The menu's own font is the bold face; the fallback is the regular one.
    const std::string regular = engine::Font::DefaultPath(false).string();
    // Set before the menu is created, so that the font is known when the menu builds its items.
    m.fallbackFonts = {{"fr", regular}};
    auto& canvas = e.CreateObject("canvas");
    canvas.AddComponent<engine::ui::Canvas>();
    auto& menu = canvas.AddComponent<LanguageMenu>();
    e.Step();
    ASSERT_EQ(menu.items.size(), 4u) << "three languages and BACK";
    const std::string regularName = engine::Font(regular, 20).name();
    // A missing text or a text without a font gives an empty name, so the comparison never goes
    // through a null pointer.
    auto fontOf = [](const engine::ui::Text* t) { return t && t->font() ? t->font()->name() : ""; };
    for (std::size_t i = 0; i < menu.items.size(); ++i) {
        const auto& ui = *menu.items[i];
        // The items follow the config's order: English 0, French 1, German 2, then BACK at 3. Only
        // French was given a fallback font, and the checks below also fail if another item uses
        // it.
        const bool fallback = i == 1;
        EXPECT_EQ(fontOf(ui.itemText.get()) == regularName, fallback) << "item " << i;
        if (ui.backdropText)
            EXPECT_EQ(fontOf(ui.backdropText.get()) == regularName, fallback) << "backing " << i;
    }
}

// A mesh text spells the value again for each language, even where the
// component is told not to write its text.
TEST_F(Languages, AMeshTextIsSpeltAgainAfterEveryChange) {
    Make();
    auto& go = e.CreateObject("title");
    auto& text = go.AddComponent<Text3D>();
    text.SourceFont =
        std::make_shared<engine::Font>(engine::Font::DefaultPath(), Text3D::kFontSize);
    // Keeps one child object for each character, which spelt() below reads back.
    text.MergeCharMeshes = false;
    // These are the letters of BACK and RETOUR, with the second R left out because one entry
    // serves both. characterList and meshList run in parallel, so each letter gets its mesh at the
    // same index. Empty meshes will do, since only the children's names are checked.
    for (char c : std::string("BACKRETOU")) {
        text.characterList.push_back(static_cast<char32_t>(c));
        text.meshList.push_back(std::make_shared<engine::Mesh>());
    }
    auto& label = go.AddComponent<Localisation::LocalisedText3D>();
    label.localizedKey = "MENU_BACK";
    label.setTextValue = false;
    e.Step();
    auto spelt = [&text] {
        std::string s;
        // A child's name is one leading character followed by its letter, so dropping the first
        // character and joining the rest gives the word.
        for (auto& c : text._childChars) s += c->name().substr(1);
        return s;
    };
    EXPECT_EQ(spelt(), "BACK");
    LanguageManager::ChangeLanguage("fr");
    EXPECT_EQ(spelt(), "RETOUR");
}

// A typed text types the new language's text out again from its first letter.
TEST_F(Languages, ATypedTextTypesItsNewLanguageAgain) {
    Make();
    auto& go = e.CreateObject("caption");
    go.AddComponent<engine::ui::RectTransform>();
    auto& text = go.AddComponent<engine::ui::Text>();
    auto& typer = go.AddComponent<TypewriterText>();
    auto& label = go.AddComponent<Localisation::LocalisedText>();
    label.typeWriter = &typer;
    label.localizedKey = "MENU_BACK";
    // Twenty steps of 0.06 s make 1.2 s, enough for the four letters to be typed out.
    for (int i = 0; i < 20; ++i) e.Step(0.06f);
    ASSERT_EQ(typer.finalText, "BACK");
    ASSERT_TRUE(typer.Finished());
    LanguageManager::ChangeLanguage("fr");
    // Just one step after the change, so that the typer is caught near the start of the new word.
    e.Step(0.06f);
    EXPECT_EQ(typer.finalText, "RETOUR");
    EXPECT_LE(typer.currentChar, 1) << "from the first letter again";
    for (int i = 0; i < 20; ++i) e.Step(0.06f);
    EXPECT_TRUE(typer.Finished());
    // rfind from position 0 tests only how the text begins, so anything shown after the word does
    // not matter.
    EXPECT_EQ(text.text().rfind("RETOUR", 0), 0u);
}

TEST_F(Languages, TabChangedLooksAKeyUpOnce) {
    LanguageManager& m = Make();
    auto& go = e.CreateObject("tab");
    go.AddComponent<engine::ui::RectTransform>();
    go.AddComponent<engine::ui::Text>();
    auto& label = go.AddComponent<Localisation::LocalisedText>();
    // Without the lookup at start, the first TabChanged call is what fills in the value.
    label.lookUpOnStart = false;
    label.localizedKey = "MENU_BACK";
    label.TabChanged();
    EXPECT_EQ(label.StringValue(), "BACK");
    // The bank is altered behind the label's back: a second lookup would return "changed", so the
    // old value proves that none took place.
    m.stringBank->languageValuesDictionary["MENU_BACK"] = "changed";
    label.TabChanged();
    EXPECT_EQ(label.StringValue(), "BACK") << "the same key is not looked up again";
}

}  // namespace

namespace {

// The window is the index and two files on either side, cut off at the ends of the list. Index 0
// gives 0 to 2; index 5 gives 3 to 7 without the excluded 4, and files 0 to 2 drop out.
TEST(DynamicFiles, AWindowOfFiveFilesFollowsTheIndexAndSkipsTheExcludedOne) {
    engine::Engine e;
    engine::Engine::Scope scope(e);
    testing_support::TempFolder tmp;
    std::vector<std::filesystem::path> paths;
    for (int i = 0; i < 10; ++i) {
        paths.push_back(tmp.path() / (std::to_string(i) + ".bin"));
        // File i holds its own letter three times, 'a' plus i, so file 5 reads "fff" and a
        // mixed-up index would show in the bytes.
        Write(paths.back(), std::string(3, static_cast<char>('a' + i)));
    }
    auto& loader = Localisation::DynamicFileLoader::Instance();
    loader.SetFilePaths(paths);
    loader.SetExclusionIndex(4);
    std::vector<int> loaded, unloaded;
    loader.OnFileLoaded.Add(&loaded, 1, [&loaded](int i) { loaded.push_back(i); });
    loader.OnFileUnloaded.Add(&unloaded, 1, [&unloaded](int i) { unloaded.push_back(i); });
    loader.LoadFromIndex(0);
    EXPECT_EQ(loaded, (std::vector<int>{0, 1, 2}));
    // Only loaded is cleared. The unloaded list runs on from the first load, so the check below
    // also shows that the first load dropped nothing.
    loaded.clear();
    loader.LoadFromIndex(5);
    EXPECT_EQ(unloaded, (std::vector<int>{0, 1, 2}));
    EXPECT_EQ(loaded, (std::vector<int>{3, 5, 6, 7})) << "the excluded file is skipped";
    EXPECT_EQ(loader.FilesToLoad()[5].FileData(), (std::vector<std::uint8_t>{'f', 'f', 'f'}));
    // An unloaded file keeps its entry in the list, so indices stay valid, but its bytes are
    // released.
    EXPECT_TRUE(loader.FilesToLoad()[0].FileData().empty());
}

}  // namespace
