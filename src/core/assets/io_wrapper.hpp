#pragma once
// File reads and writes for loaders that read bundle files into memory first.

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace Corvane::IO {

using Bytes = std::vector<std::uint8_t>;

class IIoWrapper {
  public:
    virtual ~IIoWrapper() = default;
    virtual bool WriteToFile(const std::string& path, const Bytes& buffer) = 0;
    virtual bool WriteToFile(const std::string& path, const Bytes& buffer, std::int32_t offset,
                             std::int32_t length) = 0;
    virtual void WriteToFileAsync(const std::string& path, const Bytes& buffer,
                                  std::function<void(bool)> onCompleted) = 0;
    virtual void WriteToFileAsync(const std::string& path, const Bytes& buffer, std::int32_t offset,
                                  std::int32_t length, std::function<void(bool)> onCompleted) = 0;
    // An empty buffer stands for none: it is replaced by one of the file's length.
    virtual bool ReadFromFile(const std::string& path, Bytes& buffer,
                              std::int64_t& numReadBytes) = 0;
    virtual bool ReadFromFile(const std::string& path, Bytes& buffer, std::int32_t offset,
                              std::int64_t& numReadBytes) = 0;
    virtual void ReadFromFileAsync(const std::string& path, Bytes buffer,
                                   std::function<void(Bytes&, std::int64_t)> onCompleted) = 0;
    virtual void ReadFromFileAsync(const std::string& path, Bytes buffer, std::int32_t offset,
                                   std::function<void(Bytes&, std::int64_t)> onCompleted) = 0;
};

// Over the standard file streams. Writes replace the file safely (a temporary
// file beside it, then a rename), so a failed write leaves the old file whole.
// File-system errors (a missing file among them) are raised to the caller as
// engine::FileError (writing), std::ios_base::failure (reading) or ArgumentError.
class TamsorIO final : public IIoWrapper {
  public:
    bool WriteToFile(const std::string& path, const Bytes& buffer) override;
    bool WriteToFile(const std::string& path, const Bytes& buffer, std::int32_t offset,
                     std::int32_t length) override;
    void WriteToFileAsync(const std::string& path, const Bytes& buffer,
                          std::function<void(bool)> onCompleted) override;
    void WriteToFileAsync(const std::string& path, const Bytes& buffer, std::int32_t offset,
                          std::int32_t length, std::function<void(bool)> onCompleted) override;
    bool ReadFromFile(const std::string& path, Bytes& buffer, std::int64_t& numReadBytes) override;
    bool ReadFromFile(const std::string& path, Bytes& buffer, std::int32_t offset,
                      std::int64_t& numReadBytes) override;
    void ReadFromFileAsync(const std::string& path, Bytes buffer,
                           std::function<void(Bytes&, std::int64_t)> onCompleted) override;
    void ReadFromFileAsync(const std::string& path, Bytes buffer, std::int32_t offset,
                           std::function<void(Bytes&, std::int64_t)> onCompleted) override;
};

}  // namespace Corvane::IO
