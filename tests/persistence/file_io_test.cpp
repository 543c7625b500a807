/*
 * Checks the file layer against a real folder: where paths land, which names it accepts, how lists
 * and loads treat extensions, and what happens when files are missing. Each test runs on the
 * fixture's fresh temporary folder and its current engine, so a root or key set in one test does
 * not reach the next. Most tests save through the IO handler, then load through it or look at the
 * disk directly.
 */
#include "data_folder_fixture.hpp"
#include "engine/storage/safe_file.hpp"

namespace {

using Bytes = engine::Bytes;
const Bytes kData = {1, 2, 3};

using FileLayer = DataFolderTest;

TEST_F(FileLayer, PathsLieInTheDataFolder) {
    // The trailing slash is part of the expected value, since paths compare element by element and
    // "Levels" would not equal "Levels/".
    EXPECT_EQ(FileIO::GetPlatformDataPath("Levels/"), tmp.path() / "Levels/");
    EXPECT_EQ(FileIO::GetPlatformDataPath(""), "");
    EXPECT_EQ(FileIO::GetPlatformDataPath("/abs/x"), "/abs/x");
    auto& io = FileIO::IOHandler();
    EXPECT_EQ(io.OptionsFileName(), tmp.path() / "Saves/" / "Options.xml");
    EXPECT_EQ(io.ProgressFileName(), tmp.path() / "Saves/" / "progress.sav");
    EXPECT_TRUE(FileIO::IsPreloadDone());
    FileIO::SetDataRoot(std::nullopt);
    EXPECT_FALSE(FileIO::IsPreloadDone());
}

// The app's folder and key are its engine's: another engine in the process (a
// peer, the game of the next test) starts from the folder set before any engine
// ran, and what it sets stays its own.
TEST_F(FileLayer, TheDataFolderAndTheKeyAreEachEnginesOwn) {
    FileIO::SetDataRoot(tmp.path() / "app");
    FileIO::SetSaveKey("appskey1");
    {
        // The peer must be declared before its scope: the scope then ends first, and the calls
        // after the block reach the fixture's engine again.
        engine::Engine peer;
        engine::Engine::Scope scope(peer);
        EXPECT_EQ(FileIO::DataRoot(), tmp.path());
        EXPECT_EQ(FileIO::GetEncryptionKey(), FileIO::kDefaultSaveKey);
        FileIO::SetDataRoot(std::nullopt);
        FileIO::SetSaveKey("peerskey");
        EXPECT_FALSE(FileIO::IsPreloadDone());
    }
    EXPECT_EQ(FileIO::DataRoot(), tmp.path() / "app");
    EXPECT_EQ(FileIO::GetEncryptionKey(), "appskey1");
    EXPECT_TRUE(FileIO::IsPreloadDone());
}

TEST_F(FileLayer, LevelNamesKeepAnExtensionTheyEndWithInAnyCase) {
    auto& io = FileIO::IOHandler();
    // ".QZC" matches ".qzc" without regard to case, so nothing is appended and the name keeps its
    // capitals on disk.
    io.SaveCampaign(kData, "Name.QZC", ".qzc", false);
    EXPECT_TRUE(std::filesystem::exists(Levels("Name.QZC")));
    EXPECT_FALSE(std::filesystem::exists(Levels("Name.QZC.qzc")));
    io.SaveLevel(kData, "Other", ".qzc", false);
    EXPECT_EQ(io.LoadLevel("Other", ".qzc", false), kData);
    // Loading always appends: "Name.QZC" + ".qzc" is not there.
    EXPECT_THROW(io.LoadCampaign("Name.QZC", ".qzc", false), engine::FileError);
}

TEST_F(FileLayer, ListsBareNamesCutAtTheLastDot) {
    auto& io = FileIO::IOHandler();
    // Stored as "a.b.qzc": cutting at the last dot gives "a.b", while cutting at the first would
    // give "a". The three different extensions show that each list takes only its own.
    io.SaveCampaign(kData, "a.b", ".qzc", false);
    io.SaveCampaign(kData, "pub", ".qzg", false);
    io.SaveCampaign(kData, "versus", ".qzd", false);
    EXPECT_EQ(io.GetAllCampaignFiles(".qzc"), std::vector<std::string>{"a.b"});
    EXPECT_EQ(io.GetAllPublishedCampaignFiles(), std::vector<std::string>{"pub"});
    EXPECT_EQ(io.GetAllPublishedDeathmatchCampaignFiles(), std::vector<std::string>{"versus"});
}

TEST_F(FileLayer, RefusesNamesThatReachOutsideTheLevelsFolder) {
    auto& io = FileIO::IOHandler();
    // An absolute name matters because joining it to a folder with the path operator discards the
    // folder.
    for (const char* bad : {"../escape", "sub/dir", "..", "", "a\\b", "/etc/passwd"}) {
        EXPECT_THROW(io.SaveCampaign(kData, bad, ".qzc", false), engine::FileError) << bad;
        EXPECT_THROW(io.LoadCampaign(bad, ".qzc", false), engine::FileError) << bad;
    }
    // From Levels, "../escape" would have landed here, one folder up.
    EXPECT_FALSE(std::filesystem::exists(tmp.path() / "escape.qzc"));
}

TEST_F(FileLayer, SavesMakeTheirFolderAndMissingLoadsFail) {
    auto& io = FileIO::IOHandler();
    EXPECT_THROW(io.LoadOptions(), engine::FileError);
    EXPECT_THROW(io.LoadProgress(), engine::FileError);
    std::filesystem::remove_all(tmp.path() / "Saves");
    // An options save into a missing folder makes the folder.
    io.SaveOptions(kData);
    EXPECT_EQ(io.LoadOptions(), kData);
    // Removed again so that the progress save has to make the folder itself and not lean on the
    // options save.
    std::filesystem::remove_all(tmp.path() / "Saves");
    io.SaveProgress(kData);
    EXPECT_EQ(io.LoadProgress(), kData);
}

TEST_F(FileLayer, TextureLoadsCallBackOnlyForAFileThatExists) {
    int calls = 0;
    auto count = [&](const std::string& path, const Bytes& bytes, bool corrupt) {
        ++calls;
        EXPECT_EQ(path, (tmp.path() / "Saves/Slot Thumbnails" / "Slot0.png").string());
        EXPECT_EQ(bytes, kData);
        EXPECT_FALSE(corrupt);
    };
    // The count is read right after each call, so the callback has to run before LoadTexture
    // returns.
    FileIO::LoadTexture("Saves/Slot Thumbnails", "Slot0.png", count);
    EXPECT_EQ(calls, 0);
    Write(Saves("Slot Thumbnails/Slot0.png"), std::string(kData.begin(), kData.end()));
    FileIO::LoadTexture("Saves/Slot Thumbnails", "Slot0.png", count);
    EXPECT_EQ(calls, 1);
    std::size_t size = 0;
    FileIO::IOHandler().SaveCampaign(kData, "up", ".qzg", false);
    EXPECT_EQ(FileIO::GetFileAsByteArray("up", size, ".qzg"), kData);
    EXPECT_EQ(size, 3u);
}

TEST_F(FileLayer, KeepAsideNeverOverwritesAnEarlierCopy) {
    const auto file = Saves("progress.sav");
    Write(file, "one");
    EXPECT_EQ(FileIO::KeepAside(file), std::filesystem::path(file.string() + ".bad"));
    // New text at the same path forces a second copy; reading both at the end shows that ".bad"
    // still holds "one".
    Write(file, "two");
    EXPECT_EQ(FileIO::KeepAside(file), std::filesystem::path(file.string() + ".bad1"));
    EXPECT_EQ(Read(file.string() + ".bad"), "one");
    EXPECT_EQ(Read(file.string() + ".bad1"), "two");
}

}  // namespace
