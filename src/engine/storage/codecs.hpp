#pragma once
// The byte codecs of the game's files: LZF compression (liblzf's format), DES in
// CBC mode with PKCS#7 padding and the MD5 digest (nettle), and base64 text.
// Every decoder raises CodecError on input it cannot decode.

#include <cstdint>
#include <span>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

using Bytes = std::vector<std::uint8_t>;

class CodecError : public std::runtime_error {
  public:
    using std::runtime_error::runtime_error;
};

namespace codec {

// The largest output a decompression may make; a stream that would grow past it
// is refused as broken (a level of the largest size is far below it).
constexpr std::size_t kMaxDecompressedBytes = 256u * 1024u * 1024u;

Bytes LzfCompress(std::span<const std::uint8_t> data);
Bytes LzfDecompress(std::span<const std::uint8_t> data);

// Key and vector are eight bytes each. Encryption pads to the next multiple of
// eight above the length (an empty blob gives eight bytes); decryption checks and
// removes the padding, and fails on a wrong key or damaged data the way the
// padding check sees it.
Bytes DesCbcEncrypt(std::span<const std::uint8_t> data, std::span<const std::uint8_t, 8> key,
                    std::span<const std::uint8_t, 8> iv);
Bytes DesCbcDecrypt(std::span<const std::uint8_t> data, std::span<const std::uint8_t, 8> key,
                    std::span<const std::uint8_t, 8> iv);

// The 32 lower-case hexadecimal characters of the MD5 digest.
std::string Md5Hex(std::span<const std::uint8_t> data);

// Standard base64 with padding.
std::string Base64Encode(std::span<const std::uint8_t> data);
Bytes Base64Decode(std::string_view text);

inline std::span<const std::uint8_t> AsBytes(std::string_view s) {
    return {reinterpret_cast<const std::uint8_t*>(s.data()), s.size()};
}

}  // namespace codec
}  // namespace engine
