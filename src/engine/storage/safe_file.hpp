#pragma once
// Writing files so that a crash or an error part-way leaves the previous file
// whole: the new content goes to a temporary file beside the target, is flushed
// to disk, and only then replaces the target in one rename.

#include <cstdint>
#include <filesystem>
#include <functional>
#include <optional>
#include <ostream>
#include <span>
#include <stdexcept>
#include <string>
#include <vector>

namespace engine {

class FileError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// Calls `write` with a stream on the temporary file; if it throws, the target is
// untouched, the temporary file removed and the error passed on. Raises FileError
// when the file cannot be written.
void WriteFileSafely(const std::filesystem::path& target, const std::function<void(std::ostream&)>& write);
void WriteFileSafely(const std::filesystem::path& target, std::span<const std::uint8_t> bytes);
void WriteFileSafely(const std::filesystem::path& target, const std::string& text);

// The whole file, or nothing when it does not exist. Raises FileError when it
// exists but cannot be read.
std::optional<std::vector<std::uint8_t>> ReadFileBytes(const std::filesystem::path& path);
std::optional<std::string> ReadFileText(const std::filesystem::path& path);

}  // namespace engine
