/*
 * Reads and writes the bundle file: magic, version, entry count, bundle name, one index record per
 * asset, then the assets' bytes back to back. Numbers are stored lowest byte first and names as a
 * two-byte length followed by the characters. ReadBundleIndex checks and returns the index alone;
 * its offsets count from the start of the file, so the caller must keep the same bytes to use
 * them. WriteBundle has to produce exactly the layout that the reader expects.
 */
#include "engine/resources/bundle_format.hpp"

#include <cstring>
#include <set>

namespace engine {

namespace {

// A cursor over the data that raises instead of reading past the end. It refers to the data and
// the label without copying them, so both must outlive it.
class Reader {
  public:
    Reader(std::span<const std::uint8_t> d, const std::string& label) : d_(d), label_(label) {}
    [[noreturn]] void Fail(const std::string& why) const {
        throw AssetError("Asset bundle " + label_ + " is damaged: " + why);
    }
    std::uint64_t Uint(int bytes, const char* what) {
        // at_ never passes the end, so this subtraction cannot wrap below zero.
        if (d_.size() - at_ < static_cast<std::size_t>(bytes))
            Fail(std::string("truncated in ") + what);
        std::uint64_t v = 0;
        // The bytes 2C 01 give 0x2C + (0x01 << 8) = 300. Each byte is widened to 64 bits first, as
        // shifting an int by 32 or more is undefined.
        for (int i = 0; i < bytes; ++i) v |= static_cast<std::uint64_t>(d_[at_ + i]) << (8 * i);
        at_ += static_cast<std::size_t>(bytes);
        return v;
    }
    std::string Text(const char* what) {
        auto n = static_cast<std::size_t>(Uint(2, what));
        if (d_.size() - at_ < n) Fail(std::string("truncated in ") + what);
        std::string s(reinterpret_cast<const char*>(d_.data() + at_), n);
        at_ += n;
        return s;
    }
    std::size_t at() const { return at_; }

  private:
    std::span<const std::uint8_t> d_;
    const std::string& label_;
    std::size_t at_ = 0;
};

// Writes the low `bytes` bytes and drops anything above them, so callers must make sure that the
// value fits.
void Put(std::vector<std::uint8_t>& out, std::uint64_t v, int bytes) {
    for (int i = 0; i < bytes; ++i) out.push_back(static_cast<std::uint8_t>(v >> (8 * i)));
}
void PutText(std::vector<std::uint8_t>& out, const std::string& s) {
    // The length field has two bytes; without this check a name of 65536 characters would be
    // written with length 0.
    if (s.size() > 0xFFFF)
        throw AssetError("name too long for an asset bundle: " + s.substr(0, 40));
    Put(out, s.size(), 2);
    out.insert(out.end(), s.begin(), s.end());
}

}  // namespace

BundleIndex ReadBundleIndex(std::span<const std::uint8_t> data, const std::string& label) {
    Reader r(data, label);
    // The size is tested first so that memcmp has four bytes to read.
    if (data.size() < 4 || std::memcmp(data.data(), "KVXB", 4) != 0)
        throw AssetError("Asset bundle " + label + " is not an asset bundle (bad magic)");
    r.Uint(4, "the magic");
    std::uint64_t version = r.Uint(4, "the version");
    if (version != kBundleVersion)
        throw AssetError("Asset bundle " + label + " has version " + std::to_string(version) +
                         ", expected " + std::to_string(kBundleVersion));
    std::uint64_t count = r.Uint(4, "the entry count");
    // Every entry takes at least 21 bytes of index.
    if (count > data.size() / 21) r.Fail("the index claims " + std::to_string(count) + " entries");
    BundleIndex index;
    index.name = r.Text("the bundle name");
    std::set<std::string> seen;
    for (std::uint64_t i = 0; i < count; ++i) {
        BundleEntry e;
        e.name = r.Text("the index");
        auto type = r.Uint(1, "the index");
        e.offset = r.Uint(8, "the index");
        e.size = r.Uint(8, "the index");
        if (e.name.empty()) r.Fail("an entry has no name");
        // Tested before the cast, so that no value outside AssetType gets into the index. The
        // bounds are the enum's first and last values and must follow it.
        if (type < 1 || type > 6) r.Fail("entry " + e.name + " has an unknown type");
        e.type = static_cast<AssetType>(type);
        // A bundle looks assets up by name, so a second entry of the same name could not be
        // reached.
        if (!seen.insert(e.name).second) r.Fail("entry " + e.name + " appears twice");
        index.entries.push_back(std::move(e));
    }
    const std::uint64_t end = data.size();
    // A separate pass, because only now does r.at() mark the end of the index, before which no
    // asset's bytes may begin.
    for (auto& e : index.entries) {
        // Subtracting avoids an overflow that offset + size could have with a huge size. In a file
        // of 100 bytes, offset 90 with size 10 fits and size 11 does not; an empty entry may sit
        // at offset 100.
        if (e.offset < r.at() || e.offset > end || e.size > end - e.offset)
            r.Fail("entry " + e.name + " lies outside the file (offset " +
                   std::to_string(e.offset) + ", size " + std::to_string(e.size) + ", file size " +
                   std::to_string(end) + ")");
    }
    return index;
}

std::vector<std::uint8_t> WriteBundle(const std::string& bundleName,
                                      const std::vector<BundleInput>& assets) {
    std::set<std::string> seen;
    std::vector<std::uint8_t> out{'K', 'V', 'X', 'B'};
    Put(out, kBundleVersion, 4);
    Put(out, assets.size(), 4);
    PutText(out, bundleName);
    std::uint64_t headerSize = out.size();
    // The index stands before the bytes it points to, so its full size must be known before the
    // first offset is written.
    for (auto& a : assets) {
        if (a.name.empty()) throw AssetError("an asset of bundle " + bundleName + " has no name");
        if (!seen.insert(a.name).second)
            throw AssetError("bundle " + bundleName + " holds " + a.name + " twice");
        // Length, name, type, then offset and size; this must match what the next loop writes.
        // Bundle "b" with the single asset "hero" has 15 bytes up to the index and 23 in it, so
        // the first offset is 38.
        headerSize += 2 + a.name.size() + 1 + 16;
    }
    std::uint64_t offset = headerSize;
    for (auto& a : assets) {
        PutText(out, a.name);
        Put(out, static_cast<std::uint8_t>(a.type), 1);
        Put(out, offset, 8);
        Put(out, a.bytes.size(), 8);
        offset += a.bytes.size();
    }
    // Same order as the index loop, or the offsets would point at the wrong bytes.
    for (auto& a : assets) out.insert(out.end(), a.bytes.begin(), a.bytes.end());
    return out;
}

}  // namespace engine
