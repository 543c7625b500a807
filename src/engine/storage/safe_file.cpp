/*
 * Replaces files in one step and reads them whole. Each write goes through the stream version of
 * WriteFileSafely, which fills a temporary file, syncs it, renames it over the target and then
 * syncs the folder. The byte and text versions only supply the function that fills the stream, and
 * ReadFileText converts what ReadFileBytes returns.
 */
#include "engine/storage/safe_file.hpp"

#include <fcntl.h>
#include <unistd.h>

#include <atomic>
#include <cstdio>
#include <fstream>
#include <sstream>

namespace engine {

namespace fs = std::filesystem;

namespace {

// Syncing is best effort: a path that cannot be opened is skipped without an error.
void SyncPath(const fs::path& p, bool directory) {
    int fd = ::open(p.c_str(), directory ? O_RDONLY | O_DIRECTORY : O_RDONLY);
    if (fd < 0) return;
    ::fsync(fd);
    ::close(fd);
}

fs::path TempBeside(const fs::path& target) {
    static std::atomic<unsigned> counter{0};
    // The same folder means the same file system, which a rename needs. Process id and counter
    // keep concurrent writes apart: "a/p.json" may give "a/.p.json.tmp-12-0".
    return target.parent_path() / ("." + target.filename().string() + ".tmp-" +
                                   std::to_string(::getpid()) + "-" + std::to_string(counter++));
}

}  // namespace

void WriteFileSafely(const fs::path& target, const std::function<void(std::ostream&)>& write) {
    std::error_code ec;
    if (!target.parent_path().empty()) fs::create_directories(target.parent_path(), ec);
    fs::path temp = TempBeside(target);
    try {
        {
            std::ofstream out(temp, std::ios::binary | std::ios::trunc);
            if (!out)
                throw FileError("Cannot write \"" + target.string() +
                                "\": the folder is not writable.");
            write(out);
            // Pushes out buffered bytes so that a full disk shows in the check below, before the
            // target is replaced.
            out.flush();
            if (!out)
                throw FileError("Writing \"" + target.string() +
                                "\" failed part-way (is the disk full?).");
        }
        // The content must reach the disk before the rename, or a crash could leave the target's
        // name on incomplete data.
        SyncPath(temp, false);
        fs::rename(temp, target, ec);
        if (ec) throw FileError("Cannot replace \"" + target.string() + "\": " + ec.message());
        SyncPath(target.parent_path().empty() ? fs::path(".") : target.parent_path(), true);
    } catch (...) {
        // The error code form keeps a failed removal from hiding the exception being passed on.
        fs::remove(temp, ec);
        throw;
    }
}

void WriteFileSafely(const fs::path& target, std::span<const std::uint8_t> bytes) {
    WriteFileSafely(target, [&](std::ostream& out) {
        out.write(reinterpret_cast<const char*>(bytes.data()),
                  static_cast<std::streamsize>(bytes.size()));
    });
}

void WriteFileSafely(const fs::path& target, const std::string& text) {
    WriteFileSafely(target, [&](std::ostream& out) { out << text; });
}

std::optional<std::vector<std::uint8_t>> ReadFileBytes(const fs::path& path) {
    std::error_code ec;
    if (!fs::exists(path, ec)) return std::nullopt;
    std::ifstream in(path, std::ios::binary);
    if (!in) throw FileError("Cannot read \"" + path.string() + "\".");
    // Read in large pieces; the size on disk, when it is known, is the room
    // the bytes will take (a file that grows meanwhile is still read whole).
    std::vector<std::uint8_t> data;
    if (const auto size = fs::file_size(path, ec); !ec)
        data.reserve(static_cast<std::size_t>(size));
    char piece[16384];
    // The last, short read sets the fail state but still delivers bytes, hence the gcount test:
    // 40000 bytes arrive as 16384, 16384 and 7232.
    while (in.read(piece, sizeof piece) || in.gcount() > 0)
        data.insert(data.end(), piece, piece + in.gcount());
    if (in.bad()) throw FileError("Reading \"" + path.string() + "\" failed.");
    return data;
}

std::optional<std::string> ReadFileText(const fs::path& path) {
    auto bytes = ReadFileBytes(path);
    if (!bytes) return std::nullopt;
    return std::string(bytes->begin(), bytes->end());
}

}  // namespace engine
