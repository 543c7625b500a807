// The editor's level files as it writes them (the raw binary record after its
// magic, or LZF-compressed XML) and campaign files in every stored form: the raw
// record and the campaign header form (the header's XML, then the body:
// compressed for an editable campaign, also enciphered under its digest for a
// published one), plus base64 text, listings and the seeding of the built-in
// campaigns. A single level by name (LoadLevelFromDisk) is the ".qzc" file read
// as a level, either form.

#include <algorithm>
#include <cstring>
#include <sstream>

#include "core/framework_errors.hpp"
#include "engine/engine.hpp"
#include "engine/resources/asset.hpp"
#include "engine/resources/asset_system.hpp"
#include "engine/storage/safe_file.hpp"
#include "map/campaign.hpp"
#include "map/level_file.hpp"
#include "map/level_record_error.hpp"
#include "map/map_data.hpp"
#include "map/record_io.hpp"
#include "persistence/file_io.hpp"
#include "persistence/level_xml.hpp"
#include "persistence/xml_record.hpp"

namespace fs = std::filesystem;
using engine::Bytes;

namespace {

// Puts the first four bytes together with the lowest byte first: 01 02 00 00 gives 0x0201, which
// is 513. Input under four bytes throws here, so code that runs after this check, such as
// RawCampaign, may skip four bytes without testing the size again.
std::uint32_t Magic(std::span<const std::uint8_t> b) {
    if (b.size() < 4) throw engine::CodecError("the data is too short to be a level or campaign");
    return static_cast<std::uint32_t>(b[0]) | static_cast<std::uint32_t>(b[1]) << 8 |
           static_cast<std::uint32_t>(b[2]) << 16 | static_cast<std::uint32_t>(b[3]) << 24;
}

// The common exit for both directions: the loaders call it on the magic of that form, the
// serializers when asked for a record that is not raw.
[[noreturn]] void ObjectGraphForm() {
    throw engine::CodecError("the data is in the object-graph form, which this game does not read");
}

// Writes the magic through the same writer as the body, so it lands in front of the record, where
// LoadCampaignBytes tests it and RawCampaign steps over it.
Bytes WithMagic(std::uint32_t magic, const std::function<void(LevelRecordWriter&)>& body) {
    std::ostringstream out;
    LevelRecordWriter w(out);
    w.WriteUInt32(magic);
    body(w);
    const std::string s = out.str();
    return Bytes(s.begin(), s.end());
}

// The text the digest adds after the body: author, name, level count, description.
std::string DigestText(const CampaignHeader& h) {
    // The parts are joined without separators and a missing one counts as empty: author "Ann",
    // name "Hill", length 3 and no description give "AnnHill3". Since the length is part of the
    // text, it must be final before a digest is formed.
    return h.author.value_or("") + h.name.value_or("") + std::to_string(h.length) +
           h.description.value_or("");
}

// The end of the header's XML: just after its closing tag (and any blank
// after it). Found by the header's own length, never by a byte of the body.
std::size_t HeaderEnd(std::span<const std::uint8_t> buffer) {
    static const std::string close = "</CampaignHeader>";
    auto it = std::search(buffer.begin(), buffer.end(), close.begin(), close.end());
    if (it == buffer.end())
        throw engine::CodecError("the campaign file has no complete campaign header");
    // The closing tag is 17 characters long, so a tag found at offset 200 gives 217, the first
    // offset that no longer belongs to the header.
    std::size_t end = static_cast<std::size_t>(it - buffer.begin()) + close.size();
    while (end < buffer.size() && (buffer[end] == ' ' || buffer[end] == '\n' ||
                                   buffer[end] == '\r' || buffer[end] == '\t'))
        ++end;
    return end;
}

// Strips trailing newlines and spaces so that the separator or body SerializeCampaign appends
// follows the closing tag directly.
Bytes TrimmedXml(Bytes xml) {
    while (!xml.empty() && (xml.back() == '\n' || xml.back() == ' ')) xml.pop_back();
    return xml;
}

// False both when no engine runs and when the running one has no asset system; callers test it
// before they load a built-in asset.
bool HasResourceManager() {
    engine::Engine* e = engine::Engine::CurrentOrNull();
    return e != nullptr && e->FindService<engine::AssetSystem>() != nullptr;
}

// Tries the binary root first and the XML folder second, so a name present in both comes from the
// binary root. Unlike ResourceBytes, which returns nothing for a missing asset, this throws.
Bytes BuiltIn(const std::string& name) {
    std::optional<Bytes> bytes = FileIO::ResourceBytes(FileIO::ResourcesBinRoot + name);
    if (!bytes) bytes = FileIO::ResourceBytes(FileIO::XMLFolder + name);
    if (!bytes) throw engine::FileError("there is no built-in level or campaign \"" + name + "\"");
    return std::move(*bytes);
}

// Expects a buffer whose magic was already checked, and starts reading at byte 4, just after it.
std::unique_ptr<Campaign> RawCampaign(std::span<const std::uint8_t> buffer) {
    std::istringstream in(std::string(buffer.begin() + 4, buffer.end()));
    LevelRecordReader r(in);
    auto campaign = std::make_unique<Campaign>();
    try {
        campaign->Deserialize(r);
    } catch (const Corvane::EndOfStreamError&) {
        // A truncated stream is reported as a level record error, so callers need not know the
        // reader's own end-of-stream type; other errors pass through unchanged.
        throw LevelRecordError("the campaign record ends early");
    }
    return campaign;
}

}  // namespace

// Returns nothing, rather than throwing, when there is no asset system or no such asset; BuiltIn
// relies on this to try its second root.
std::optional<Bytes> FileIO::ResourceBytes(const std::string& key) {
    if (!HasResourceManager()) return std::nullopt;
    std::string path = key;
    // A key that starts with one of the roots has the root's last character replaced by a slash:
    // with a root "abc_", the key "abc_x" would become the path "abc/x". Other keys are used as
    // they stand.
    for (const char* root : {ResourcesBinRoot, ChunksBinRoot}) {
        const std::string r = root;
        if (key.rfind(r, 0) == 0) path = r.substr(0, r.size() - 1) + "/" + key.substr(r.size());
    }
    auto asset = engine::Resources::Load<engine::TextAsset>(path);
    if (!asset) return std::nullopt;
    return asset->bytes();
}

void FileIO::SaveToQZL(const MapData& mapData, const std::string& fileName, bool compress,
                       bool binary) {
    Bytes bytes;
    // The binary form ignores the compress flag. Both forms are stored under the same extension,
    // so the handler is told which one it gets through the last argument.
    if (binary) {
        bytes = SerializeMapBinary(mapData, true);
    } else {
        bytes = persistence::MapDataToXml(mapData);
        if (compress) bytes = engine::codec::LzfCompress(bytes);
    }
    IOHandler().SaveLevel(bytes, fileName, ".bytes", binary);
}

Bytes FileIO::SerializeMapBinary(const MapData& map, bool raw) {
    // The raw record is the one form written; asking for the other throws before anything is
    // encoded.
    if (!raw) ObjectGraphForm();
    const std::string s = LevelFile::Encode(map);
    return Bytes(s.begin(), s.end());
}

// Chooses the form by the magic alone. Data with neither known magic is taken to be LZF-compressed
// XML, so other input fails in the decompressor or the XML parser.
std::unique_ptr<MapData> FileIO::LoadLevelBytes(std::span<const std::uint8_t> buffer) {
    const std::uint32_t magic = Magic(buffer);
    if (magic == BinMapVersion) ObjectGraphForm();
    // The decoder gets the whole buffer, magic included, unlike RawCampaign, which cuts the magic
    // off first.
    if (magic == BinRawMapVersion)
        return LevelFile::Decode(std::string(buffer.begin(), buffer.end()), "level");
    return persistence::MapDataFromXml(engine::codec::LzfDecompress(buffer));
}

std::unique_ptr<MapData> FileIO::LoadLevelFromDisk(const std::string& fileName) {
    return LoadLevelBytes(IOHandler().LoadLevel(fileName, FileExtension, false));
}

std::string FileIO::ComputeMD5(const CampaignHeader& header, std::span<const std::uint8_t> blob) {
    // The buffer is the blob's length plus the text's, zero-filled; the blob
    // goes to its start and the text over it at the offset of the text's own
    // length, so the last bytes stay zero unless the text reaches them.
    const std::string t = DigestText(header);
    // The text is written from offset t.size() and needs as many bytes again, while the buffer has
    // blob.size() + t.size(). It fits just when the text is no longer than the blob: a 12-byte
    // text on a 10-byte blob would need 24 bytes of 22.
    if (t.size() > blob.size())
        throw engine::CodecError("the campaign's author, name, level count and description (" +
                                 std::to_string(t.size()) + " bytes) are longer than its body (" +
                                 std::to_string(blob.size()) + " bytes): no digest can be formed");
    Bytes buffer(blob.size() + t.size(), 0);
    std::copy(blob.begin(), blob.end(), buffer.begin());
    // With a 10-byte blob and a 4-byte text the buffer has 14 bytes: the text replaces bytes 4 to
    // 7 of the blob, and bytes 10 to 13 stay zero. Saving and loading both use this layout, so
    // changing it would make the digests of existing files differ.
    std::copy(t.begin(), t.end(), buffer.begin() + static_cast<std::ptrdiff_t>(t.size()));
    return engine::codec::Md5Hex(buffer);
}

// Changes the campaign it is given: a missing header is created, the length is refreshed, and with
// encrypt the digest is stored. The header's XML is made last because it must carry those values.
Bytes FileIO::SerializeCampaign(Campaign& campaign, bool encrypt, bool compress) {
    if (!campaign.header) campaign.header = std::make_shared<CampaignHeader>();
    CampaignHeader& header = *campaign.header;
    // Must come before ComputeMD5, which includes the level count in its text.
    header.length = campaign.Length();
    Bytes body = persistence::CampaignToXml(campaign);
    if (compress) body = engine::codec::LzfCompress(body);
    // The digest covers the body after compression and before enciphering, and is also passed to
    // EncryptBlob. LoadCampaignBytes undoes the steps in reverse: decipher, compare the digest,
    // decompress.
    if (encrypt) {
        header.md5 = ComputeMD5(header, body);
        body = EncryptBlob(body, *header.md5);
    }
    Bytes out = TrimmedXml(persistence::CampaignHeaderToXml(header));
    // Only the compressed, unenciphered form goes without a separator. LoadCampaignBytes tests the
    // same condition, so the two must change together.
    if (encrypt || !compress) out.push_back(campaignFileSeparator);
    out.insert(out.end(), body.begin(), body.end());
    return out;
}

Bytes FileIO::SerializeCampaignBinary(const Campaign& campaign, bool raw) {
    if (!raw) ObjectGraphForm();
    return WithMagic(BinRawCampaignVersion, [&](LevelRecordWriter& w) { campaign.Serialize(w); });
}

// Both flags are ignored: an editable campaign is stored compressed and unenciphered, the form
// LoadCampaignFromDisk asks for.
void FileIO::SaveCampaign(Campaign& camp, const std::string& fileName, bool, bool) {
    IOHandler().SaveCampaign(SerializeCampaign(camp, false, true), fileName, FileExtension, false);
}

// Ignores both flags too and writes the enciphered, compressed form. The game mode picks the
// extension; a campaign without a header counts as GameMode::Campaign and gets ".qzg".
void FileIO::SaveQZGCampaign(Campaign& camp, const std::string& fileName, bool, bool) {
    const GameMode mode = camp.header ? camp.header->gameMode : GameMode::Campaign;
    const char* extension =
        mode == GameMode::DeathMatch || mode == GameMode::Race ? ".qzd" : ".qzg";
    IOHandler().SaveCampaign(SerializeCampaign(camp, true, true), fileName, extension, false);
}

// The magic is looked at before the flags, so a raw record loads whatever encrypted and compressed
// say. The flags describe the header form alone and must match those the file was written with.
std::unique_ptr<Campaign> FileIO::LoadCampaignBytes(std::span<const std::uint8_t> buffer,
                                                    bool encrypted, bool compressed) {
    const std::uint32_t magic = Magic(buffer);
    if (magic == BinCampaignVersion) ObjectGraphForm();
    if (magic == BinRawCampaignVersion) return RawCampaign(buffer);
    std::size_t s = HeaderEnd(buffer);
    std::shared_ptr<CampaignHeader> header = persistence::CampaignHeaderFromXml(buffer.first(s));
    if (encrypted || !compressed) {
        if (s >= buffer.size() || buffer[s] != campaignFileSeparator)
            throw engine::CodecError("the campaign file has no separator after its header");
        ++s;
    }
    Bytes body(buffer.begin() + static_cast<std::ptrdiff_t>(s), buffer.end());
    if (encrypted) {
        if (!header->md5) throw engine::CodecError("the published campaign has no digest");
        body = DecryptBlob(body, *header->md5);
        // Needs the deciphered but still compressed body, as when the digest was made. A mismatch
        // does not stop the load; it leaves isPublished false for the caller to see.
        header->isPublished = ComputeMD5(*header, body) == *header->md5;
    }
    if (compressed) body = engine::codec::LzfDecompress(body);
    std::unique_ptr<Campaign> campaign = persistence::CampaignFromXml(body);
    // The body's XML carries no header, so the one parsed from the front of the file, with its
    // isPublished result, is attached here.
    campaign->header = std::move(header);
    return campaign;
}

std::unique_ptr<Campaign> FileIO::LoadCampaignFromDisk(const std::string& fileName) {
    return LoadCampaignBytes(IOHandler().LoadCampaign(fileName, FileExtension, false), false, true);
}

// Despite the name, a ".bytes" file without the raw magic is still read, as a compressed campaign
// behind a header.
std::unique_ptr<Campaign> FileIO::LoadBinaryCampaignFromDisk(const std::string& fileName) {
    return LoadCampaignBytes(IOHandler().LoadCampaign(fileName, ".bytes", true), false, true);
}

// The caller passes the suffix because SaveQZGCampaign stores published campaigns under either
// ".qzg" or ".qzd".
std::unique_ptr<Campaign> FileIO::LoadPublishedCampaignFromDisk(const std::string& fileName,
                                                                const std::string& suffix) {
    return LoadCampaignBytes(IOHandler().LoadCampaign(fileName, suffix, false), true, true);
}

// Without an asset system the result is null, but a name that is not built in throws, so callers
// have two outcomes to handle.
std::unique_ptr<Campaign> FileIO::LoadCampaignFromResources(const std::string& fileName) {
    if (!HasResourceManager()) return nullptr;
    std::unique_ptr<Campaign> campaign = LoadCampaignBytes(BuiltIn(fileName), false, true);
    // Replaces whatever header the load produced with a default one, so a built-in campaign shows
    // no author, digest or game mode from its file.
    campaign->header = std::make_shared<CampaignHeader>();
    return campaign;
}

// Encodes the stored file as it is, header and enciphered body together; LoadCampaignFromBase64
// takes the same text back.
std::string FileIO::GetBase64PublishedCampaign(const std::string& fileName) {
    return engine::codec::Base64Encode(IOHandler().LoadCampaign(fileName, ".qzg", false));
}

std::unique_ptr<Campaign> FileIO::LoadCampaignFromBase64(const std::string& data) {
    return LoadCampaignBytes(engine::codec::Base64Decode(data), true, true);
}

std::vector<std::string> FileIO::FindCampaignFiles() {
    return IOHandler().GetAllCampaignFiles(FileExtension);
}

std::vector<std::string> FileIO::FindPublishedCampaignFiles() {
    return IOHandler().GetAllPublishedCampaignFiles();
}

std::vector<std::string> FileIO::FindPublishedDeathmatchCampaignFiles() {
    return IOHandler().GetAllPublishedDeathmatchCampaignFiles();
}

void FileIO::EnsureSeededCampaigns() {
    try {
        const fs::path levels = GetPlatformDataPath("Levels/");
        const fs::path marker = levels / ".seeded";
        // The marker ends the work early on later calls, so a seeded campaign the player deletes
        // is not copied again.
        if (fs::exists(marker)) return;
        fs::create_directories(levels);
        // Leaves without a marker, so a later call made when assets are available can still seed.
        if (!HasResourceManager()) return;
        int count = 0;
        for (const char* name : SeedCampaignNames) {
            try {
                const fs::path target = levels / (std::string(name) + FileExtension);
                // A file already there is kept as it is, which protects the player's changes, and
                // it counts as seeded.
                if (fs::exists(target)) {
                    ++count;
                    continue;
                }
                std::optional<Bytes> bytes = ResourceBytes(ResourcesBinRoot + std::string(name));
                if (bytes && !bytes->empty()) {
                    engine::WriteFileSafely(target, *bytes);
                    ++count;
                }
            } catch (const std::exception&) {
                // One name that cannot be copied is skipped.
            }
        }
        // One campaign in place is enough for the marker. With three names, one already there, one
        // copied and one without an asset, it reads "seeded 2", and the third is not tried again
        // while the marker exists.
        if (count >= 1) engine::WriteFileSafely(marker, "seeded " + std::to_string(count));
    } catch (const std::exception&) {
        // Seeding never stops the listing that asked for it.
    }
}
