// Golden vectors of the byte codecs under the game's files. The DES and MD5
// vectors were made with other tools from the cipher's description (key
// "tesmarqu", the blob cipher's fixed vector 9a3fe6275c8e41d7).

#include <gtest/gtest.h>

#include "engine/storage/codecs.hpp"
#include "persistence/file_io.hpp"

namespace {

using engine::Bytes;
using namespace engine::codec;

std::string Hex(const Bytes& b) {
    static const char* d = "0123456789abcdef";
    std::string s;
    for (std::uint8_t v : b) {
        s += d[v >> 4];
        s += d[v & 15];
    }
    return s;
}

Bytes Of(std::string_view s) {
    return Bytes(s.begin(), s.end());
}

TEST(BlobCipher, MatchesTheGoldenVectorsAndRoundTrips) {
    EXPECT_EQ(Hex(FileIO::EncryptBlob({}, "tesmarquing")), "d705814a87371f28");
    EXPECT_EQ(Hex(FileIO::EncryptBlob(Of("hello"), "tesmarquing")), "37c9e3ed96267ecf");
    // Only the first eight characters of the key text count.
    EXPECT_EQ(FileIO::EncryptBlob(Of("hello"), "tesmarqu"),
              FileIO::EncryptBlob(Of("hello"), "tesmarquXYZ"));
    EXPECT_TRUE(FileIO::DecryptBlob(FileIO::EncryptBlob({}, "tesmarquing"), "tesmarquing").empty());
    const Bytes sixteen = Of("0123456789abcdef");
    const Bytes sealed = FileIO::EncryptBlob(sixteen, "tesmarquing");
    EXPECT_EQ(sealed.size(), 24u);  // a whole block of padding after a whole number of blocks
    EXPECT_EQ(FileIO::DecryptBlob(sealed, "tesmarquing"), sixteen);
}

TEST(BlobCipher, RefusesShortKeysWrongKeysAndDamage) {
    EXPECT_THROW(FileIO::EncryptBlob(Of("x"), "tesmarq"), engine::CodecError);
    EXPECT_THROW(FileIO::DecryptBlob(Bytes(8, 0), "tesmarq"), engine::CodecError);
    const Bytes sealed = FileIO::EncryptBlob(Of("the player's progress"), "tesmarquing");
    // Another key gives another last block: its padding fails the check.
    EXPECT_THROW(FileIO::DecryptBlob(sealed, "otherkey"), engine::CodecError);
    EXPECT_THROW(FileIO::DecryptBlob(Bytes(sealed.begin(), sealed.end() - 1), "tesmarquing"),
                 engine::CodecError);
    EXPECT_THROW(FileIO::DecryptBlob({}, "tesmarquing"), engine::CodecError);
}

TEST(Md5, GivesTheLowerCaseHexDigest) {
    EXPECT_EQ(Md5Hex(AsBytes("abc")), "900150983cd24fb0d6963f7d28e17f72");
    EXPECT_EQ(Md5Hex({}), "d41d8cd98f00b204e9800998ecf8427e");
}

TEST(Base64, EncodesWithPaddingAndRefusesBadText) {
    EXPECT_EQ(Base64Encode(AsBytes("hello world")), "aGVsbG8gd29ybGQ=");
    EXPECT_EQ(Base64Encode(AsBytes("ab")), "YWI=");
    EXPECT_EQ(Base64Decode("aGVsbG8gd29ybGQ="), Of("hello world"));
    EXPECT_EQ(Base64Decode("YWI="), Of("ab"));
    EXPECT_TRUE(Base64Decode("").empty());
    for (const char* bad : {"YWI", "Y=WI", "YW!=", "YQ==YQ=="})
        EXPECT_THROW(Base64Decode(bad), engine::CodecError) << bad;
}

TEST(Lzf, ReadsLiteralRunsAndBackReferencesAsTheFormatSays) {
    // A literal run of three bytes, then three bytes copied from three back.
    const Bytes stream = {0x02, 'a', 'b', 'c', 0x20, 0x02};
    EXPECT_EQ(LzfDecompress(stream), Of("abcabc"));
    // A stream that points before its start, or stops inside a run, is broken.
    EXPECT_THROW(LzfDecompress(Bytes{0x20, 0x05}), engine::CodecError);
    EXPECT_THROW(LzfDecompress(Bytes{0x05, 'a'}), engine::CodecError);
}

TEST(Lzf, OpensWithAFullLiteralRunAndRoundTrips) {
    const std::string text =
        "<?xml version=\"1.0\" encoding=\"utf-8\"?>\n<Campaign>"
        "<Campaign><Campaign><Campaign></Campaign>";
    const Bytes packed = LzfCompress(AsBytes(text));
    ASSERT_FALSE(packed.empty());
    EXPECT_EQ(packed[0], 31);  // 32 literal bytes: the declaration has no repeats
    EXPECT_LT(packed.size(), text.size());
    EXPECT_EQ(LzfDecompress(packed), Of(text));
}

}  // namespace
