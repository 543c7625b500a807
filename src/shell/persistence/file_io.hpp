#pragma once
// Every file the game keeps between runs is reached through FileIO: the options
// and progress in "Saves/", levels and campaigns in "Levels/", save-slot
// thumbnails in "Saves/Slot Thumbnails". Both folders lie in the data folder the
// app sets at start-up in its engine (--data-dir, KAVOX_DATA_DIR, else the
// desktop's data folder); until it is set no file is touched (IsPreloadDone is
// false).
//
// Every write replaces its file in one rename, so a crash at any byte leaves the
// old file whole. A name handed to the level and campaign operations (from a
// menu, a file or a peer) must be a bare file name: one that would reach outside
// "Levels/" is refused.

#include <array>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <span>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/storage/codecs.hpp"

namespace engine {
class Texture2D;
}
class Campaign;
class CampaignHeader;
class MapData;
class PlayerOptions;
class PlayerProgress;

namespace Utility::IO {

using Bytes = engine::Bytes;
// Called with the full path, the file's bytes and whether they are damaged.
using TextureLoaded = std::function<void(const std::string&, const Bytes&, bool)>;

class IFileIOHandler {
  public:
    virtual ~IFileIOHandler() = default;
    virtual bool BinaryOptions() const = 0;
    virtual bool BinaryProgress() const = 0;
    virtual bool IsPreloadDone() const = 0;
    virtual std::filesystem::path OptionsFileName() const = 0;
    virtual std::filesystem::path ProgressFileName() const = 0;
    virtual void Update() = 0;
    virtual void SaveOptions(std::span<const std::uint8_t> optionsBuffer) = 0;
    virtual void SaveLevel(std::span<const std::uint8_t> mapBuffer, const std::string& fileName,
                           const std::string& extension, bool binary) = 0;
    virtual void SaveCampaign(std::span<const std::uint8_t> campaignBuffer,
                              const std::string& fileName, const std::string& extension,
                              bool binary) = 0;
    virtual void SaveProgress(std::span<const std::uint8_t> progressBuffer) = 0;
    virtual void SaveTexture(const engine::Texture2D& tex, const std::string& path,
                             const std::string& filename) = 0;
    virtual Bytes LoadOptions() = 0;
    virtual Bytes LoadLevel(const std::string& fileName, const std::string& extension,
                            bool binary) = 0;
    virtual Bytes LoadCampaign(const std::string& fileName, const std::string& extension,
                               bool binary) = 0;
    virtual Bytes LoadProgress() = 0;
    virtual void LoadTexture(const std::string& path, const std::string& filename,
                             const TextureLoaded& onLoadDone) = 0;
    virtual std::vector<std::string> GetAllCampaignFiles(const std::string& extension) = 0;
    virtual std::vector<std::string> GetAllPublishedCampaignFiles() = 0;
    virtual std::vector<std::string> GetAllPublishedDeathmatchCampaignFiles() = 0;
};

// The handler of this platform: plain files in the data folder. Loads of a
// missing file raise engine::FileError; a listing of a missing folder creates it.
class FileSystemIO : public IFileIOHandler {
  public:
    static constexpr const char* SaveFolder = "Saves/";
    static constexpr const char* SaveExt = ".sav";

    bool BinaryOptions() const override { return false; }
    bool BinaryProgress() const override { return false; }
    bool IsPreloadDone() const override;
    std::filesystem::path OptionsFileName() const override;
    std::filesystem::path ProgressFileName() const override;
    void Update() override {}
    void SaveOptions(std::span<const std::uint8_t> optionsBuffer) override;
    void SaveLevel(std::span<const std::uint8_t> mapBuffer, const std::string& fileName,
                   const std::string& extension, bool binary) override;
    void SaveCampaign(std::span<const std::uint8_t> campaignBuffer, const std::string& fileName,
                      const std::string& extension, bool binary) override;
    void SaveProgress(std::span<const std::uint8_t> progressBuffer) override;
    void SaveTexture(const engine::Texture2D& tex, const std::string& path,
                     const std::string& filename) override;
    Bytes LoadOptions() override;
    Bytes LoadLevel(const std::string& fileName, const std::string& extension,
                    bool binary) override;
    Bytes LoadCampaign(const std::string& fileName, const std::string& extension,
                       bool binary) override;
    Bytes LoadProgress() override;
    void LoadTexture(const std::string& path, const std::string& filename,
                     const TextureLoaded& onLoadDone) override;
    std::vector<std::string> GetAllCampaignFiles(const std::string& extension) override;
    std::vector<std::string> GetAllPublishedCampaignFiles() override;
    std::vector<std::string> GetAllPublishedDeathmatchCampaignFiles() override;

  private:
    void CheckSavesFolder();
    void CheckLevelsFolder(bool binary);
    static Bytes LoadFile(const std::filesystem::path& fileName);
    std::vector<std::string> GetFilesWithExtension(const std::string& extension);
    // "Levels/" + the name, with the extension added unless the name already
    // ends with it (in any letter case).
    std::filesystem::path LevelTarget(const std::string& fileName, const std::string& extension);
};

}  // namespace Utility::IO

// The saving spinner shows from construction; it starts to fade when the
// write it covers is done (or has failed).
class SavingSpinnerShown {
  public:
    SavingSpinnerShown();
    ~SavingSpinnerShown();
    SavingSpinnerShown(const SavingSpinnerShown&) = delete;
    SavingSpinnerShown& operator=(const SavingSpinnerShown&) = delete;
};

class FileIO {
  public:
    using Bytes = engine::Bytes;

    static constexpr std::uint8_t campaignFileSeparator = 31;
    static constexpr std::uint32_t BinMapVersion = 0x907F00EAu;
    static constexpr std::uint32_t BinCampaignVersion = 0x907F00EAu;
    static constexpr std::uint32_t BinRawMapVersion = 0x907F0A4Au;
    static constexpr std::uint32_t BinRawCampaignVersion = 0x907F0A4Au;
    static constexpr std::uint32_t BinProgressVersion = 0x907F00EBu;
    static constexpr const char* FileExtension = ".qzc";
    static constexpr const char* XMLFolder = "XML/";
    static constexpr const char* ResourcesBinRoot = "levels:";
    static constexpr const char* ChunksBinRoot = "chunks:";
    static constexpr const char* ChunksBundleName = "chunks";
    static constexpr const char* ChunksManifestName = "manifest";
    // The built-in campaigns copied into "Levels/" the first time they are listed.
    static const std::array<const char*, 28> SeedCampaignNames;

    // The data folder every path lies in; none until the app sets it (and in
    // tests that keep the game off the disk). The folder, the handler and the
    // save key are the running engine's own: each engine starts from those set
    // while no engine ran, and what is set while it runs stays its own.
    static void SetDataRoot(std::optional<std::filesystem::path> root);
    static const std::optional<std::filesystem::path>& DataRoot();

    // A relative path inside the data folder; an empty or absolute path as it is.
    static std::filesystem::path GetPlatformDataPath(const std::string& path);
    static std::filesystem::path GetLevelsPath(bool binary);

    static Utility::IO::IFileIOHandler& IOHandler();
    // Replaces the handler (tests hand in one that fails or counts).
    static void SetIOHandler(std::unique_ptr<Utility::IO::IFileIOHandler> handler);
    static bool IsPreloadDone();
    static void Update();

    static void SaveTexture(const engine::Texture2D& tex, const std::string& path,
                            const std::string& filename);
    static void LoadTexture(const std::string& path, const std::string& filename,
                            const Utility::IO::TextureLoaded& onLoadDone);
    static Bytes GetFileAsByteArray(const std::string& fileName, std::size_t& size,
                                    const std::string& suffix);

    // The blob cipher of the progress file and of published campaigns: DES in CBC
    // mode keyed by the first eight characters of the key text, with a fixed
    // vector. A key text shorter than eight characters raises engine::CodecError.
    static Bytes EncryptBlob(std::span<const std::uint8_t> blob, const std::string& key);
    static Bytes DecryptBlob(std::span<const std::uint8_t> blob, const std::string& key);

    // Moves a file the game cannot read out of the way, to the first free name
    // of "<file>.bad", "<file>.bad1", ...; answers the new name, or none when
    // the file could not be moved.
    static std::optional<std::filesystem::path> KeepAside(const std::filesystem::path& file);
    // After a failed load of `file` (the options or the progress): moves it
    // aside when it exists and says so on the error output. False when it
    // exists and could not be moved (the caller must then not write over it).
    static bool SetAsideUnreadable(const std::filesystem::path& file, const char* what,
                                   const std::exception& error);

    // Options and progress (player_options_file.cpp, player_progress_file.cpp).
    // Each write shows the saving spinner, which fades out a moment after.
    static void SaveOptions(const PlayerOptions& options);
    static std::unique_ptr<PlayerOptions> LoadOptions();
    static void SaveProgress();
    static std::unique_ptr<PlayerProgress> LoadProgress();
    static std::string GetEncryptionKey();
    // The save-key text: obfuscation of the progress file, not protection. Its
    // default is the text every existing progress file was written with.
    static void SetSaveKey(std::string key);
    static constexpr const char* kDefaultSaveKey = "tesmarquing";

    // Levels and campaigns (level_files.cpp). Every decoder raises an error
    // naming what is wrong: engine::CodecError, persistence::XmlRecordError,
    // LevelRecordError or engine::FileError.
    static void SaveToQZL(const MapData& mapData, const std::string& fileName, bool compress,
                          bool binary);
    static Bytes SerializeMapBinary(const MapData& map, bool raw);
    // A single level's bytes: the raw record after its magic, else the whole
    // buffer as LZF-compressed XML.
    static std::unique_ptr<MapData> LoadLevelBytes(std::span<const std::uint8_t> buffer);
    // "Levels/<name>.qzc" read as a single level: the level selection tries a
    // name as a campaign first and then as a level, both from the ".qzc" file.
    // The editor's own "<name>.bytes" is not looked at.
    static std::unique_ptr<MapData> LoadLevelFromDisk(const std::string& fileName);
    static Bytes SerializeCampaign(Campaign& campaign, bool encrypt, bool compress);
    static Bytes SerializeCampaignBinary(const Campaign& campaign, bool raw);
    static void SaveCampaign(Campaign& camp, const std::string& fileName, bool binary = false,
                             bool raw = false);
    // Publishes: ".qzd" for the versus modes that race or fight, else ".qzg".
    static void SaveQZGCampaign(Campaign& camp, const std::string& fileName, bool binary = false,
                                bool raw = false);
    static std::unique_ptr<Campaign> LoadCampaignBytes(std::span<const std::uint8_t> buffer,
                                                       bool encrypted, bool compressed);
    static std::unique_ptr<Campaign> LoadCampaignFromDisk(const std::string& fileName);
    static std::unique_ptr<Campaign> LoadBinaryCampaignFromDisk(const std::string& fileName);
    static std::unique_ptr<Campaign> LoadPublishedCampaignFromDisk(const std::string& fileName,
                                                                   const std::string& suffix);
    static std::unique_ptr<Campaign> LoadCampaignFromResources(const std::string& fileName);
    static std::string GetBase64PublishedCampaign(const std::string& fileName);
    static std::unique_ptr<Campaign> LoadCampaignFromBase64(const std::string& data);
    // The digest of a published campaign: MD5 of the body, with the header's
    // author, name, level count and description laid over it at the offset of
    // that text's length, in a zero-filled buffer as long as both. Raises
    // engine::CodecError when the text is longer than the body.
    static std::string ComputeMD5(const CampaignHeader& header,
                                  std::span<const std::uint8_t> campaignBlob);
    static std::vector<std::string> FindCampaignFiles();
    static std::vector<std::string> FindPublishedCampaignFiles();
    static std::vector<std::string> FindPublishedDeathmatchCampaignFiles();
    // Copies the built-in campaigns into "Levels/" once; never fails.
    static void EnsureSeededCampaigns();
    // A built-in resource's bytes by key ("levels:" + name, "XML/" + name); none
    // when there is no such resource or no resource manager.
    static std::optional<Bytes> ResourceBytes(const std::string& key);
};

// A file name from a menu, a file or a peer, refused when it is not a bare name
// inside its folder (a separator, "..", an absolute path, a NUL).
bool IsBareFileName(const std::string& name);
