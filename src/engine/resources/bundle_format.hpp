#pragma once
// The asset bundle file ("<name>.assetbundle"): a small indexed pack, all numbers
// little-endian.
//
//   "KVXB"                   magic
//   u32 version              1
//   u32 count                entries in the index
//   u16 n, n bytes           the bundle's own name (UTF-8)
//   count times:
//     u16 n, n bytes         asset name (unique within the bundle, case-sensitive)
//     u8  type               AssetType
//     u64 offset, u64 size   where the asset's bytes lie, from the start of the file
//   asset bytes
//
// Reading checks every length and range against the size of the data before it
// touches it, so a truncated or damaged file gives an AssetError, never a crash.

#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "engine/resources/asset.hpp"

namespace engine {

struct BundleEntry {
    std::string name;
    AssetType type = AssetType::Text;
    std::uint64_t offset = 0;
    std::uint64_t size = 0;
};

struct BundleIndex {
    std::string name;
    std::vector<BundleEntry> entries;  // in the order they were packed
};

struct BundleInput {
    std::string name;
    AssetType type;
    std::vector<std::uint8_t> bytes;
};

constexpr std::uint32_t kBundleVersion = 1;

// `label` names the data in error messages (a file path, or "memory").
BundleIndex ReadBundleIndex(std::span<const std::uint8_t> data, const std::string& label);
std::vector<std::uint8_t> WriteBundle(const std::string& bundleName,
                                      const std::vector<BundleInput>& assets);

}  // namespace engine
