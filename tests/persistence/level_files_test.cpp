#include "data_folder_fixture.hpp"
#include "engine/resources/asset_system.hpp"
#include "engine/storage/safe_file.hpp"
#include "map/campaign.hpp"
#include "map/level_file.hpp"
#include "map/map_data.hpp"
#include "persistence/level_xml.hpp"
#include "persistence/xml_record.hpp"

namespace {

using engine::Bytes;
using LevelFiles = DataFolderTest;

std::unique_ptr<MapData> ShippedLevel() {
    const auto levels = testing_support::ShippedLevels();
    EXPECT_FALSE(levels.empty());
    return LevelFile::Read(levels.front());
}

Campaign TwoLevelCampaign() {
    Campaign c;
    c.name = "Jungle Run";
    c.levels.push_back(ShippedLevel());
    c.levels.push_back(std::make_unique<MapData>(4, 3));
    c.header->name = "Jungle Run";
    c.header->author = "ann";
    c.header->description = "two levels";
    return c;
}

Bytes Of(const std::string& s) {
    return Bytes(s.begin(), s.end());
}

std::size_t AfterHeader(const Bytes& file) {
    const std::string close = "</CampaignHeader>";
    auto it = std::search(file.begin(), file.end(), close.begin(), close.end());
    EXPECT_NE(it, file.end());
    return static_cast<std::size_t>(it - file.begin()) + close.size();
}

// T = author + name + level count + description = "annHill2x" (9 bytes). Over
// a 16-byte body the buffer is 25 zero bytes, the body at 0 and T at 9:
// "012345678annHill2x" then seven zeros.
TEST_F(LevelFiles, TheDigestLaysTheHeaderTextOverTheBodyAtTheTextsLength) {
    CampaignHeader h;
    h.author = "ann";
    h.name = "Hill";
    h.length = 2;
    h.description = "x";
    EXPECT_EQ(FileIO::ComputeMD5(h, Of("0123456789abcdef")), "a65c594032f30956a7bbd13920dfbdc1");
    // A missing text counts as empty: T = "2".
    CampaignHeader bare;
    bare.length = 2;
    // "ab" with "2" over its second byte, then one zero.
    EXPECT_EQ(FileIO::ComputeMD5(bare, Of("ab")), "9690e8677f16f7f5472817755865b533");
    // A text longer than the body: no digest.
    h.description = std::string(200, 'd');
    EXPECT_THROW(FileIO::ComputeMD5(h, Of("01")), engine::CodecError);
}

TEST_F(LevelFiles, AnEditableCampaignIsTheHeaderThenTheCompressedBody) {
    Campaign c = TwoLevelCampaign();
    FileIO::SaveCampaign(c, "Jungle");
    const std::string text = Read(Levels("Jungle.qzc"));
    const Bytes file(text.begin(), text.end());
    EXPECT_EQ(text.rfind("<?xml version=\"1.0\" encoding=\"utf-8\"?>\n<CampaignHeader", 0), 0u);
    EXPECT_NE(text.find("<length>2</length>"), std::string::npos);
    const std::size_t s = AfterHeader(file);
    ASSERT_LT(s, file.size());
    EXPECT_EQ(file[s], 31);  // the LZF body opens with a full literal run, no separator
    const Bytes body(file.begin() + static_cast<std::ptrdiff_t>(s), file.end());
    const Bytes xml = engine::codec::LzfDecompress(body);
    EXPECT_EQ(std::string(xml.begin(), xml.begin() + 38),
              "<?xml version=\"1.0\" encoding=\"utf-8\"?>");

    std::unique_ptr<Campaign> back = FileIO::LoadCampaignFromDisk("Jungle");
    EXPECT_EQ(back->name, "Jungle Run");
    ASSERT_EQ(back->Length(), 2);
    EXPECT_EQ(back->header->author, "ann");
    EXPECT_FALSE(back->header->isPublished);
    EXPECT_EQ(LevelFile::Encode(*back->levels[0]), LevelFile::Encode(*c.levels[0]));
    EXPECT_EQ(FileIO::FindCampaignFiles(), std::vector<std::string>{"Jungle"});

    // Without its first byte the body does not decode.
    Bytes cut = file;
    cut.erase(cut.begin() + static_cast<std::ptrdiff_t>(s));
    EXPECT_ANY_THROW(FileIO::LoadCampaignBytes(cut, false, true));
}

TEST_F(LevelFiles, APublishedCampaignIsEncipheredUnderItsDigest) {
    Campaign c = TwoLevelCampaign();
    FileIO::SaveQZGCampaign(c, "Jungle");
    const std::string text = Read(Levels("Jungle.qzg"));
    const Bytes file(text.begin(), text.end());
    const std::size_t s = AfterHeader(file);
    ASSERT_LT(s, file.size());
    EXPECT_EQ(file[s], 31);
    const Bytes cipher(file.begin() + static_cast<std::ptrdiff_t>(s) + 1, file.end());
    EXPECT_EQ(cipher.size() % 8, 0u);
    ASSERT_TRUE(c.header->md5.has_value());
    EXPECT_NE(text.find("<md5>" + *c.header->md5 + "</md5>"), std::string::npos);
    const Bytes body = FileIO::DecryptBlob(cipher, *c.header->md5);
    EXPECT_EQ(FileIO::ComputeMD5(*c.header, body), *c.header->md5);

    std::unique_ptr<Campaign> back = FileIO::LoadPublishedCampaignFromDisk("Jungle", ".qzg");
    EXPECT_TRUE(back->header->isPublished);
    EXPECT_EQ(back->Length(), 2);
    // Base64 of the file reads back as the same campaign.
    std::unique_ptr<Campaign> web =
        FileIO::LoadCampaignFromBase64(FileIO::GetBase64PublishedCampaign("Jungle"));
    EXPECT_TRUE(web->header->isPublished);
    EXPECT_EQ(LevelFile::Encode(*web->levels[0]), LevelFile::Encode(*back->levels[0]));
}

TEST_F(LevelFiles, AnEditedHeaderStillLoadsButIsNotPublished) {
    Campaign c = TwoLevelCampaign();
    const Bytes file = FileIO::SerializeCampaign(c, true, true);
    std::string text(file.begin(), file.end());
    const std::size_t at = text.find("<author>ann</author>");
    ASSERT_NE(at, std::string::npos);
    text.replace(at, 20, "<author>bob</author>");
    std::unique_ptr<Campaign> back = FileIO::LoadCampaignBytes(Of(text), true, true);
    EXPECT_FALSE(back->header->isPublished);
    EXPECT_EQ(back->header->author, "bob");
    EXPECT_EQ(back->Length(), 2);
}

// A published file made by hand as the format describes it: the header's XML
// with the digest, the byte 31, then the compressed body enciphered under the
// digest's first eight characters. The digest's buffer is laid out by hand.
TEST_F(LevelFiles, APublishedCampaignWrittenWithItsDigestReadsBackPublished) {
    Campaign c = TwoLevelCampaign();
    const Bytes body = engine::codec::LzfCompress(persistence::CampaignToXml(c));
    const std::string t = "annJungle Run2two levels";
    ASSERT_GT(body.size(), 2 * t.size());
    Bytes buffer(body.size() + t.size(), 0);
    std::copy(body.begin(), body.end(), buffer.begin());
    std::copy(t.begin(), t.end(), buffer.begin() + static_cast<std::ptrdiff_t>(t.size()));
    const std::string md5 = engine::codec::Md5Hex(buffer);
    const std::string head =
        "<?xml version=\"1.0\" encoding=\"utf-8\"?>\n<CampaignHeader "
        "xmlns:xsi=\"http://www.w3.org/2001/XMLSchema-instance\" "
        "xmlns:xsd=\"http://www.w3.org/2001/XMLSchema\">\n  <name>Jungle Run</name>\n  "
        "<author>ann</author>\n  <description>two levels</description>\n  <length>2</length>\n  "
        "<md5>" +
        md5 +
        "</md5>\n  <hasVektalityScoreboard>false</hasVektalityScoreboard>\n  "
        "<hasTimeScoreBoard>true</hasTimeScoreBoard>\n  <gameMode>Campaign</gameMode>\n"
        "</CampaignHeader>";
    Bytes file = Of(head);
    file.push_back(31);
    const Bytes sealed = FileIO::EncryptBlob(body, md5);
    file.insert(file.end(), sealed.begin(), sealed.end());
    std::unique_ptr<Campaign> back = FileIO::LoadCampaignBytes(file, true, true);
    EXPECT_TRUE(back->header->isPublished);
    EXPECT_EQ(back->header->md5, md5);
    EXPECT_EQ(back->Length(), 2);
    // The game publishes the same digest for the same campaign.
    FileIO::SerializeCampaign(c, true, true);
    EXPECT_EQ(c.header->md5, md5);
}

// A short campaign whose header text is longer than its compressed body has no
// digest: publishing it fails, and so does loading such a file.
TEST_F(LevelFiles, AHeaderTextLongerThanTheBodyCannotPublish) {
    Campaign c;
    c.levels.push_back(std::make_unique<MapData>(1, 1));
    c.header->description = std::string(5000, 'w');
    EXPECT_THROW(FileIO::SaveQZGCampaign(c, "Tiny"), engine::CodecError);
    EXPECT_FALSE(std::filesystem::exists(Levels("Tiny.qzg")));

    c.header->length = 1;
    const Bytes body = engine::codec::LzfCompress(persistence::CampaignToXml(c));
    c.header->md5 = std::string(32, 'a');
    Bytes file = persistence::CampaignHeaderToXml(*c.header);
    file.push_back(31);
    const Bytes sealed = FileIO::EncryptBlob(body, *c.header->md5);
    file.insert(file.end(), sealed.begin(), sealed.end());
    EXPECT_THROW(FileIO::LoadCampaignBytes(file, true, true), engine::CodecError);
}

TEST_F(LevelFiles, VersusModesThatRaceOrFightPublishAsQzd) {
    for (auto [mode, file] :
         {std::pair{GameMode::Race, "R.qzd"}, std::pair{GameMode::DeathMatch, "D.qzd"},
          std::pair{GameMode::ExplosionRun, "E.qzg"}}) {
        Campaign c;
        c.header->gameMode = mode;
        c.levels.push_back(std::make_unique<MapData>(2, 2));
        FileIO::SaveQZGCampaign(c, std::string(1, file[0]));
        EXPECT_TRUE(std::filesystem::exists(Levels(file))) << file;
    }
    EXPECT_EQ(FileIO::FindPublishedDeathmatchCampaignFiles(), (std::vector<std::string>{"D", "R"}));
}

TEST_F(LevelFiles, TheEditorsLevelIsSavedWholeUnderItsName) {
    const std::unique_ptr<MapData> level = ShippedLevel();
    FileIO::SaveToQZL(*level, "Mine", true, false);
    const std::string text = Read(Levels("Mine.bytes"));
    // Compressed XML: the decompressed text is the "MapData" record, all of it.
    const Bytes xml = engine::codec::LzfDecompress(engine::codec::AsBytes(text));
    EXPECT_NE(std::string(xml.begin(), xml.end()).find("<MapData"), std::string::npos);
    EXPECT_EQ(LevelFile::Encode(*persistence::MapDataFromXml(xml)), LevelFile::Encode(*level));

    // The raw form is the game's own level file: the game's reader loads it.
    FileIO::SaveToQZL(*level, "Raw", false, true);
    EXPECT_EQ(Read(Levels("Raw.bytes")), LevelFile::Encode(*level));
    EXPECT_EQ(LevelFile::Encode(*LevelFile::Read(Levels("Raw.bytes"))), LevelFile::Encode(*level));
}

// A single level by name is the file "<name>.qzc", not the editor's
// "<name>.bytes". Either form of a level reads from it: the raw record after
// its magic 4A 0A 7F 90, or the whole file as LZF-compressed XML.
TEST_F(LevelFiles, ALevelByNameIsReadFromItsQzcFile) {
    const std::unique_ptr<MapData> level = ShippedLevel();
    const std::string raw = LevelFile::Encode(*level);
    ASSERT_EQ(raw.substr(0, 4), std::string("\x4A\x0A\x7F\x90", 4));
    FileIO::SaveToQZL(*level, "Mine", true, false);
    ASSERT_TRUE(std::filesystem::exists(Levels("Mine.bytes")));
    EXPECT_THROW(FileIO::LoadLevelFromDisk("Mine"), engine::FileError);

    Write(Levels("Mine.qzc"), Read(Levels("Mine.bytes")));
    EXPECT_EQ(LevelFile::Encode(*FileIO::LoadLevelFromDisk("Mine")), raw);
    Write(Levels("Raw.qzc"), raw);
    EXPECT_EQ(LevelFile::Encode(*FileIO::LoadLevelFromDisk("Raw")), raw);
    // A name that would reach outside the levels folder is refused.
    Write(tmp.path() / "Out.qzc", raw);
    EXPECT_THROW(FileIO::LoadLevelFromDisk("../Out"), engine::FileError);
}

TEST_F(LevelFiles, TheLevelXmlKeepsEveryStoredMember) {
    MapData m(3, 2);
    m.cameraSpeed = 12.5f;
    m.theme = LevelTheme::City;
    m.forcedVek = HeroType::Velkis;
    m.forcedVeks = std::vector<HeroType>{HeroType::Tarnuk};
    m.levelDescription = "Up the <hill> & over";
    m.themeScene = std::nullopt;
    m.procGenLevelNumber = 7;
    m.applyDestructionFromIndex = 4;
    (*m.foregroundBlocks)(1, 1) = TerrainType::Earth;
    const Bytes xml = persistence::MapDataToXml(m);
    const std::string text(xml.begin(), xml.end());
    EXPECT_NE(text.find("<MapData xmlns:xsi=\"http://www.w3.org/2001/XMLSchema-instance\" "
                        "xmlns:xsd=\"http://www.w3.org/2001/XMLSchema\" Width=\"3\" Height=\"2\""),
              std::string::npos);
    EXPECT_NE(text.find("<cameraSpeed>12.5</cameraSpeed>"), std::string::npos);
    EXPECT_NE(text.find("<forcedVek>Velkis</forcedVek>"), std::string::npos);
    EXPECT_NE(text.find("<levelDescription>Up the &lt;hill&gt; &amp; over</levelDescription>"),
              std::string::npos);
    // A text without a value is left out, and reads back as the record's default.
    EXPECT_EQ(text.find("<themeScene>"), std::string::npos);
    std::unique_ptr<MapData> back = persistence::MapDataFromXml(xml);
    EXPECT_EQ(back->themeScene, "");
    back->themeScene = std::nullopt;
    EXPECT_EQ(LevelFile::Encode(*back), LevelFile::Encode(m));
    EXPECT_EQ(back->procGenLevelNumber, 7);
    EXPECT_EQ(back->applyDestructionFromIndex, 4);
}

// The levels inside a campaign travel as XML: a terrain byte outside the known
// kinds stays the number it was, with one warning for the level.
TEST_F(LevelFiles, AnUnknownTerrainByteInTheLevelXmlIsKeptAsStored) {
    MapData m(2, 2);
    (*m.foregroundBlocks)(0, 1) = static_cast<TerrainType>(200);
    (*m.backgroundBlocks)(1, 0) = static_cast<TerrainType>(86);
    const Bytes xml = persistence::MapDataToXml(m);
    const std::string text(xml.begin(), xml.end());
    EXPECT_NE(text.find("<ArrayOfTerrainType>0 200</ArrayOfTerrainType>"), std::string::npos)
        << text;
    engine::ConsoleCapture console;
    std::unique_ptr<MapData> back = persistence::MapDataFromXml(xml);
    EXPECT_EQ(static_cast<int>((*back->foregroundBlocks)(0, 1)), 200);
    EXPECT_EQ(static_cast<int>((*back->backgroundBlocks)(1, 0)), 86);
    EXPECT_EQ(console.Texts(engine::LogChannel::Warning).size(), 1u);
}

TEST_F(LevelFiles, BrokenFilesGiveAClearError) {
    const Bytes header = persistence::CampaignHeaderToXml(CampaignHeader{});
    Bytes noSeparator = header;
    noSeparator.push_back('x');
    CampaignHeader shortDigest;
    shortDigest.md5 = "abc";
    Bytes badDigest = persistence::CampaignHeaderToXml(shortDigest);
    badDigest.insert(badDigest.end(), {31, 1, 2, 3, 4, 5, 6, 7, 8});
    const std::vector<std::pair<Bytes, bool>> broken = {
        {Of("<Cam"), false},                        // no complete header
        {Of("abc"), false},                         // shorter than a magic
        {noSeparator, true},                        // published without the separator
        {badDigest, true},                          // a digest too short to be a key
        {Bytes{0xEA, 0x00, 0x7F, 0x90, 1}, false},  // the object-graph form
        {Bytes{0x4A, 0x0A, 0x7F, 0x90, 1}, false},  // a raw record cut short
    };
    for (const auto& [bytes, published] : broken)
        EXPECT_ANY_THROW(FileIO::LoadCampaignBytes(bytes, published, true)) << bytes.size();
    EXPECT_THROW(LevelFile::Decode("not compressed xml", "level"), LevelFileError);
    for (const Bytes& level : {Of("abc"), Of("not compressed xml"),
                               Bytes{0xEA, 0x00, 0x7F, 0x90, 1}, Bytes{0x4A, 0x0A, 0x7F, 0x90, 1}})
        EXPECT_ANY_THROW(FileIO::LoadLevelBytes(level)) << level.size();
    EXPECT_THROW(persistence::MapDataFromXml(Of("<MapData Width=\"99999\" Height=\"1\"/>")),
                 persistence::XmlRecordError);
    EXPECT_THROW(FileIO::LoadCampaignFromDisk("missing"), engine::FileError);
}

TEST_F(LevelFiles, SeedingNeedsTheResourcesAndCountsFilesAlreadyThere) {
    FileIO::EnsureSeededCampaigns();
    EXPECT_FALSE(std::filesystem::exists(Levels(".seeded")));  // tried again next time
    engine_.AddService(std::make_unique<engine::AssetSystem>(
        engine::AssetPaths{tmp.path() / "content", tmp.path() / "streaming"}));
    FileIO::EnsureSeededCampaigns();
    EXPECT_FALSE(std::filesystem::exists(Levels(".seeded")));  // nothing to copy
    for (const char* name : FileIO::SeedCampaignNames)
        Write(Levels(std::string(name) + ".qzc"), "x");
    FileIO::EnsureSeededCampaigns();
    EXPECT_EQ(Read(Levels(".seeded")), "seeded 28");
}

}  // namespace
