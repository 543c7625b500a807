// Payloads of the game and lobby records: grid points, AI actions, damage, the
// game state, campaign progress and the matchmaking stack's records.

#include <arpa/inet.h>

#include "ai/action_object.hpp"
#include "flow/game_state.hpp"
#include "map/grid_point.hpp"
#include "net/serialize.hpp"
#include "session/ip_endpoint.hpp"
#include "session/matchmaking_records.hpp"
#include "units/damage_object.hpp"
#include "worldmap/world_map_progress.hpp"

using wire::Read;
using wire::Serialize;

// The row goes first and the column second; Read relies on that order.
void WireTraits<GridPoint>::Write(const GridPoint& v, WireWriter& w) {
    w.I32(v.row);
    w.I32(v.collumn);
}
GridPoint WireTraits<GridPoint>::Read(WireReader& r) {
    // The row is read into a local first because the constructor takes the column before it: 3
    // then 7 on the wire give row 3 and column 7.
    std::int32_t row = r.I32();
    return GridPoint(r.I32(), row);
}

void WireTraits<ActionObject>::Write(const ActionObject& v, WireWriter& w) {
    Serialize(v.gridPoint, w);
    Serialize(v.type, w);
    w.F32(v.duration);
}
ActionObject WireTraits<ActionObject>::Read(WireReader& r) {
    // Point and type are read in statements of their own, since C++ leaves open the order in which
    // a call's arguments are evaluated. Just one read, the duration, stays inside the constructor
    // call.
    auto point = wire::Read<std::optional<GridPoint>>(r);
    auto type = wire::Read<EnemyActionType>(r);
    return ActionObject(type, point, r.F32());
}

void WireTraits<DamageObject>::Write(const DamageObject& v, WireWriter& w) {
    w.I32(v.damage);
    // The comma operator runs these writes from left to right: position first, then force.
    w.F32(v.x), w.F32(v.y), w.F32(v.xForce), w.F32(v.yForce);
    Serialize(v.damageSender.get(), w);
    Serialize(v.damageType, w);
}
DamageObject WireTraits<DamageObject>::Read(WireReader& r) {
    std::int32_t damage = r.I32();
    // The declarators of one declaration are initialised from left to right, so these four reads
    // follow the order of Write.
    float x = r.F32(), y = r.F32(), xForce = r.F32(), yForce = r.F32();
    auto* sender = wire::Read<engine::Behaviour*>(r);
    // The constructor takes the force before the position and the sender last, unlike the wire, so
    // the values come from locals. The damage type is the last field written and the one read left
    // in the call.
    return DamageObject(damage, wire::Read<DamageType>(r), xForce, yForce, x, y, sender);
}

void WireTraits<RevaZedLobby>::Write(const RevaZedLobby& v, WireWriter& w) {
    w.I32(v.id);
    Serialize(v.members, w);
    w.Text(v.encodedGameInfo);
}
RevaZedLobby WireTraits<RevaZedLobby>::Read(WireReader& r) {
    RevaZedLobby lobby;
    lobby.id = r.I32();
    // Each member goes through the RevaZedID traits below, so a change to the layout of an
    // endpoint also changes lobbies and matchmaking requests.
    lobby.members = wire::Read<std::vector<RevaZedID>>(r);
    lobby.encodedGameInfo = r.Text();
    return lobby;
}

void WireTraits<MatchMakingServerRequest>::Write(const MatchMakingServerRequest& v, WireWriter& w) {
    Serialize(v.type, w);
    Serialize(v.sender, w);
    Serialize(v.releventID, w);
    // Both lobby fields are written whatever the request's type, and Read takes them back as
    // optionals; no field is left out for a type that has no use for it.
    Serialize(v.lobbyList, w);
    Serialize(v.lobby, w);
    Serialize(v.byteData, w);
}
MatchMakingServerRequest WireTraits<MatchMakingServerRequest>::Read(WireReader& r) {
    MatchMakingServerRequest q;
    q.type = wire::Read<MatchMakingServerRequest::RequestType>(r);
    q.sender = wire::Read<RevaZedID>(r);
    q.releventID = wire::Read<RevaZedID>(r);
    q.lobbyList = wire::Read<std::optional<std::vector<RevaZedLobby>>>(r);
    q.lobby = wire::Read<std::optional<RevaZedLobby>>(r);
    q.byteData = wire::Read<std::vector<std::uint8_t>>(r);
    return q;
}

void WireTraits<RevaZedID>::Write(const RevaZedID& v, WireWriter& w) {
    // The public endpoint goes before the local one, while the constructor in Read takes them the
    // other way round. Both are of one type, so a swap would compile and exchange the two
    // addresses unnoticed.
    Serialize(v.PublicEndpoint(), w);
    Serialize(v.LocalEndpoint(), w);
}
RevaZedID WireTraits<RevaZedID>::Read(WireReader& r) {
    IPEndPoint pub = wire::Read<IPEndPoint>(r);
    IPEndPoint local = wire::Read<IPEndPoint>(r);
    return RevaZedID(local, pub);
}

void WireTraits<IPEndPoint>::Write(const IPEndPoint& v, WireWriter& w) {
    w.I32(v.port);
    w.Text(v.address);
}
IPEndPoint WireTraits<IPEndPoint>::Read(WireReader& r) {
    std::int32_t port = r.I32();
    std::string address = r.Text();
    // Only numeric addresses are taken: a peer's text never starts a name look-up.
    unsigned char buf[16];
    // 45 characters is the longest text form of an IPv6 address, one with an IPv4 tail, and 16
    // bytes hold the binary form of either family. The parsed bytes are not used; the calls just
    // test the text. An empty text parses as neither family and raises WireError.
    if (address.size() > 45 || (inet_pton(AF_INET, address.c_str(), buf) != 1 &&
                                inet_pton(AF_INET6, address.c_str(), buf) != 1))
        throw WireError("An endpoint address is not a numeric address.");
    // The port travels as 32 bits, so values outside its range can arrive: 0 and 65535 pass, -1
    // and 65536 do not.
    if (port < 0 || port > 65535) throw WireError("An endpoint port is out of range.");
    return IPEndPoint(std::move(address), port);
}

// The fields are written without names, so their position is the whole agreement with Read.
// Neighbours of one type, such as the two progress records or the two hero lists, would change
// places silently if one side were reordered.
void WireTraits<WorldMapProgressSaveSlot>::Write(const WorldMapProgressSaveSlot& v, WireWriter& w) {
    Serialize(v.currentWorldMapProgress, w);
    Serialize(v.previousWorldMapProgress, w);
    Serialize(v.WorldMapTurnCount, w);
    Serialize(v.worldMapIsHardcoreCampaign, w);
    Serialize(v.hardcoreLives, w);
    Serialize(v.worldMapIsInHardMode, w);
    Serialize(v.hardcoreModeAvailableVeks, w);
    Serialize(v.hardcoreModeDeadVeks, w);
    Serialize(v.mookDeathsCampaign, w);
    Serialize(v.heroDeathsCampaign, w);
    Serialize(v.unlockedPickups, w);
}
WorldMapProgressSaveSlot WireTraits<WorldMapProgressSaveSlot>::Read(WireReader& r) {
    WorldMapProgressSaveSlot s;
    s.currentWorldMapProgress = wire::Read<std::optional<WorldMapProgress>>(r);
    s.previousWorldMapProgress = wire::Read<std::optional<WorldMapProgress>>(r);
    s.WorldMapTurnCount = wire::Read<std::int32_t>(r);
    s.worldMapIsHardcoreCampaign = wire::Read<bool>(r);
    s.hardcoreLives = wire::Read<std::int32_t>(r);
    s.worldMapIsInHardMode = wire::Read<bool>(r);
    s.hardcoreModeAvailableVeks = wire::Read<std::vector<HeroType>>(r);
    s.hardcoreModeDeadVeks = wire::Read<std::vector<HeroType>>(r);
    s.mookDeathsCampaign = wire::Read<std::vector<MookDeathCounter>>(r);
    s.heroDeathsCampaign = wire::Read<std::vector<HeroDeathCounter>>(r);
    s.unlockedPickups = wire::Read<std::vector<PickupType>>(r);
    return s;
}

void WireTraits<HeroDeathCounter>::Write(const HeroDeathCounter& v, WireWriter& w) {
    Serialize(v.heroType, w);
    Serialize(v.deaths, w);
}
HeroDeathCounter WireTraits<HeroDeathCounter>::Read(WireReader& r) {
    HeroDeathCounter c;
    // Separate statements fix the order of the reads, hero type first and count second.
    c.heroType = wire::Read<HeroType>(r);
    c.deaths = wire::Read<std::int32_t>(r);
    return c;
}

void WireTraits<MookDeathCounter>::Write(const MookDeathCounter& v, WireWriter& w) {
    Serialize(v.mookType, w);
    Serialize(v.deaths, w);
}
MookDeathCounter WireTraits<MookDeathCounter>::Read(WireReader& r) {
    MookDeathCounter c;
    c.mookType = wire::Read<MookType>(r);
    c.deaths = wire::Read<std::int32_t>(r);
    return c;
}

void WireTraits<WorldMapProgress>::Write(const WorldMapProgress& v, WireWriter& w) {
    Serialize(v.currentTerritoryName, w);
    Serialize(v.lastSafeTerritory, w);
    Serialize(v.territoryProgress, w);
    // The numbers and flags use the writer's own calls, and Read uses the matching reader calls;
    // change the two together.
    w.I32(v.worldLiberty);
    w.I32(v.worldTerror);
    w.Bool(v.hardMode);
    w.Bool(v.ironVekMode);
}
WorldMapProgress WireTraits<WorldMapProgress>::Read(WireReader& r) {
    WorldMapProgress p;
    p.currentTerritoryName = wire::Read<std::string>(r);
    p.lastSafeTerritory = wire::Read<std::string>(r);
    p.territoryProgress = wire::Read<std::vector<TerritoryProgress>>(r);
    p.worldLiberty = r.I32();
    p.worldTerror = r.I32();
    p.hardMode = r.Bool();
    p.ironVekMode = r.Bool();
    return p;
}

void WireTraits<TerritoryProgress>::Write(const TerritoryProgress& v, WireWriter& w) {
    Serialize(v.failCount, w);
    Serialize(v.infestationLevel, w);
    Serialize(v.name, w);
    Serialize(v.populationLevel, w);
    Serialize(v.state, w);
    Serialize(v.terrorLevel, w);
    Serialize(v.startLevel, w);
}
// The constructor needs the name and the state, which arrive third and fifth, so all fields are
// read into locals first and the object is made once the last one is in. The others are assigned
// afterwards.
TerritoryProgress WireTraits<TerritoryProgress>::Read(WireReader& r) {
    std::int32_t failCount = wire::Read<std::int32_t>(r);
    std::int32_t infestation = wire::Read<std::int32_t>(r);
    std::string name = wire::Read<std::string>(r);
    std::int32_t population = wire::Read<std::int32_t>(r);
    TerritoryState state = wire::Read<TerritoryState>(r);
    std::int32_t terror = wire::Read<std::int32_t>(r);
    std::int32_t startLevel = wire::Read<std::int32_t>(r);
    TerritoryProgress t(std::move(name), state);
    t.failCount = failCount;
    t.infestationLevel = infestation;
    t.populationLevel = population;
    t.terrorLevel = terror;
    t.startLevel = startLevel;
    return t;
}

// The order of these lines is the record's layout, and Read repeats it line for line. A field
// added on one side alone would shift what follows it, so a new one goes at the same place in
// both.
void WireTraits<GameState>::Write(const GameState& v, WireWriter& w) {
    Serialize(v.campaignName, w);
    // The save slot is nested whole, with its world map records and their territory lists, so a
    // change to one of those layouts changes this one as well.
    Serialize(v.currentWorldmapSave, w);
    Serialize(v.customLevelID, w);
    Serialize(v.gameMode, w);
    Serialize(v.levelEditorActive, w);
    Serialize(v.levelNumber, w);
    Serialize(v.loadCustomCampaign, w);
    Serialize(v.loadMode, w);
    Serialize(v.nextXLoadOffset, w);
    Serialize(v.nextYLoadOffset, w);
    Serialize(v.publishRun, w);
    Serialize(v.publishRunSuccessful, w);
    Serialize(v.randomSeed, w);
    Serialize(v.returnToWorldMap, w);
    Serialize(v.sceneToLoad, w);
    Serialize(v.sessionID, w);
    Serialize(v.startFromSuperCheckPoint, w);
    Serialize(v.superCheckpointStartPos, w);
    Serialize(v.arcadeHardMode, w);
    Serialize(v.startNewWorldMapGame, w);
    Serialize(v.immediatelyGoToCustomCampaign, w);
    Serialize(v.persistPastLevelLoad, w);
    Serialize(v.useRandomMapGenSeed, w);
    Serialize(v.mapGenSeed, w);
}
GameState WireTraits<GameState>::Read(WireReader& r) {
    GameState g;
    g.campaignName = wire::Read<std::string>(r);
    g.currentWorldmapSave = wire::Read<std::optional<WorldMapProgressSaveSlot>>(r);
    g.customLevelID = wire::Read<std::string>(r);
    g.gameMode = wire::Read<GameMode>(r);
    g.levelEditorActive = wire::Read<bool>(r);
    g.levelNumber = wire::Read<std::int32_t>(r);
    g.loadCustomCampaign = wire::Read<bool>(r);
    g.loadMode = wire::Read<MapLoadMode>(r);
    g.nextXLoadOffset = wire::Read<std::int32_t>(r);
    g.nextYLoadOffset = wire::Read<std::int32_t>(r);
    g.publishRun = wire::Read<bool>(r);
    g.publishRunSuccessful = wire::Read<bool>(r);
    g.randomSeed = wire::Read<std::int32_t>(r);
    g.returnToWorldMap = wire::Read<bool>(r);
    g.sceneToLoad = wire::Read<std::string>(r);
    // The session travels as one byte, the width of a SID.
    g.sessionID = wire::Read<std::uint8_t>(r);
    g.startFromSuperCheckPoint = wire::Read<bool>(r);
    // An absent start position comes back as an empty optional, which keeps it apart from a grid
    // point of 0, 0.
    g.superCheckpointStartPos = wire::Read<std::optional<GridPoint>>(r);
    g.arcadeHardMode = wire::Read<bool>(r);
    g.startNewWorldMapGame = wire::Read<bool>(r);
    g.immediatelyGoToCustomCampaign = wire::Read<bool>(r);
    g.persistPastLevelLoad = wire::Read<bool>(r);
    g.useRandomMapGenSeed = wire::Read<bool>(r);
    g.mapGenSeed = wire::Read<std::int32_t>(r);
    return g;
}
