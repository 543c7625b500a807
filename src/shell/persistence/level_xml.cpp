/*
 * Turns levels, campaigns and campaign headers into XML documents and back. Each record's fields
 * are listed once in a template that takes either a writer or a reader, so both directions use the
 * same names. For a level, MapData::Fields drives the visitors of level_xml_fields.hpp, which call
 * back into this code for the terrain grids and for the element names of lists. Readers fill a new
 * object and return it only when the whole document was accepted, so a failure leaves no half-read
 * record with the caller.
 */
#include "persistence/level_xml.hpp"

#include <charconv>
#include <cstring>

#include "map/campaign.hpp"
#include "map/level_record_error.hpp"
#include "map/map_data.hpp"
#include "map/map_data_fields.hpp"
#include "map/stored_values.hpp"
#include "persistence/level_xml_fields.hpp"

namespace persistence {

namespace {

// Ties the name a field list uses to the list's element and to the element of each entry. The
// table is needed because a field name need not be a valid element name: "forced hero" contains a
// space.
struct ListNames {
    const char* field;
    const char* element;
    const char* entry;
};
constexpr ListNames kLists[] = {
    {"trigger", "TriggerList", "TriggerInfo"},
    {"doodad", "DoodadList", "DoodadInfo"},
    {"forced hero", "forcedVeks", "HeroType"},
};

// Compares the text, not the pointers. Null means the field has no special names, and the two
// public lookups then fall back to defaults.
const ListNames* FindList(const char* field) {
    for (const ListNames& l : kLists)
        if (std::strcmp(l.field, field) == 0) return &l;
    return nullptr;
}

using Jagged = std::vector<std::vector<TerrainType>>;

// Each column becomes one element of space-separated numbers: kinds 0, 3 and 3 give "0 3 3". The
// outer order is by column, which ReadGrid checks against the width.
void WriteGrid(pugi::xml_node node, const char* name, const Jagged& grid) {
    pugi::xml_node g = node.append_child(name);
    for (const auto& column : grid) {
        std::string cells;
        for (TerrainType t : column) {
            if (!cells.empty()) cells += ' ';
            cells += std::to_string(static_cast<int>(t));
        }
        g.append_child("ArrayOfTerrainType").text() = cells.c_str();
    }
}

// Accepts just the exact size: width columns of height cells each. Anything else throws, so the
// setters in ReadGrids receive a full rectangle.
Jagged ReadGrid(const pugi::xml_node& node, const char* name, int width, int height) {
    Jagged grid;
    pugi::xml_node g = node.child(name);
    for (pugi::xml_node c = g.child("ArrayOfTerrainType"); c;
         c = c.next_sibling("ArrayOfTerrainType")) {
        // Checked before the column is parsed, so a document with too many columns stops at the
        // first extra one.
        if (static_cast<int>(grid.size()) >= width)
            throw XmlRecordError(std::string("<") + name + "> holds more columns than the width " +
                                 std::to_string(width));
        std::vector<TerrainType> column;
        const char* p = c.text().get();
        const char* end = p + std::strlen(p);
        while (p < end) {
            if (*p == ' ') {
                ++p;
                continue;
            }
            int v = 0;
            // Parsing ends at the first character that is not a digit, and the next round starts
            // there: "12x" yields 12 and then fails on the x. Tabs and line breaks fail too, as
            // only spaces are skipped.
            auto [next, ec] = std::from_chars(p, end, v);
            // The range is tested before the cast, so 300 or -1 raises an error instead of
            // becoming another kind.
            if (ec != std::errc() || v < 0 || v > 255)
                throw XmlRecordError(std::string("<") + name +
                                     "> holds a cell that is not a terrain kind");
            column.push_back(static_cast<TerrainType>(v));
            p = next;
        }
        if (static_cast<int>(column.size()) != height)
            throw XmlRecordError(std::string("<") + name + "> has a column of " +
                                 std::to_string(column.size()) + " cells, not the height " +
                                 std::to_string(height));
        grid.push_back(std::move(column));
    }
    if (static_cast<int>(grid.size()) != width)
        throw XmlRecordError(std::string("<") + name + "> has " + std::to_string(grid.size()) +
                             " columns, not the width " + std::to_string(width));
    return grid;
}

// A missing attribute counts as 0, which ReadGrids takes as a level without ground. A negative
// value or one above the limit throws before the map is sized by it.
int SizeAttribute(const pugi::xml_node& node, const char* name, int largest) {
    const pugi::xml_attribute a = node.attribute(name);
    if (!a) return 0;
    const int v = a.as_int(-1);
    if (v < 0 || v > largest)
        throw XmlRecordError(std::string("the level's ") + name + " \"" + a.value() +
                             "\" is outside 0 to " + std::to_string(largest));
    return v;
}

// The members only the XML form carries.
template <class Self, class F>
void XmlOnlyFields(Self& m, F& f) {
    // Self is a const MapData when writing and a plain one when reading, so a line added here
    // takes effect in both directions. WriteMap and ReadMap must both call this after the shared
    // field list.
    f.Field("procGenLevelNumber", m.procGenLevelNumber);
    f.Field("rainType", m.rainType);
    f.Field("recordDestruction", m.recordDestruction);
    f.Field("applyDestruction", m.applyDestruction);
    f.Field("applyDestructionFromIndex", m.applyDestructionFromIndex);
    f.Field("flexPowerType", m.flexPowerType);
}

void WriteMap(pugi::xml_node node, const MapData& map) {
    LevelXmlWriter w(node);
    MapData::Fields(map, w);
    XmlOnlyFields(map, w);
}

std::unique_ptr<MapData> ReadMap(const pugi::xml_node& node) {
    auto map = std::make_unique<MapData>();
    LevelXmlReader r(node);
    MapData::Fields(*map, r);
    XmlOnlyFields(*map, r);
    // Entity triggers do not come from this form: the list is set to empty after the fields are
    // read, whatever they left there.
    map->entityTriggers = TriggerInfoList{};
    // Runs last, so that the check sees the complete record, including the XML-only members.
    CheckStoredValues(*map);
    return map;
}

// Serves both header directions. The digest is stored here because LoadCampaignBytes needs it to
// decipher the body; isPublished is not listed, since it is worked out anew on each enciphered
// load.
template <class Self, class F>
void HeaderFields(Self& h, F& f) {
    f.Field("name", h.name);
    f.Field("author", h.author);
    f.Field("description", h.description);
    f.Field("length", h.length);
    f.Field("md5", h.md5);
    f.Field("hasVektalityScoreboard", h.hasVektalityScoreboard);
    f.Field("hasTimeScoreBoard", h.hasTimeScoreBoard);
    f.Field("gameMode", h.gameMode);
}

}  // namespace

const char* ListElementName(const char* field) {
    const ListNames* l = FindList(field);
    // A field outside the table uses its own name as the element, so that name must then be valid
    // in XML.
    return l ? l->element : field;
}

const char* ListEntryName(const char* field) {
    const ListNames* l = FindList(field);
    return l ? l->entry : "Item";
}

void WriteGrids(pugi::xml_node node, const MapData& map) {
    node.append_attribute("Width") = map.Width();
    node.append_attribute("Height") = map.Height();
    // The size attributes are already written at this point, so an empty level still records its
    // size, and the reader expects no grids for it.
    if (map.Width() <= 0 || map.Height() <= 0) return;
    WriteGrid(node, "ForegroundBlocksJagged", map.ForegroundBlocksJagged());
    WriteGrid(node, "BackgroundBlocksJagged", map.BackgroundBlocksJagged());
}

void ReadGrids(const pugi::xml_node& node, MapData& map) {
    const int w = SizeAttribute(node, "Width", MapData::kMaxColumns);
    const int h = SizeAttribute(node, "Height", MapData::kMaxRows);
    // Sizes the map before any grid is set; this reset is also what leaves a missing grid empty.
    map.ResetMap(w, h);
    if (w == 0 || h == 0) return;
    // A grid that is not there stays empty ground of the level's size.
    if (node.child("ForegroundBlocksJagged"))
        map.SetForegroundBlocksJagged(ReadGrid(node, "ForegroundBlocksJagged", w, h));
    if (node.child("BackgroundBlocksJagged"))
        map.SetBackgroundBlocksJagged(ReadGrid(node, "BackgroundBlocksJagged", w, h));
}

engine::Bytes MapDataToXml(const MapData& map) {
    pugi::xml_document doc;
    WriteMap(NewRecordDocument(doc, "MapData"), map);
    return SaveDocument(doc);
}

std::unique_ptr<MapData> MapDataFromXml(std::span<const std::uint8_t> xml) {
    pugi::xml_document doc;
    return ReadMap(ParseRecordDocument(doc, xml, "MapData"));
}

// The header is not part of this document; SerializeCampaign writes it in front of the body. Every
// entry in levels must be non-null, as each is dereferenced.
engine::Bytes CampaignToXml(const Campaign& campaign) {
    pugi::xml_document doc;
    pugi::xml_node root = NewRecordDocument(doc, "Campaign");
    XmlRecordWriter w(root);
    w.Field("name", campaign.name);
    pugi::xml_node levels = root.append_child("levels");
    for (const auto& level : campaign.levels) WriteMap(levels.append_child("MapData"), *level);
    w.Field("vekdownLevel", campaign.vekdownLevel);
    return SaveDocument(doc);
}

std::unique_ptr<Campaign> CampaignFromXml(std::span<const std::uint8_t> xml) {
    pugi::xml_document doc;
    pugi::xml_node root = ParseRecordDocument(doc, xml, "Campaign");
    auto campaign = std::make_unique<Campaign>();
    XmlRecordReader r(root);
    r.Field("name", campaign->name);
    r.Field("vekdownLevel", campaign->vekdownLevel);
    // Levels keep their document order. A missing "levels" element gives a campaign without
    // levels, because pugixml lookups on a null node return null nodes; an error in one level
    // abandons the whole campaign.
    for (pugi::xml_node m = root.child("levels").child("MapData"); m; m = m.next_sibling("MapData"))
        campaign->levels.push_back(ReadMap(m));
    return campaign;
}

engine::Bytes CampaignHeaderToXml(const CampaignHeader& header) {
    pugi::xml_document doc;
    XmlRecordWriter w(NewRecordDocument(doc, "CampaignHeader"));
    HeaderFields(header, w);
    return SaveDocument(doc);
}

// Expects the header's bytes alone. LoadCampaignBytes cuts them off with HeaderEnd first, since a
// compressed or enciphered body behind them is not XML.
std::unique_ptr<CampaignHeader> CampaignHeaderFromXml(std::span<const std::uint8_t> xml) {
    pugi::xml_document doc;
    XmlRecordReader r(ParseRecordDocument(doc, xml, "CampaignHeader"));
    auto header = std::make_unique<CampaignHeader>();
    HeaderFields(*header, r);
    return header;
}

}  // namespace persistence
