#pragma once
// The XML forms of the level and campaign records: "MapData" (the level's
// settings as elements named as the members, Width and Height as attributes, each
// terrain grid as one element per column holding its cells' kinds as numbers,
// each trigger and doodad as its binary record in base64), "Campaign" and
// "CampaignHeader". Readers raise persistence::XmlRecordError (or the level
// record's own errors) on anything that does not fit.

#include <memory>
#include <span>

#include "engine/storage/codecs.hpp"

class Campaign;
class CampaignHeader;
class MapData;

namespace persistence {

engine::Bytes MapDataToXml(const MapData& map);
std::unique_ptr<MapData> MapDataFromXml(std::span<const std::uint8_t> xml);
engine::Bytes CampaignToXml(const Campaign& campaign);
// The header stays the campaign's default; the caller sets the one it read.
std::unique_ptr<Campaign> CampaignFromXml(std::span<const std::uint8_t> xml);
engine::Bytes CampaignHeaderToXml(const CampaignHeader& header);
std::unique_ptr<CampaignHeader> CampaignHeaderFromXml(std::span<const std::uint8_t> xml);

}  // namespace persistence
