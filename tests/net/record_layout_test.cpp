// The layout of every wire record, as its one field list gives it, against the
// format: field order, how each field travels (a bare payload, another payload
// form, or a whole record "<...>"), and the fewest payload bytes that bound
// counts read from a peer.

#include <string>
#include <vector>

#include "net/type_serializer.hpp"
#include "net_fixture.hpp"

namespace {

struct Layout {
    const char* name;
    const char* fields;
    std::size_t minBytes;
};

// Bare payloads take their size (a text at least its length byte); a whole
// record at least its key and one byte.
const Layout kLayouts[] = {
    {"engine.Color", "r float, g float, b float, a float", 16},
    {"engine.Vector2", "x float, y float", 8},
    {"engine.Vector3", "x float, y float, z float", 12},
    {"engine.Quaternion", "x float, y float, z float, w float", 16},
    {"NullWrapper", "type <type>", 2},
    {"ParentedPosition",
     "localX float, localY float, worldX float, worldY float, parent <engine.Transform>", 18},
    {"MessageInfo", "timeStamp double, sender peer byte, destination peer byte", 10},
    {"NonStaticRPCObject",
     "targetID <NID>, sessionID <SID>, methodName <string>, executeImmediately bool, "
     "parametersasBytes <byte[]>, messageInfo <MessageInfo>",
     11},
    {"StaticRPCObject",
     "methodName <string>, executeImmediately bool, classType <type>, sessionID <SID>, "
     "parametersasBytes <byte[]>, messageInfo <MessageInfo>",
     11},
    {"GridPoint", "row int, collumn int", 8},
    {"ActionObject", "gridPoint <GridPoint?>, type <EnemyActionType>, duration float", 8},
    {"DamageObject",
     "damage int, x float, y float, xForce float, yForce float, "
     "damageSender <engine.Behaviour>, damageType <DamageType>",
     24},
    {"RevaZedLobby", "id int, members <RevaZedID[]>, encodedGameInfo string", 7},
    {"MatchMakingServerRequest",
     "type <MatchMakingServerRequest.RequestType>, sender <RevaZedID>, releventID <RevaZedID>, "
     "lobbyList <RevaZedLobby[]?>, lobby <RevaZedLobby?>, byteData <byte[]>",
     12},
    {"RevaZedID", "publicEndpoint <IPEndPoint>, localEndpoint <IPEndPoint>", 4},
    {"IPEndPoint", "port port, address numeric address", 5},
    {"NID", "session SID, owner peer byte, object uint, component ushort", 8},
    {"Ack", "AckID <NID>, IsResponse bool, methodName string", 4},
    {"WorldMapProgressSaveSlot",
     "currentWorldMapProgress <WorldMapProgress?>, previousWorldMapProgress <WorldMapProgress?>, "
     "WorldMapTurnCount <int>, worldMapIsHardcoreCampaign <bool>, hardcoreLives <int>, "
     "worldMapIsInHardMode <bool>, hardcoreModeAvailableVeks <HeroType[]>, "
     "hardcoreModeDeadVeks <HeroType[]>, mookDeathsCampaign <MookDeathCounter[]>, "
     "heroDeathsCampaign <HeroDeathCounter[]>, unlockedPickups <PickupType[]>",
     22},
    {"HeroDeathCounter", "heroType <HeroType>, deaths <int>", 4},
    {"MookDeathCounter", "mookType <MookType>, deaths <int>", 4},
    {"WorldMapProgress",
     "currentTerritoryName <string>, lastSafeTerritory <string>, "
     "territoryProgress <TerritoryProgress[]>, worldLiberty int, worldTerror int, hardMode bool, "
     "ironVekMode bool",
     16},
    {"TerritoryProgress",
     "failCount <int>, infestationLevel <int>, name <string>, populationLevel <int>, "
     "state <TerritoryState>, terrorLevel <int>, startLevel <int>",
     14},
    {"GameState",
     "campaignName <string>, currentWorldmapSave <WorldMapProgressSaveSlot?>, "
     "customLevelID <string>, gameMode <GameMode>, levelEditorActive <bool>, levelNumber <int>, "
     "loadCustomCampaign <bool>, loadMode <MapLoadMode>, nextXLoadOffset <int>, "
     "nextYLoadOffset <int>, publishRun <bool>, publishRunSuccessful <bool>, randomSeed <int>, "
     "returnToWorldMap <bool>, sceneToLoad <string>, sessionID <byte>, "
     "startFromSuperCheckPoint <bool>, superCheckpointStartPos <GridPoint?>, "
     "arcadeHardMode <bool>, startNewWorldMapGame <bool>, immediatelyGoToCustomCampaign <bool>, "
     "persistPastLevelLoad <bool>, useRandomMapGenSeed <bool>, mapGenSeed <int>",
     48},
    {"State", "key <NID>, timeStamp float, values parameter list", 8},
    {"Registry.ReplacementBlock", "nid <NID>, type <GroundType>", 4},
};

}  // namespace

class RecordLayout : public NetTest {};

TEST_F(RecordLayout, EveryRecordListsItsFieldsInWireOrder) {
    const TypeSerializer& ts = TypeSerializer::Instance();
    std::vector<std::string> described;
    for (const Layout& l : kLayouts) {
        SCOPED_TRACE(l.name);
        const WireTypeEntry* e = ts.GetType(l.name);
        ASSERT_NE(e, nullptr);
        ASSERT_NE(e->describe, nullptr);
        EXPECT_EQ(e->describe(), l.fields);
        EXPECT_EQ(e->minPayloadBytes, l.minBytes);
    }
    // Every registration with a field list is in the table above.
    std::size_t records = 0;
    for (int key = 0; key < 256; ++key)
        if (const WireTypeEntry* e = ts.Registration(static_cast<std::uint8_t>(key)))
            records += e->describe != nullptr;
    EXPECT_EQ(records, std::size(kLayouts));
}

TEST_F(RecordLayout, ACountOfRecordsIsBoundByTheirSmallestPayload) {
    // Two grid points (at least 8 bytes each) claimed with 12 bytes left: refused
    // from the count, before any element is read.
    Bytes bytes = Cat({{1, 30, 2, 0, 0, 0, 29}, TextBytes("GridPoint"), Bytes(12, 0)});
    WireReader r(bytes);
    try {
        TypeSerializer::Instance().Deserialize(r);
        FAIL() << "an array too long for its bytes was read";
    } catch (const WireError& e) {
        EXPECT_STREQ(e.what(), "A count runs past the end of the data.");
    }
    // Exactly room for both: read.
    Bytes fits = Cat({{1, 30, 2, 0, 0, 0, 29}, TextBytes("GridPoint"), Bytes(16, 0)});
    WireReader ok(fits);
    EXPECT_NO_THROW(TypeSerializer::Instance().Deserialize(ok));
}
