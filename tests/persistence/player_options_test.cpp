/*
 * Checks how PlayerOptions travels between memory, Options.xml in the saves folder and a binary
 * stream. The first call to Instance loads the file or falls back to defaults, so a test puts its
 * file, effects or data root in place before that call. Loading XML also repairs some values on
 * the way in. The binary form is tested apart from the singleton, on local objects and string
 * streams.
 */
#include <sstream>

#include "data_folder_fixture.hpp"
#include "map/record_io.hpp"

namespace {

using K = engine::KeyCode;
using Options = DataFolderTest;

// Wraps the given elements in a complete document, so a test names only the ones it cares about
// and the rest count as missing.
std::string OptionsXml(const std::string& body) {
    return "<?xml version=\"1.0\" encoding=\"utf-8\"?>\n<PlayerOptions>" + body +
           "</PlayerOptions>";
}

TEST_F(Options, AFirstStartGetsTheDefaultsAndWritesThem) {
    PlayerOptions& o = PlayerOptions::Instance();
    EXPECT_FLOAT_EQ(o.musicVolume, 0.3f);
    EXPECT_FLOAT_EQ(o.masterVolume, 1.0f);
    EXPECT_FLOAT_EQ(o.cameraShakeAmount, 1.0f);
    EXPECT_EQ(o.cameraPostFXLevel, 2);
    EXPECT_TRUE(o.controllerRumble);
    EXPECT_EQ(o.playerName, "Fildrak");
    // Nothing has called Persist here: the first Instance call wrote the file itself.
    const std::string file = Read(Saves("Options.xml"));
    EXPECT_EQ(file.rfind("<?xml version=\"1.0\" encoding=\"utf-8\"?>", 0), 0u);
    EXPECT_NE(file.find("<musicVolume>0.3</musicVolume>"), std::string::npos);
    EXPECT_NE(file.find("<keyPlayer1Up>UpArrow</keyPlayer1Up>"), std::string::npos);
    // An unbound control is written as the word None, not left out.
    EXPECT_NE(file.find("<keyPlayer3Fire>None</keyPlayer3Fire>"), std::string::npos);
    EXPECT_NE(file.find("xmlns:xsi=\"http://www.w3.org/2001/XMLSchema-instance\""),
              std::string::npos);
}

TEST_F(Options, ChangesPersistAndReadBack) {
    PlayerOptions& o = PlayerOptions::Instance();
    o.musicVolume = 0.55f;
    o.hardMode = true;
    o.LastCustomLevel = "my level";
    o.overrideLanguage = "fr";
    o.keys[0].Fire = {K::Q};
    o.keys[1].Jump = {};
    o.Persist();
    // Forces a fresh load, so the checks below see what Persist wrote and not the values still in
    // memory.
    PlayerOptions::ReInitializeOptions();
    const PlayerOptions& back = PlayerOptions::Instance();
    EXPECT_FLOAT_EQ(back.musicVolume, 0.55f);
    EXPECT_TRUE(back.hardMode);
    EXPECT_EQ(back.LastCustomLevel, "my level");
    EXPECT_EQ(back.overrideLanguage, "fr");
    EXPECT_EQ(back.keys[0].Fire, std::vector<K>{K::Q});
    // A control left on its default first key keeps the default's other keys.
    EXPECT_EQ(back.keys[0].Up, DefaultPlayerKeys()[0].Up);
    // An unbound jump is repaired to the up key on load.
    EXPECT_EQ(back.keys[1].Jump, std::vector<K>{DefaultPlayerKeys()[1].Up.front()});
}

TEST_F(Options, LoadRepairsJumpMasterVolumeAndGestures) {
    Write(Saves("Options.xml"),
          OptionsXml(
              "<masterVolume>0.2</masterVolume><keyPlayer1Jump>None</keyPlayer1Jump>"
              "<keyPlayer1Up>W</keyPlayer1Up><keyPlayer1HighFive>C</keyPlayer1HighFive>"
              "<keyPlayer1Gesture>None</keyPlayer1Gesture>"
              "<keyPlayer2Fire>V</keyPlayer2Fire><keyPlayer2Gesture>None</keyPlayer2Gesture>"));
    // The repair copies the up key loaded from this file, W, not the default UpArrow.
    const PlayerOptions& o = PlayerOptions::Instance();
    EXPECT_EQ(o.keys[0].Jump, std::vector<K>{K::W});
    // Without hasDefaultedMasterVolume the master volume is set to 1 once.
    EXPECT_FLOAT_EQ(o.masterVolume, 1.0f);
    // The flag is set by the same load that overrides the volume, which is what limits the
    // override to one time.
    EXPECT_TRUE(o.hasDefaultedMasterVolume);
    // "V" is slot 2's fire: slot 1's gesture stays unbound; "I" is free for slot 2.
    EXPECT_TRUE(o.keys[0].Gesture.empty());
    EXPECT_EQ(o.keys[1].Gesture, std::vector<K>{K::I});
    // Missing elements keep the constructor's values, not the reset defaults.
    EXPECT_EQ(o.cameraPostFXLevel, 2);
    EXPECT_EQ(o.playerName, "Fildrak");
    // A first start gives 0.3 here, but a file without the element gives the constructor's 0.
    EXPECT_FLOAT_EQ(o.musicVolume, 0.0f);
}

// One value that is not a number rejects the whole file. Its text is kept unchanged under ".bad",
// and a new Options.xml takes its place.
TEST_F(Options, ABrokenFileIsKeptAsideAndDefaultsAreUsed) {
    Write(Saves("Options.xml"), OptionsXml("<musicVolume>loud</musicVolume>"));
    EXPECT_FLOAT_EQ(PlayerOptions::Instance().musicVolume, 0.3f);
    EXPECT_EQ(Read(Saves("Options.xml.bad")), OptionsXml("<musicVolume>loud</musicVolume>"));
    EXPECT_TRUE(std::filesystem::exists(Saves("Options.xml")));
}

TEST_F(Options, AFailingStartUpStepKeepsTheSavedOptions) {
    Write(Saves("Options.xml"),
          OptionsXml("<musicVolume>0.8</musicVolume><hasDefaultedMasterVolume>true</"
                     "hasDefaultedMasterVolume>"));
    // Has to be registered before the first Instance call, because the effect runs as part of
    // start-up.
    SetOptionsEffects({[](const PlayerOptions&) { throw std::runtime_error("no sound device"); }});
    const PlayerOptions& o = PlayerOptions::Instance();
    // Cleared before the checks, so the throwing effect does not stay registered for later loads.
    SetOptionsEffects({});
    EXPECT_FLOAT_EQ(o.musicVolume, 0.8f);
    // An effect that throws is not treated as a broken file: the saved 0.8 survives both in memory
    // and on disk, where a fallback would show 0.3.
    EXPECT_NE(Read(Saves("Options.xml")).find("<musicVolume>0.8</musicVolume>"), std::string::npos);
}

TEST_F(Options, WithoutADataFolderNothingIsLoadedOrWritten) {
    FileIO::SetDataRoot(std::nullopt);
    // Instance still hands out an object that can be changed, but it does not count as loaded.
    PlayerOptions::Instance().musicVolume = 0.9f;
    EXPECT_FALSE(PlayerOptions::IsLoaded());
    EXPECT_FALSE(std::filesystem::exists(Saves("Options.xml")));
}

TEST_F(Options, BinaryFormReadsOlderShorterStreams) {
    PlayerOptions o;
    o.ResetToDefault();
    o.playerName = "Ana";
    // This and the rumble setting differ from their defaults, 2 and true, so the short read below
    // can show whether a value came from the stream.
    o.cameraPostFXLevel = 0;
    o.controllerRumble = false;
    o.keys[2].Sprint = {K::P};
    std::ostringstream out;
    LevelRecordWriter w(out);
    o.Serialize(w);
    {
        std::istringstream in(out.str());
        LevelRecordReader r(in);
        PlayerOptions back;
        back.Deserialize(r);
        EXPECT_EQ(back.playerName, "Ana");
        EXPECT_EQ(back.cameraPostFXLevel, 0);
        EXPECT_EQ(back.keys[2].Sprint, std::vector<K>{K::P});
    }
    // Groups 1 to 5: two texts (1+1+3 bytes, 1), two floats, two ints, seven
    // bools, a float, a bool, a null text, a bool.
    const std::size_t group5End = (1 + 1 + 3) + 1 + 8 + 8 + 7 + 4 + 1 + 1 + 1;
    // The sum is 36 bytes, so the stream ends exactly between two groups, as an older and shorter
    // one would.
    std::istringstream in(out.str().substr(0, group5End));
    LevelRecordReader r(in);
    PlayerOptions back;
    back.Deserialize(r);
    EXPECT_EQ(back.playerName, "Ana");
    // The stream was written with 0 and false, but both lie past the cut. The reader stops there
    // without an error and the constructor's values stay, while the name from the first group is
    // read.
    EXPECT_EQ(back.cameraPostFXLevel, 2);
    EXPECT_TRUE(back.controllerRumble);
}

}  // namespace
