// Preferences and safe file writing.
#include <gtest/gtest.h>

#include <fstream>
#include <string>

#include "engine/console/console.hpp"
#include "engine/storage/data_folder.hpp"
#include "engine/storage/preferences.hpp"
#include "engine/storage/safe_file.hpp"
#include "test_support.hpp"

using namespace engine;
using testing_support::TempFolder;

TEST(Storage, PreferencesSurviveARestart) {
    TempFolder dir;
    {
        // The inner block destroys the first object before the second is made, so the values read
        // back can only have come through the file.
        Preferences p(dir / "prefs.json");
        p.SetInt("lives", 3);
        p.SetFloat("volume", 0.25f);
        p.SetString("name", "Rex");
        p.Save();
    }
    Preferences p(dir / "prefs.json");
    EXPECT_EQ(p.GetInt("lives"), 3);
    EXPECT_FLOAT_EQ(p.GetFloat("volume"), 0.25f);
    EXPECT_EQ(p.GetString("name"), "Rex");
    EXPECT_EQ(p.GetInt("missing", -1), -1);
    EXPECT_EQ(p.GetInt("name", 7), 7) << "a value of another type reads as the fallback";
    p.DeleteKey("lives");
    EXPECT_FALSE(p.HasKey("lives"));
}

TEST(Storage, AnUnreadablePreferencesFileIsKeptAsideNotLost) {
    TempFolder dir;
    { std::ofstream(dir / "prefs.json") << "{ not json"; }
    // The file is read while Preferences is being constructed, so the capture must exist before it
    // to see the report.
    ConsoleCapture capture;
    Preferences p(dir / "prefs.json");
    EXPECT_FALSE(p.HasKey("anything"));
    EXPECT_TRUE(capture.Contains("could not be read"));
    EXPECT_TRUE(std::filesystem::exists(dir / "prefs.json.bad"));
}

TEST(Storage, PreferenceValuesThePreferencesCannotHoldAreReportedAndKeptAside) {
    TempFolder dir;
    // 4294967296 is 2^32, too large for a 32-bit integer, and 1e300 is far beyond the largest
    // float, about 3.4e38. A boolean and a list are kinds that preferences do not hold. The good
    // values on either side must still be read.
    const std::string text =
        R"({"lives": 3, "huge": 4294967296, "far": 1e300, "on": true, "list": [1], "name": "Rex"})";
    { std::ofstream(dir / "prefs.json") << text; }
    ConsoleCapture capture;
    Preferences p(dir / "prefs.json");
    EXPECT_EQ(p.GetInt("lives"), 3);
    EXPECT_EQ(p.GetString("name"), "Rex");
    for (const char* key : {"huge", "far", "on", "list"}) {
        EXPECT_FALSE(p.HasKey(key)) << key;
        EXPECT_TRUE(capture.Contains(std::string("preference \"") + key + "\" in \"" +
                                     (dir / "prefs.json").string() + "\" is not used"))
            << key;
    }
    // The file as it was stays beside the one the next save writes.
    EXPECT_EQ(ReadFileText(dir / "prefs.json.bad").value(), text);
}

TEST(Storage, ASaveInterruptedHalfWayLeavesTheEarlierFileWhole) {
    TempFolder dir;
    auto target = dir / "save.dat";
    WriteFileSafely(target, std::string("first version"));
    // The callback fails after writing part of the text. The exception must reach the caller, and
    // the target must keep its old contents instead of the half-written ones.
    EXPECT_THROW(WriteFileSafely(target,
                                 [](std::ostream& out) {
                                     out << "second ver";
                                     throw std::runtime_error("power cut");
                                 }),
                 std::runtime_error);
    EXPECT_EQ(ReadFileText(target).value(), "first version");
    // No temporary file is left behind.
    int files = 0;
    for ([[maybe_unused]] auto& f : std::filesystem::directory_iterator(dir.path())) ++files;
    EXPECT_EQ(files, 1);
    // A failed save must not get in the way of the next one to the same path.
    WriteFileSafely(target, std::string("second version"));
    EXPECT_EQ(ReadFileText(target).value(), "second version");
    // A missing file gives an empty optional, not an exception, and so differs from a file that
    // exists but is empty.
    EXPECT_FALSE(ReadFileText(dir / "absent").has_value());
}

TEST(Storage, FilesAreReadWholeWhateverTheirSize) {
    TempFolder dir;
    // Empty, one byte, and sizes on either side of the pieces the reader takes.
    for (std::size_t size : {0u, 1u, 16383u, 16384u, 16385u, 100000u}) {
        std::string bytes(size, '\0');
        // 131 is odd, so the pattern runs through all 256 byte values before repeating. Zeros and
        // line ends are therefore among them, and a reader that stopped at or translated either
        // would be caught.
        for (std::size_t i = 0; i < size; ++i) bytes[i] = static_cast<char>((i * 131 + 7) & 0xFF);
        const auto file = dir / ("f" + std::to_string(size));
        WriteFileSafely(file, bytes);
        const auto read = ReadFileBytes(file);
        ASSERT_TRUE(read.has_value()) << size;
        EXPECT_EQ(std::string(read->begin(), read->end()), bytes) << size;
    }
}

TEST(Storage, DataFolderPrecedence) {
    // A folder given by the flag or by the program's own variable is used exactly as it stands,
    // whereas XDG_DATA_HOME is shared between programs and gets the name "kavox" appended. The
    // program's variable is unset again before the XDG case is tried.
    auto flag = ResolveDataFolder("kavox", std::string("/tmp/from-flag"), "KAVOX_TEST_DATA_DIR");
    EXPECT_EQ(flag.path, "/tmp/from-flag");
    ::setenv("KAVOX_TEST_DATA_DIR", "/tmp/from-env", 1);
    EXPECT_EQ(ResolveDataFolder("kavox", std::nullopt, "KAVOX_TEST_DATA_DIR").path,
              "/tmp/from-env");
    ::unsetenv("KAVOX_TEST_DATA_DIR");
    ::setenv("XDG_DATA_HOME", "/tmp/xdg", 1);
    EXPECT_EQ(ResolveDataFolder("kavox", std::nullopt, "KAVOX_TEST_DATA_DIR").path,
              "/tmp/xdg/kavox");
}
