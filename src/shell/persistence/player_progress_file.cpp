// The progress file: the XML record of the progress, enciphered whole with the
// blob cipher under the save key.

#include "engine/storage/safe_file.hpp"
#include "persistence/file_io.hpp"
#include "persistence/platform/platform.hpp"
#include "persistence/player_progress.hpp"
#include "persistence/xml_record.hpp"
#include "persistence/xml_values.hpp"

// The XML forms of the records inside the progress (global, beside their types,
// so that the record writer and reader find them).

void WriteValue(pugi::xml_node n, const TerritoryProgress& v);
void ReadValue(const pugi::xml_node& n, TerritoryProgress& v);
// A new nested record type needs three things: this pair of declarations, a function listing its
// fields and a KAVOX_XML_RECORD line below.
void WriteValue(pugi::xml_node n, const WorldMapProgress& v);
void ReadValue(const pugi::xml_node& n, WorldMapProgress& v);
void WriteValue(pugi::xml_node n, const MookDeathCounter& v);
void ReadValue(const pugi::xml_node& n, MookDeathCounter& v);
void WriteValue(pugi::xml_node n, const HeroDeathCounter& v);
void ReadValue(const pugi::xml_node& n, HeroDeathCounter& v);
// Must be declared before ProgressWriter, whose Slots() calls it by its qualified name.
void WriteValue(pugi::xml_node n, const WorldMapProgressSaveSlot& v);
void ReadValue(const pugi::xml_node& n, WorldMapProgressSaveSlot& v);

namespace {

// Self is const when writing and mutable when reading, so a single list of fields serves both. The
// same pattern holds for the other field functions below.
template <class Self, class F>
void TerritoryFields(Self& t, F& f) {
    f.Field("name", t.name);
    f.Field("state", t.state);
    f.Field("terrorLevel", t.terrorLevel);
    f.Field("infestationLevel", t.infestationLevel);
    f.Field("populationLevel", t.populationLevel);
    f.Field("failCount", t.failCount);
    f.Field("startLevel", t.startLevel);
}

template <class Self, class F>
void WorldMapFields(Self& p, F& f) {
    // The first string names the list element, the second each entry in it. Both are part of the
    // file format and must stay as spelled for existing files to be read.
    f.List("territoryProgress", "TerritoryProgress", p.territoryProgress);
    f.Field("worldLiberty", p.worldLiberty);
    f.Field("worldTerror", p.worldTerror);
    f.Field("hardMode", p.hardMode);
    f.Field("ironVekMode", p.ironVekMode);
    f.Field("currentTerritoryName", p.currentTerritoryName);
    f.Field("lastSafeTerritory", p.lastSafeTerritory);
}

template <class Self, class F>
void MookDeathFields(Self& c, F& f) {
    f.Field("mookType", c.mookType);
    f.Field("deaths", c.deaths);
}

template <class Self, class F>
void HeroDeathFields(Self& c, F& f) {
    f.Field("heroType", c.heroType);
    f.Field("deaths", c.deaths);
}

// The first nine names also appear in ProgressFields(), where they hold the campaign from before
// save slots. ConvertOriginalSaveToSlot() copies those members into the slot's members of the same
// names; unlockedPickups exists only in a slot.
template <class Self, class F>
void SlotFields(Self& s, F& f) {
    f.Field("currentWorldMapProgress", s.currentWorldMapProgress);
    f.Field("previousWorldMapProgress", s.previousWorldMapProgress);
    f.Field("WorldMapTurnCount", s.WorldMapTurnCount);
    f.Field("worldMapIsHardcoreCampaign", s.worldMapIsHardcoreCampaign);
    f.Field("hardcoreLives", s.hardcoreLives);
    f.Field("worldMapIsInHardMode", s.worldMapIsInHardMode);
    f.List("hardcoreModeAvailableVeks", "HeroType", s.hardcoreModeAvailableVeks);
    f.List("hardcoreModeDeadVeks", "HeroType", s.hardcoreModeDeadVeks);
    f.List("mookDeathsCampaign", "MookDeathCounter", s.mookDeathsCampaign);
    f.List("heroDeathsCampaign", "HeroDeathCounter", s.heroDeathsCampaign);
    f.List("unlockedPickups", "PickupType", s.unlockedPickups);
}

// Needs a writer or reader with Slots() and with a Field() for the optional string list, so it
// works with ProgressWriter and ProgressReader rather than with the plain base classes.
template <class Self, class F>
void ProgressFields(Self& p, F& f) {
    // The hero data lives in its own struct in memory but is written flat, directly under the root
    // element.
    f.Field("freedVeks", p.heroes.freedVeks);
    f.List("unlockedHeroes", "HeroType", p.heroes.unlockedHeroes);
    f.List("yetToBePlayedUnlockedHeroes", "HeroType", p.heroes.yetToBePlayedUnlockedHeroes);
    f.List("hardcoreModeAvailableVeks", "HeroType", p.hardcoreModeAvailableVeks);
    f.List("hardcoreModeDeadVeks", "HeroType", p.hardcoreModeDeadVeks);
    f.Field("fininshedUserGeneratedLevels", p.fininshedUserGeneratedLevels);
    f.List("mookDeathsCampaign", "MookDeathCounter", p.mookDeathsCampaign);
    f.List("heroDeathsCampaign", "HeroDeathCounter", p.heroDeathsCampaign);
    f.List("CompletedArcadeMissions", "int", p.CompletedArcadeMissions);
    f.Field("truckBloodSplatter", p.truckBloodSplatter);
    f.Field("lastMissionThatBloodiedTheTruck", p.lastMissionThatBloodiedTheTruck);
    f.Field("arcadeIsInHardMode", p.arcadeIsInHardMode);
    f.Slots("saveSlots", p.saveSlots);
    // Decides on load whether the older world-map fields further down are moved into slot 0, so it
    // has to be stored together with them.
    f.Field("haveConvertedOriginalSaveToSlot", p.haveConvertedOriginalSaveToSlot);
    f.Field("finishedCampaign", p.finishedCampaign);
    f.Field("finishedCampaignHard", p.finishedCampaignHard);
    f.Field("finishedHardcore", p.finishedHardcore);
    f.Field("finishedHardcoreHard", p.finishedHardcoreHard);
    f.Field("maxLevelFinished", p.maxLevelFinished);
    f.Field("lastFinishedLevelOffline", p.lastFinishedLevelOffline);
    f.Field("lastOnlineLevelId", p.lastOnlineLevelId);
    f.Field("lastOnlineLevelProgress", p.lastOnlineLevelProgress);
    // Both maps are empty after the conversion, since their content then lives in slot 0. The
    // counters and flags that follow keep their values in the record even after being copied.
    f.Field("currentWorldMapProgress", p.currentWorldMapProgress);
    f.Field("previousWorldMapProgress", p.previousWorldMapProgress);
    f.Field("WorldMapTurnCount", p.WorldMapTurnCount);
    f.Field("worldMapIsHardcoreCampaign", p.worldMapIsHardcoreCampaign);
    f.Field("hardcoreLives", p.hardcoreLives);
    f.Field("worldMapIsInHardMode", p.worldMapIsInHardMode);
}

using Slots = std::array<std::optional<WorldMapProgressSaveSlot>, PlayerProgress::kSaveSlots>;

// The using line for Field is needed because declaring another Field() here would otherwise hide
// the base class's overloads from ProgressFields().
class ProgressWriter : public persistence::XmlRecordWriter {
  public:
    using XmlRecordWriter::Field;
    using XmlRecordWriter::XmlRecordWriter;
    void Field(const char* name, const std::optional<std::vector<std::string>>& v) {
        // An absent list writes no element, while an empty one still goes through List(). An
        // absent list is read back as empty, because the reader leaves the new record's initial
        // empty list in place.
        if (v) List(name, "string", *v);
    }
    // Five entries; an empty slot is an entry marked nil.
    void Slots(const char* name, const ::Slots& slots) {
        pugi::xml_node list = node().append_child(name);
        // Every slot gets an entry, so position keeps the slot number. With only slot 2 in use,
        // the file holds nil, nil, the save, nil, nil.
        for (const auto& s : slots) {
            pugi::xml_node e = list.append_child("WorldMapProgressSaveSlot");
            if (s)
                ::WriteValue(e, *s);
            else
                e.append_attribute("xsi:nil") = "true";
        }
    }
};

class ProgressReader : public persistence::XmlRecordReader {
  public:
    using XmlRecordReader::Field;
    using XmlRecordReader::XmlRecordReader;
    void Field(const char* name, std::optional<std::vector<std::string>>& v) {
        // Without the element the value stays untouched; with it, emplace() first drops anything
        // the list held, so entries are not added to old ones.
        if (!node().child(name)) return;
        v.emplace();
        List(name, "string", *v);
    }
    // Entries past the fifth are not read.
    void Slots(const char* name, ::Slots& slots) {
        pugi::xml_node list = node().child(name);
        // Without the list no slot is changed. With fewer than five entries, the slots after the
        // last one stay as they were, which is empty in a new record.
        if (!list) return;
        // The entry and the index advance together, so the entry's place in the file is its slot
        // number, nil entries included.
        std::size_t i = 0;
        for (pugi::xml_node e = list.child("WorldMapProgressSaveSlot"); e && i < slots.size();
             e = e.next_sibling("WorldMapProgressSaveSlot"), ++i)
            persistence::ReadValue(e, slots[i]);
    }
};

}  // namespace

// Defines the two functions declared at the top for one type, both running the same field
// function, so writing and reading cannot drift apart. It is used outside the unnamed namespace so
// that the definitions match those global declarations.
#define KAVOX_XML_RECORD(Type, FieldsFn)               \
    void WriteValue(pugi::xml_node n, const Type& v) { \
        persistence::XmlRecordWriter w(n);             \
        FieldsFn(v, w);                                \
    }                                                  \
    void ReadValue(const pugi::xml_node& n, Type& v) { \
        persistence::XmlRecordReader r(n);             \
        FieldsFn(v, r);                                \
    }

// The order of these lines is free, although WorldMapProgress contains TerritoryProgress and a
// slot contains the others, because the declarations above already make each function known.
KAVOX_XML_RECORD(TerritoryProgress, TerritoryFields)
KAVOX_XML_RECORD(WorldMapProgress, WorldMapFields)
KAVOX_XML_RECORD(MookDeathCounter, MookDeathFields)
KAVOX_XML_RECORD(HeroDeathCounter, HeroDeathFields)
KAVOX_XML_RECORD(WorldMapProgressSaveSlot, SlotFields)
#undef KAVOX_XML_RECORD

engine::Bytes PlayerProgress::ToXml() const {
    // Declared before the writer because the writer's node is only a handle into this document;
    // the text is made once all fields are in the tree.
    pugi::xml_document doc;
    ProgressWriter w(persistence::NewRecordDocument(doc, "PlayerProgress"));
    ProgressFields(*this, w);
    return persistence::SaveDocument(doc);
}

std::unique_ptr<PlayerProgress> PlayerProgress::FromXml(std::span<const std::uint8_t> bytes) {
    pugi::xml_document doc;
    ProgressReader r(persistence::ParseRecordDocument(doc, bytes, "PlayerProgress"));
    // Reading starts from a newly made record, so a member the reader leaves untouched keeps its
    // initial value. A file without saveSlots thus gives five empty slots.
    auto p = std::make_unique<PlayerProgress>();
    ProgressFields(*p, r);
    return p;
}

void FileIO::SaveProgress() {
    // Before the data folder is known (and in runs that never set one) the
    // progress lives in memory only: a file found beside the working folder
    // would carry one run's unlocks into the next.
    if (!IsPreloadDone() || !Utility::Platforms::Platform::Instance().GetPrimaryUser()) return;
    Utility::IO::IFileIOHandler& io = IOHandler();
    // Thrown before anything is written. When the call comes from PlayerProgress::Save(), that
    // method catches it and reports it on stderr.
    if (io.BinaryProgress())
        throw engine::FileError("this game keeps its progress in the enciphered XML form only");
    // Lives to the end of the function, so it spans building the XML, enciphering it and the
    // handler's write, and is destroyed even if one of them throws.
    const SavingSpinnerShown spinner;
    // The record becomes XML first and is then enciphered as one block. Save() has already checked
    // that a record exists, so Instance() does not start a load on that path.
    io.SaveProgress(EncryptBlob(PlayerProgress::Instance().ToXml(), GetEncryptionKey()));
}

// The kind of failure matters to InitializeProgress(): null leads to a fresh record with saving
// open, while an exception makes it set the file aside before it starts afresh.
std::unique_ptr<PlayerProgress> FileIO::LoadProgress() {
    if (!IsPreloadDone() || !Utility::Platforms::Platform::Instance().GetPrimaryUser())
        return nullptr;
    Utility::IO::IFileIOHandler& io = IOHandler();
    if (io.BinaryProgress())
        throw engine::FileError("this game keeps its progress in the enciphered XML form only");
    std::error_code ec;
    // Tested first so that a first run without a file counts as having no progress and not as an
    // unreadable file.
    if (!std::filesystem::exists(io.ProgressFileName(), ec)) return nullptr;
    // The reverse of SaveProgress(): decipher with the same key, then parse. An exception from
    // either step passes to the caller and no partly read record gets out.
    return PlayerProgress::FromXml(DecryptBlob(io.LoadProgress(), GetEncryptionKey()));
}
