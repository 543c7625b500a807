/*
 * Resolves the game's file names against one data folder and passes reads and writes to a
 * replaceable handler. FileIO's static calls reach that handler through IOHandler, which makes a
 * FileSystemIO when none is set; FileSystemIO in turn asks FileIO for the folder on each call, so
 * a new data root takes effect at once. Level and texture names must pass IsBareFileName before a
 * path is built from them. Saves end in engine::WriteFileSafely, loads in LoadFile, which throws
 * when there is no file.
 */
#include "persistence/file_io.hpp"

#include <algorithm>
#include <cctype>
#include <cstdio>

#include "core/singletons/engine_setting.hpp"
#include "engine/engine.hpp"
#include "engine/resources/texture.hpp"
#include "engine/storage/safe_file.hpp"
#include "hud/persistent_overlays.hpp"

namespace fs = std::filesystem;

namespace {

// The folder, the handler and the save key: the app sets its folder and key in
// its engine, and another engine in the same process (a peer, the next test's
// game) does not read or write there. Those set while no engine runs are the
// ones every engine starts from. (Kept in a function, so that they are made
// before their first use wherever it comes from.)
struct FileIOSettings {
    EngineSetting<std::optional<fs::path>> root;
    EngineSetting<std::shared_ptr<Utility::IO::IFileIOHandler>> handler;
    EngineSetting<std::string> saveKey{FileIO::kDefaultSaveKey};
};
FileIOSettings& Settings() {
    static FileIOSettings settings;
    return settings;
}

// The fixed initialisation vector of the blob cipher.
constexpr std::array<std::uint8_t, 8> kBlobIv = {0x9a, 0x3f, 0xe6, 0x27, 0x5c, 0x8e, 0x41, 0xd7};

// Only the first eight characters count, so two key texts that differ from the ninth on give the
// same cipher key. The length check must come first, since copy_n reads eight characters whatever
// the size.
std::array<std::uint8_t, 8> BlobKey(const std::string& key) {
    if (key.size() < 8)
        throw engine::CodecError("a cipher key text needs eight characters, \"" + key + "\" has " +
                                 std::to_string(key.size()));
    std::array<std::uint8_t, 8> bytes{};
    std::copy_n(key.begin(), 8, bytes.begin());
    return bytes;
}

bool EndsWithNoCase(const std::string& text, const std::string& end) {
    // The comparison below walks backwards over the whole of `end`, so a shorter `text` would be
    // read past its beginning. "City.QZC" ends with ".qzc" here.
    if (end.size() > text.size()) return false;
    return std::equal(end.rbegin(), end.rend(), text.rbegin(), [](char a, char b) {
        return std::tolower(static_cast<unsigned char>(a)) ==
               std::tolower(static_cast<unsigned char>(b));
    });
}

}  // namespace

bool IsBareFileName(const std::string& name) {
    if (name.empty() || name == "." || name == "..") return false;
    // The explicit length 4 puts the NUL into the search set; built from the literal alone, the
    // string would stop before it. The colon refuses names such as "C:x", while dots inside a
    // name, as in "a..b", are allowed.
    return name.find_first_of(std::string("/\\:\0", 4)) == std::string::npos;
}

// The size 28 is fixed here and in the header, so both change with the list: a name too many does
// not compile, and one too few leaves a null pointer at the end.
const std::array<const char*, 28> FileIO::SeedCampaignNames = {
    "Challenge_Alien",
    "Challenge_Ammo",
    "Challenge_Dash",
    "Challenge_Ostrelo",
    "Challenge_Mech1",
    "Challenge_Daskove",
    "DefaultVekdown",
    "MuscleTemple_1",
    "MuscleTemple_2",
    "MuscleTemple_3",
    "MuscleTemple_4",
    "VIETNAM",
    "WM_AlienMission1(mouse)",
    "WM_AlienMission2(mouse)",
    "WM_AlienMission3(mouse)",
    "WM_AlienMission4(mouse)",
    "WM_Bombardment(mouse)",
    "WM_Bombardment2(mouse)",
    "WM_City1(mouse)",
    "WM_City2(mouse)",
    "WM_Hell",
    "WM_Intro(mouse)",
    "WM_KazakhstanIndustrial(mouse)",
    "WM_KazakhstanRainy(mouse)",
    "WM_Mission1(mouse)",
    "WM_Mission2 (mouse)",
    "WM_Village1(mouse)",
    "WM_Whitehouse",
};

void FileIO::SetDataRoot(std::optional<fs::path> root) {
    Settings().root = std::move(root);
}

const std::optional<fs::path>& FileIO::DataRoot() {
    return Settings().root.Get();
}

// An empty path, an absolute path, and any path while no data folder is set come back unchanged.
// With the folder "/data", "Saves/" becomes "/data/Saves/".
fs::path FileIO::GetPlatformDataPath(const std::string& path) {
    const fs::path p(path);
    const std::optional<fs::path>& root = Settings().root.Get();
    if (path.empty() || p.is_absolute() || !root) return p;
    return *root / p;
}

fs::path FileIO::GetLevelsPath(bool) {
    return GetPlatformDataPath("Levels/");
}

// The default handler is made on demand, so passing null to SetIOHandler brings back plain files
// at the next call. Do not keep the reference across a SetIOHandler: the replaced handler may be
// gone.
Utility::IO::IFileIOHandler& FileIO::IOHandler() {
    auto& handler = Settings().handler;
    if (!handler.Get()) handler = std::make_shared<Utility::IO::FileSystemIO>();
    return *handler.Get();
}

void FileIO::SetIOHandler(std::unique_ptr<Utility::IO::IFileIOHandler> handler) {
    Settings().handler = std::shared_ptr<Utility::IO::IFileIOHandler>(std::move(handler));
}

bool FileIO::IsPreloadDone() {
    return IOHandler().IsPreloadDone();
}

void FileIO::Update() {
    IOHandler().Update();
}

void FileIO::SaveTexture(const engine::Texture2D& tex, const std::string& path,
                         const std::string& filename) {
    IOHandler().SaveTexture(tex, path, filename);
}

void FileIO::LoadTexture(const std::string& path, const std::string& filename,
                         const Utility::IO::TextureLoaded& onLoadDone) {
    IOHandler().LoadTexture(path, filename, onLoadDone);
}

// Goes through the handler's campaign load, so with FileSystemIO the name must be bare, the file
// is looked up in "Levels/", and a missing one throws before `size` is set.
FileIO::Bytes FileIO::GetFileAsByteArray(const std::string& fileName, std::size_t& size,
                                         const std::string& suffix) {
    Bytes bytes = IOHandler().LoadCampaign(fileName, suffix, false);
    size = bytes.size();
    return bytes;
}

FileIO::Bytes FileIO::EncryptBlob(std::span<const std::uint8_t> blob, const std::string& key) {
    return engine::codec::DesCbcEncrypt(blob, BlobKey(key), kBlobIv);
}

// Undoes EncryptBlob only with a key text that has the same first eight characters; the vector is
// the same for both.
FileIO::Bytes FileIO::DecryptBlob(std::span<const std::uint8_t> blob, const std::string& key) {
    return engine::codec::DesCbcDecrypt(blob, BlobKey(key), kBlobIv);
}

std::optional<fs::path> FileIO::KeepAside(const fs::path& file) {
    fs::path aside = file.string() + ".bad";
    std::error_code ec;
    // A free name is searched for because rename may replace an existing file, which would lose an
    // earlier copy. With "x.sav.bad" and "x.sav.bad1" present, the result is "x.sav.bad2".
    for (int n = 1; fs::exists(aside, ec); ++n) aside = file.string() + ".bad" + std::to_string(n);
    fs::rename(file, aside, ec);
    // Only the outcome of the rename counts here: it resets `ec` on success, so nothing from the
    // exists calls is left in it.
    if (ec) return std::nullopt;
    return aside;
}

bool FileIO::SetAsideUnreadable(const fs::path& file, const char* what,
                                const std::exception& error) {
    std::error_code ec;
    // With no file there is nothing to preserve, so the caller may write a new one.
    if (!fs::exists(file, ec)) return true;
    const std::optional<fs::path> aside = KeepAside(file);
    if (aside)
        std::fprintf(
            stderr,
            "%s: \"%s\" cannot be read (%s); it is kept as \"%s\" and a new one is started\n", what,
            file.string().c_str(), error.what(), aside->string().c_str());
    else
        std::fprintf(
            stderr,
            "%s: \"%s\" cannot be read (%s) nor moved aside; it is left as it is and not written\n",
            what, file.string().c_str(), error.what());
    return aside.has_value();
}

std::string FileIO::GetEncryptionKey() {
    return Settings().saveKey;
}

void FileIO::SetSaveKey(std::string key) {
    Settings().saveKey = std::move(key);
}

namespace Utility::IO {

// Nothing is loaded ahead on this platform; being ready means only that the data folder is known.
bool FileSystemIO::IsPreloadDone() const {
    return FileIO::DataRoot().has_value();
}

fs::path FileSystemIO::OptionsFileName() const {
    return FileIO::GetPlatformDataPath(SaveFolder) / "Options.xml";
}

fs::path FileSystemIO::ProgressFileName() const {
    return FileIO::GetPlatformDataPath(SaveFolder) / (std::string("progress") + SaveExt);
}

// Does nothing when the folder exists and throws std::filesystem::filesystem_error when it cannot
// be made.
void FileSystemIO::CheckSavesFolder() {
    fs::create_directories(FileIO::GetPlatformDataPath("Saves"));
}

void FileSystemIO::CheckLevelsFolder(bool binary) {
    fs::create_directories(FileIO::GetLevelsPath(binary));
}

Bytes FileSystemIO::LoadFile(const fs::path& fileName) {
    std::optional<Bytes> bytes = engine::ReadFileBytes(fileName);
    if (!bytes) throw engine::FileError("There is no file \"" + fileName.string() + "\".");
    // The move is needed to avoid a copy: `*bytes` refers into the optional, so returning it
    // plainly would copy the whole file.
    return std::move(*bytes);
}

// Used for saving only. With ".qzc", "City" becomes "Levels/City.qzc", while "City.QZC" keeps its
// own ending and does not get a second one.
fs::path FileSystemIO::LevelTarget(const std::string& fileName, const std::string& extension) {
    if (!IsBareFileName(fileName))
        throw engine::FileError("\"" + fileName +
                                "\" is not a file name inside the levels folder.");
    return FileIO::GetLevelsPath(false) /
           (EndsWithNoCase(fileName, extension) ? fileName : fileName + extension);
}

// Every save goes through the safe writer, which also makes a missing folder.
void FileSystemIO::SaveOptions(std::span<const std::uint8_t> bytes) {
    engine::WriteFileSafely(OptionsFileName(), bytes);
}

void FileSystemIO::SaveProgress(std::span<const std::uint8_t> bytes) {
    CheckSavesFolder();
    engine::WriteFileSafely(ProgressFileName(), bytes);
}

void FileSystemIO::SaveLevel(std::span<const std::uint8_t> bytes, const std::string& fileName,
                             const std::string& extension, bool binary) {
    // `binary` does not change the target, as GetLevelsPath ignores it; the bytes are written as
    // given. The folder is made before the name is checked, so it exists even after a refused
    // name.
    CheckLevelsFolder(binary);
    engine::WriteFileSafely(LevelTarget(fileName, extension), bytes);
}

void FileSystemIO::SaveCampaign(std::span<const std::uint8_t> bytes, const std::string& fileName,
                                const std::string& extension, bool binary) {
    CheckLevelsFolder(binary);
    engine::WriteFileSafely(LevelTarget(fileName, extension), bytes);
}

Bytes FileSystemIO::LoadOptions() {
    // Loading makes the folder too, so on a first run the folder appears and LoadFile then throws
    // for the missing file.
    CheckSavesFolder();
    return LoadFile(OptionsFileName());
}

Bytes FileSystemIO::LoadProgress() {
    CheckSavesFolder();
    return LoadFile(ProgressFileName());
}

Bytes FileSystemIO::LoadLevel(const std::string& fileName, const std::string& extension,
                              bool binary) {
    CheckLevelsFolder(binary);
    if (!IsBareFileName(fileName))
        throw engine::FileError("\"" + fileName +
                                "\" is not a file name inside the levels folder.");
    // The extension is appended whatever the name ends with, unlike in LevelTarget, so callers
    // pass the name without it.
    return LoadFile(FileIO::GetLevelsPath(binary) / (fileName + extension));
}

Bytes FileSystemIO::LoadCampaign(const std::string& fileName, const std::string& extension,
                                 bool binary) {
    return LoadLevel(fileName, extension, binary);
}

// `path` may name nested folders, which are made as needed; `filename` must be bare and bring its
// own extension, since none is added to it.
void FileSystemIO::SaveTexture(const engine::Texture2D& tex, const std::string& path,
                               const std::string& filename) {
    if (!IsBareFileName(filename))
        throw engine::FileError("\"" + filename + "\" is not a bare file name.");
    const fs::path folder = FileIO::GetPlatformDataPath(path);
    fs::create_directories(folder);
    engine::WriteFileSafely(folder / filename, tex.EncodePng());
}

// A missing file, a name that is not bare or an empty callback ends the call quietly: the callback
// is then not called, so a caller must not wait for it. Otherwise it runs before this returns,
// with the damaged flag false, as the bytes are not decoded here.
void FileSystemIO::LoadTexture(const std::string& path, const std::string& filename,
                               const TextureLoaded& onLoadDone) {
    if (!onLoadDone || !IsBareFileName(filename)) return;
    const fs::path full = FileIO::GetPlatformDataPath(path) / filename;
    std::error_code ec;
    if (!fs::is_regular_file(full, ec)) return;
    onLoadDone(full.string(), LoadFile(full), false);
}

// Lists names without their extension: "WM_Hell.qzg" gives "WM_Hell". The match respects letter
// case, so "City.QZG" is not listed for ".qzg", and a file called just ".qzg" is skipped because
// no name would remain. Subfolders are not entered.
std::vector<std::string> FileSystemIO::GetFilesWithExtension(const std::string& extension) {
    CheckLevelsFolder(false);
    std::vector<std::string> names;
    for (const fs::directory_entry& e : fs::directory_iterator(FileIO::GetLevelsPath(false))) {
        if (!e.is_regular_file()) continue;
        std::string name = e.path().filename().string();
        if (name.size() <= extension.size() ||
            name.compare(name.size() - extension.size(), extension.size(), extension) != 0)
            continue;
        names.push_back(name.substr(0, name.rfind('.')));
    }
    // The folder's own order differs between file systems; the menus list by name.
    std::sort(names.begin(), names.end());
    return names;
}

std::vector<std::string> FileSystemIO::GetAllCampaignFiles(const std::string& extension) {
    return GetFilesWithExtension(extension);
}

std::vector<std::string> FileSystemIO::GetAllPublishedCampaignFiles() {
    return GetFilesWithExtension(".qzg");
}

std::vector<std::string> FileSystemIO::GetAllPublishedDeathmatchCampaignFiles() {
    return GetFilesWithExtension(".qzd");
}

}  // namespace Utility::IO

// A write with no engine running (a tool's) has no screen to show it on.
SavingSpinnerShown::SavingSpinnerShown() {
    if (engine::Engine::CurrentOrNull()) Interface::PersistentOverlayUI::ShowSpinner();
}
// Runs during stack unwinding as well, so a write that throws still hides the spinner. The engine
// is looked up again, since it may have gone since construction.
SavingSpinnerShown::~SavingSpinnerShown() {
    if (engine::Engine::CurrentOrNull()) Interface::PersistentOverlayUI::HideSpinner();
}
