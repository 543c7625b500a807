#pragma once
// A block's id and the kind of block that replaces it when it collapses. The
// object registry knows it as Registry::ReplacementBlock.

#include "map/ground_type.hpp"
#include "net/ids.hpp"

struct ReplacementBlock {
    NID nid;
    GroundType type = GroundType::Empty;

    ReplacementBlock() = default;
    ReplacementBlock(NID nid_, GroundType type_) : nid(std::move(nid_)), type(type_) {}
    bool operator==(const ReplacementBlock&) const = default;
};
