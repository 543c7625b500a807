/*
 * Moves byte buffers to and from files, blocking the caller in the plain and the Async methods
 * alike. The short overloads start at offset zero, and the Async ones run the plain method and
 * then call back before they return. Failures leave as exceptions, so no callback follows them.
 */
#include "core/assets/io_wrapper.hpp"

#include <algorithm>
#include <filesystem>
#include <fstream>

#include "core/framework_errors.hpp"
#include "engine/storage/safe_file.hpp"

namespace Corvane::IO {

bool TamsorIO::WriteToFile(const std::string& path, const Bytes& buffer) {
    return WriteToFile(path, buffer, 0, static_cast<std::int32_t>(buffer.size()));
}

bool TamsorIO::WriteToFile(const std::string& path, const Bytes& buffer, std::int32_t offset,
                           std::int32_t length) {
    // The sum is taken in size_t, since two large 32-bit values could overflow. With a 10-byte
    // buffer, offset 4 and length 6 pass, as 10 is not above 10, while length 7 throws.
    if (offset < 0 || length < 0 ||
        static_cast<std::size_t>(offset) + static_cast<std::size_t>(length) > buffer.size())
        throw ArgumentError("Offset and length were out of bounds for the array.", "length");
    // A crash or a full disk part-way leaves the earlier file whole.
    engine::WriteFileSafely(
        path, std::span<const std::uint8_t>(buffer).subspan(static_cast<std::size_t>(offset),
                                                            static_cast<std::size_t>(length)));
    return true;
}

void TamsorIO::WriteToFileAsync(const std::string& path, const Bytes& buffer,
                                std::function<void(bool)> onCompleted) {
    WriteToFileAsync(path, buffer, 0, static_cast<std::int32_t>(buffer.size()),
                     std::move(onCompleted));
}

void TamsorIO::WriteToFileAsync(const std::string& path, const Bytes& buffer, std::int32_t offset,
                                std::int32_t length, std::function<void(bool)> onCompleted) {
    WriteToFile(path, buffer, offset, length);
    if (onCompleted) onCompleted(true);
}

bool TamsorIO::ReadFromFile(const std::string& path, Bytes& buffer, std::int64_t& numReadBytes) {
    return ReadFromFile(path, buffer, 0, numReadBytes);
}

// The offset is a position in the buffer, not in the file, which is read from its start.
bool TamsorIO::ReadFromFile(const std::string& path, Bytes& buffer, std::int32_t offset,
                            std::int64_t& numReadBytes) {
    const auto length = static_cast<std::int64_t>(std::filesystem::file_size(path));
    if (buffer.empty()) buffer.assign(static_cast<std::size_t>(length), 0);
    if (offset < 0 || static_cast<std::size_t>(offset) > buffer.size())
        throw ArgumentError("Offset was out of bounds for the array.", "offset");
    std::ifstream in;
    // Set before the open, so that a failed open throws just as a failed or short read does.
    in.exceptions(std::ios::failbit | std::ios::badbit);
    in.open(path, std::ios::binary);
    // The smaller of the room left and the file: a 100-byte buffer with offset 30 takes all of a
    // 50-byte file but only 70 bytes of a 200-byte one.
    numReadBytes =
        std::min<std::int64_t>(static_cast<std::int64_t>(buffer.size()) - offset, length);
    in.read(reinterpret_cast<char*>(buffer.data()) + offset, numReadBytes);
    return true;
}

void TamsorIO::ReadFromFileAsync(const std::string& path, Bytes buffer,
                                 std::function<void(Bytes&, std::int64_t)> onCompleted) {
    ReadFromFileAsync(path, std::move(buffer), 0, std::move(onCompleted));
}

void TamsorIO::ReadFromFileAsync(const std::string& path, Bytes buffer, std::int32_t offset,
                                 std::function<void(Bytes&, std::int64_t)> onCompleted) {
    std::int64_t read = 0;
    ReadFromFile(path, buffer, offset, read);
    // The callback may move the bytes out of the buffer, which is this call's own and ends with
    // it.
    if (onCompleted) onCompleted(buffer, read);
}

}  // namespace Corvane::IO
