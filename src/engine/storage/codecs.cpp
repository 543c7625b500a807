/*
 * Converts whole buffers in memory: LZF compression, DES in CBC mode, MD5 as hex text, and base64.
 * The functions keep no state between calls and return a new buffer or string. Input that a
 * decoder finds malformed raises CodecError and yields no partial result.
 */
#include "engine/storage/codecs.hpp"

#include <lzf.h>
#include <nettle/cbc.h>
#include <nettle/des.h>
#include <nettle/md5.h>

#include <cerrno>
#include <cstring>

namespace engine::codec {

Bytes LzfCompress(std::span<const std::uint8_t> data) {
    if (data.empty()) return {};
    // One control byte for every 32 literals is the worst the format can do.
    Bytes out(data.size() + data.size() / 32 + 16);
    // For 64 bytes of input the buffer holds 64 + 2 + 16 = 82. The library returns 0 when the
    // output does not fit.
    unsigned n = lzf_compress(data.data(), static_cast<unsigned>(data.size()), out.data(),
                              static_cast<unsigned>(out.size()));
    if (n == 0) throw CodecError("LZF compression failed");
    out.resize(n);
    return out;
}

// The stream does not tell its unpacked length, so the room is guessed and doubled until it fits:
// 100 bytes are tried with 464, then 928, and so on.
Bytes LzfDecompress(std::span<const std::uint8_t> data) {
    if (data.empty()) return {};
    std::size_t room = data.size() * 4 + 64;
    for (;;) {
        // Capping the room makes the last try land exactly on the limit, which the equality test
        // below relies on to end the loop.
        if (room > kMaxDecompressedBytes) room = kMaxDecompressedBytes;
        Bytes out(room);
        // A result of 0 covers both a short buffer and a bad stream; errno tells them apart, with
        // E2BIG meaning more room is needed.
        errno = 0;
        unsigned n = lzf_decompress(data.data(), static_cast<unsigned>(data.size()), out.data(),
                                    static_cast<unsigned>(out.size()));
        if (n != 0) {
            out.resize(n);
            return out;
        }
        if (errno != E2BIG) throw CodecError("the LZF stream is damaged");
        if (room == kMaxDecompressedBytes)
            throw CodecError("the LZF stream unpacks to more than the largest file allowed");
        room *= 2;
    }
}

namespace {

des_ctx MakeKey(std::span<const std::uint8_t, 8> key) {
    des_ctx ctx;
    // A weak key is still a key: the cipher is used for obfuscation, not secrecy.
    des_set_key(&ctx, key.data());
    return ctx;
}

}  // namespace

Bytes DesCbcEncrypt(std::span<const std::uint8_t> data, std::span<const std::uint8_t, 8> key,
                    std::span<const std::uint8_t, 8> iv) {
    des_ctx ctx = MakeKey(key);
    // The pad is 1 to 8 bytes, each holding the pad's length: 13 bytes gain three 3s, and 16 bytes
    // gain eight 8s. A full block is added even when the data fits, so decryption always has a pad
    // to remove.
    const std::size_t pad = DES_BLOCK_SIZE - data.size() % DES_BLOCK_SIZE;
    Bytes plain(data.begin(), data.end());
    plain.insert(plain.end(), pad, static_cast<std::uint8_t>(pad));
    Bytes out(plain.size());
    std::uint8_t vector[DES_BLOCK_SIZE];
    // cbc_encrypt overwrites the vector as it goes, so it works on a copy of the caller's iv.
    std::memcpy(vector, iv.data(), DES_BLOCK_SIZE);
    cbc_encrypt(&ctx, reinterpret_cast<nettle_cipher_func*>(des_encrypt), DES_BLOCK_SIZE, vector,
                plain.size(), out.data(), plain.data());
    return out;
}

Bytes DesCbcDecrypt(std::span<const std::uint8_t> data, std::span<const std::uint8_t, 8> key,
                    std::span<const std::uint8_t, 8> iv) {
    // Empty input is refused too, since encryption always yields at least one block.
    if (data.empty() || data.size() % DES_BLOCK_SIZE != 0)
        throw CodecError("the enciphered data is not a whole number of blocks");
    des_ctx ctx = MakeKey(key);
    Bytes out(data.size());
    std::uint8_t vector[DES_BLOCK_SIZE];
    std::memcpy(vector, iv.data(), DES_BLOCK_SIZE);
    cbc_decrypt(&ctx, reinterpret_cast<nettle_cipher_func*>(des_decrypt), DES_BLOCK_SIZE, vector,
                data.size(), out.data(), data.data());
    // The last byte gives the pad length. Its range is tested first, which keeps the loop inside
    // the buffer of at least 8 bytes, and then every pad byte must hold the same value.
    const std::uint8_t pad = out.back();
    bool ok = pad >= 1 && pad <= DES_BLOCK_SIZE;
    for (std::size_t i = 0; ok && i < pad; ++i) ok = out[out.size() - 1 - i] == pad;
    if (!ok) throw CodecError("the padding is invalid (a wrong key or damaged data)");
    out.resize(out.size() - pad);
    return out;
}

std::string Md5Hex(std::span<const std::uint8_t> data) {
    md5_ctx ctx;
    md5_init(&ctx);
    md5_update(&ctx, data.size(), data.data());
    std::uint8_t digest[MD5_DIGEST_SIZE];
    md5_digest(&ctx, MD5_DIGEST_SIZE, digest);
    static const char* hex = "0123456789abcdef";
    std::string text;
    // High half first, so 0x3f becomes "3f" and the whole digest 32 lowercase digits.
    for (std::uint8_t b : digest) {
        text += hex[b >> 4];
        text += hex[b & 15];
    }
    return text;
}

namespace {
const char* kAlphabet = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";

// Gives the 6-bit value of a base64 character, or -1 for one outside the alphabet, '=' included.
int Sextet(char c) {
    if (c >= 'A' && c <= 'Z') return c - 'A';
    if (c >= 'a' && c <= 'z') return c - 'a' + 26;
    if (c >= '0' && c <= '9') return c - '0' + 52;
    if (c == '+') return 62;
    if (c == '/') return 63;
    return -1;
}
}  // namespace

std::string Base64Encode(std::span<const std::uint8_t> data) {
    std::string out;
    // Four characters for each started group of three bytes: 4 bytes need (4 + 2) / 3 * 4 = 8.
    out.reserve((data.size() + 2) / 3 * 4);
    for (std::size_t i = 0; i < data.size(); i += 3) {
        // Up to three bytes are packed into 24 bits from the top, with missing ones left zero. The
        // bytes 4D 61 make 0x4D6100, which is written as "TWE=".
        std::uint32_t v = static_cast<std::uint32_t>(data[i]) << 16;
        const std::size_t n = std::min<std::size_t>(3, data.size() - i);
        if (n > 1) v |= static_cast<std::uint32_t>(data[i + 1]) << 8;
        if (n > 2) v |= data[i + 2];
        out += kAlphabet[(v >> 18) & 63];
        out += kAlphabet[(v >> 12) & 63];
        out += n > 1 ? kAlphabet[(v >> 6) & 63] : '=';
        out += n > 2 ? kAlphabet[v & 63] : '=';
    }
    return out;
}

Bytes Base64Decode(std::string_view text) {
    // Line breaks and spaces are not skipped, and unpadded text is refused. Empty text gives empty
    // bytes.
    if (text.size() % 4 != 0) throw CodecError("base64 text of a length not a multiple of four");
    Bytes out;
    out.reserve(text.size() / 4 * 3);
    for (std::size_t i = 0; i < text.size(); i += 4) {
        int s[4];
        int pads = 0;
        for (int k = 0; k < 4; ++k) {
            const char c = text[i + k];
            // '=' is accepted only as the third or fourth character of the last group. It counts
            // as zero bits, so the shifts below still line up.
            if (c == '=' && i + 4 == text.size() && k >= 2) {
                s[k] = 0;
                ++pads;
                continue;
            }
            // Once a pad is seen nothing but another pad may follow, so "ab=c" is refused.
            if (pads > 0 || (s[k] = Sextet(c)) < 0)
                throw CodecError("base64 text holds a character outside the alphabet");
        }
        const std::uint32_t v =
            static_cast<std::uint32_t>(s[0] << 18 | s[1] << 12 | s[2] << 6 | s[3]);
        out.push_back(static_cast<std::uint8_t>(v >> 16));
        // Each pad drops one byte from the end: "TWE=" gives back 4D 61, without the zero byte.
        if (pads < 2) out.push_back(static_cast<std::uint8_t>(v >> 8));
        if (pads < 1) out.push_back(static_cast<std::uint8_t>(v));
    }
    return out;
}

}  // namespace engine::codec
