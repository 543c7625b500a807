// The stored forms of the player options: the XML record of "Options.xml" and
// the binary form of a file layer that keeps its options in binary.

#include <sstream>

#include "map/record_io.hpp"
#include "persistence/file_io.hpp"
#include "persistence/platform/platform.hpp"
#include "persistence/player_options.hpp"
#include "persistence/xml_record.hpp"

namespace {

using K = engine::KeyCode;
using Controls = std::vector<K> PlayerKeys::*;

// The ten controls of a keyboard player in file order.
constexpr std::array<std::pair<const char*, Controls>, 10> kControls = {{
    {"Fire", &PlayerKeys::Fire},
    {"Special", &PlayerKeys::Special},
    {"Jump", &PlayerKeys::Jump},
    {"Up", &PlayerKeys::Up},
    {"Down", &PlayerKeys::Down},
    {"Left", &PlayerKeys::Left},
    {"Right", &PlayerKeys::Right},
    {"HighFive", &PlayerKeys::HighFive},
    {"Gesture", &PlayerKeys::Gesture},
    {"Sprint", &PlayerKeys::Sprint},
}};

// A control stores one key: its first. Read back, a key that is the control's
// default first key brings the default's other keys with it; any other key is
// the control's only key; "None" leaves the control unbound.
K StoredKey(const std::vector<K>& keys) {
    return keys.empty() ? K::None : keys.front();
}

// None is tested before the defaults, so an unbound control comes back empty whatever its defaults
// are. With defaults {A, B}, a stored A gives {A, B} and a stored B gives {B}; with no defaults, a
// stored A gives {A}.
std::vector<K> KeysFromStored(K key, const std::vector<K>& defaults) {
    if (key == K::None) return {};
    if (!defaults.empty() && defaults.front() == key) return defaults;
    return {key};
}

// Fields() calls Key() with the same three arguments on the writer and the reader, so the writer
// accepts the defaults and ignores them.
class OptionsXmlWriter : public persistence::XmlRecordWriter {
  public:
    using XmlRecordWriter::XmlRecordWriter;
    void Key(const char* name, const std::vector<K>& keys, const std::vector<K>&) {
        Field(name, std::string(engine::KeyCodeName(StoredKey(keys))));
    }
};

class OptionsXmlReader : public persistence::XmlRecordReader {
  public:
    using XmlRecordReader::XmlRecordReader;
    void Key(const char* name, std::vector<K>& keys, const std::vector<K>& defaults) {
        pugi::xml_node n = node().child(name);
        // A missing element leaves the keys as they were, which in FromXml() are those of a newly
        // made PlayerOptions.
        if (!n) return;
        std::optional<K> key = engine::KeyCodeFromName(n.text().get());
        // A name that is present but unknown ends the whole load with an exception; it does not
        // just drop the one binding.
        if (!key)
            throw persistence::XmlRecordError(std::string("<") + name + "> names no key: \"" +
                                              n.text().get() + "\"");
        keys = KeysFromStored(*key, defaults);
    }
};

}  // namespace

// One list serves both directions: ToXml() passes a const object and the writer, FromXml() a
// mutable object and the reader. The strings are element names in stored files, so changing one
// cuts the member off from files already written, while the C++ member can be renamed freely.
template <class Self, class F>
void PlayerOptions::Fields(Self& o, F& f) {
    f.Field("playerName", o.playerName);
    f.Field("LastCustomLevel", o.LastCustomLevel);
    f.Field("musicVolume", o.musicVolume);
    f.Field("masterVolume", o.masterVolume);
    f.Field("resolutionW", o.resolutionW);
    f.Field("resolutionH", o.resolutionH);
    f.Field("fullscreen", o.fullscreen);
    f.Field("SaveGifEnabled", o.SaveGifEnabled);
    f.Field("GermanKeyboardLayout", o.GermanKeyboardLayout);
    f.Field("hardMode", o.hardMode);
    f.Field("suppressAnnouncer", o.suppressAnnouncer);
    f.Field("disableDaisywheel", o.disableDaisywheel);
    f.Field("playOnlineWithFnet", o.playOnlineWithFnet);
    f.Field("hasDefaultedMasterVolume", o.hasDefaultedMasterVolume);
    f.Field("cameraShakeAmount", o.cameraShakeAmount);
    f.Field("gamePadMapping1", o.gamePadMapping1);
    f.Field("gamePadMapping2", o.gamePadMapping2);
    f.Field("gamePadMapping3", o.gamePadMapping3);
    f.Field("gamePadMapping4", o.gamePadMapping4);
    f.Field("cameraPostFXLevel", o.cameraPostFXLevel);
    f.Field("vSync", o.vSync);
    f.Field("lastRatedCampaign", o.lastRatedCampaign);
    // Built on the first call of each instantiation and kept for later ones.
    static const std::array<PlayerKeys, 4> defaults = DefaultPlayerKeys();
    for (std::size_t slot = 0; slot < 4; ++slot)
        for (const auto& [control, member] : kControls) {
            // Players count from 1 in the file: slot 0 with Jump gives keyPlayer1Jump. The string
            // is a named local so that the pointer from c_str() holds through the Key() call.
            const std::string name = "keyPlayer" + std::to_string(slot + 1) + control;
            f.Key(name.c_str(), o.keys[slot].*member, defaults[slot].*member);
        }
    f.Field("controllerRumble", o.controllerRumble);
    f.Field("alwaysShowBubbles", o.alwaysShowBubbles);
    f.Field("overrideLanguage", o.overrideLanguage);
}

engine::Bytes PlayerOptions::ToXml() const {
    pugi::xml_document doc;
    // The writer works on a node inside doc, so doc must outlive it and is saved only once the
    // fields are in.
    OptionsXmlWriter w(persistence::NewRecordDocument(doc, "PlayerOptions"));
    Fields(*this, w);
    return persistence::SaveDocument(doc);
}

std::unique_ptr<PlayerOptions> PlayerOptions::FromXml(std::span<const std::uint8_t> bytes) {
    pugi::xml_document doc;
    OptionsXmlReader r(persistence::ParseRecordDocument(doc, bytes, "PlayerOptions"));
    auto o = std::make_unique<PlayerOptions>();
    Fields(*o, r);
    return o;
}

// No names or version are written here: position alone tells what a value is. Deserialize() must
// read the same types in the same order, and a new value belongs at the end, behind its own
// Remaining() check, or older files would be misread.
void PlayerOptions::Serialize(LevelRecordWriter& w) const {
    w.WriteNullableString(playerName);
    w.WriteNullableString(LastCustomLevel);
    w.WriteSingle(musicVolume);
    w.WriteSingle(masterVolume);
    // Height goes before width here, the reverse of the XML list.
    w.WriteInt32(resolutionH);
    w.WriteInt32(resolutionW);
    for (bool b : {fullscreen, SaveGifEnabled, GermanKeyboardLayout, suppressAnnouncer,
                   disableDaisywheel, playOnlineWithFnet, hasDefaultedMasterVolume})
        w.WriteBoolean(b);
    w.WriteSingle(cameraShakeAmount);
    w.WriteBoolean(vSync);
    w.WriteNullableString(lastRatedCampaign);
    w.WriteBoolean(alwaysShowBubbles);
    w.WriteInt32(cameraPostFXLevel);
    w.WriteBoolean(controllerRumble);
    w.WriteBoolean(hardMode);
    for (const std::string* m :
         {&gamePadMapping1, &gamePadMapping2, &gamePadMapping3, &gamePadMapping4})
        w.WriteNullableString(*m);
    // The first nine entries of kControls, Fire to Gesture, for one player after the other: 4 x 9
    // = 36 numbers. Reordering that table would change what stored binary files mean.
    for (const PlayerKeys& k : keys)
        for (std::size_t c = 0; c < 9; ++c)
            w.WriteInt32(static_cast<std::int32_t>(StoredKey(k.*kControls[c].second)));
    // Sprint, the tenth control, follows as a group of four numbers, so the layout of files that
    // end before it still holds.
    for (const PlayerKeys& k : keys) w.WriteInt32(static_cast<std::int32_t>(StoredKey(k.Sprint)));
    w.WriteNullableString(overrideLanguage);
}

void PlayerOptions::Deserialize(LevelRecordReader& r) {
    static const std::array<PlayerKeys, 4> defaults = DefaultPlayerKeys();
    // Each call reads one number, so the order of the calls below is the file order.
    auto key = [&](std::size_t slot, Controls member) {
        const std::int32_t code = r.ReadInt32();
        // Checked before the cast to the enum: 0 to kKeyCodeCount - 1 pass, -1 and kKeyCodeCount
        // itself throw.
        if (code < 0 || code >= engine::kKeyCodeCount)
            throw persistence::XmlRecordError("a stored key code " + std::to_string(code) +
                                              " names no key");
        keys[slot].*member = KeysFromStored(static_cast<K>(code), defaults[slot].*member);
    };
    // For plain string members a stored null becomes an empty string; LastCustomLevel and
    // lastRatedCampaign take the nullable result as it is.
    auto text = [&](std::string& into) { into = r.ReadNullableString().value_or(""); };
    text(playerName);
    LastCustomLevel = r.ReadNullableString();
    musicVolume = r.ReadSingle();
    masterVolume = r.ReadSingle();
    resolutionH = r.ReadInt32();
    resolutionW = r.ReadInt32();
    for (bool* b : {&fullscreen, &SaveGifEnabled, &GermanKeyboardLayout, &suppressAnnouncer,
                    &disableDaisywheel, &playOnlineWithFnet, &hasDefaultedMasterVolume})
        *b = r.ReadBoolean();
    cameraShakeAmount = r.ReadSingle();
    vSync = r.ReadBoolean();
    lastRatedCampaign = r.ReadNullableString();
    alwaysShowBubbles = r.ReadBoolean();
    // Older files end after any of the later groups.
    if (r.Remaining() == 0) return;
    cameraPostFXLevel = r.ReadInt32();
    controllerRumble = r.ReadBoolean();
    hardMode = r.ReadBoolean();
    // Members of a group that the file lacks keep the values they had before the call. The pad
    // mappings and the 36 key numbers form one group, so a file has both or neither.
    if (r.Remaining() == 0) return;
    for (std::string* m : {&gamePadMapping1, &gamePadMapping2, &gamePadMapping3, &gamePadMapping4})
        text(*m);
    for (std::size_t slot = 0; slot < 4; ++slot)
        for (std::size_t c = 0; c < 9; ++c) key(slot, kControls[c].second);
    if (r.Remaining() == 0) return;
    for (std::size_t slot = 0; slot < 4; ++slot) key(slot, &PlayerKeys::Sprint);
    if (r.Remaining() == 0) return;
    text(overrideLanguage);
}

void FileIO::SaveOptions(const PlayerOptions& options) {
    if (!Utility::Platforms::Platform::Instance().GetPrimaryUser()) return;
    Utility::IO::IFileIOHandler& io = IOHandler();
    const SavingSpinnerShown spinner;
    if (io.BinaryOptions()) {
        std::ostringstream out;
        LevelRecordWriter w(out);
        options.Serialize(w);
        // Held in a local so that the characters live until the handler call has returned.
        const std::string s = out.str();
        io.SaveOptions(engine::codec::AsBytes(s));
    } else {
        io.SaveOptions(options.ToXml());
    }
}

std::unique_ptr<PlayerOptions> FileIO::LoadOptions() {
    // Null means that there is no primary user; a bad key name or key code in the file comes out
    // as an exception instead.
    if (!Utility::Platforms::Platform::Instance().GetPrimaryUser()) return nullptr;
    Utility::IO::IFileIOHandler& io = IOHandler();
    const Bytes bytes = io.LoadOptions();
    if (!io.BinaryOptions()) return PlayerOptions::FromXml(bytes);
    std::istringstream in(std::string(bytes.begin(), bytes.end()));
    LevelRecordReader r(in);
    // Handed out only after Deserialize() has finished; if that throws, the half-filled object is
    // destroyed with the pointer.
    auto o = std::make_unique<PlayerOptions>();
    o->Deserialize(r);
    return o;
}
