// Every record type written and read back, and the stream and list forms.

#include <algorithm>

#include "argument_lists.hpp"
#include "net/ack.hpp"
#include "net/bool_packing.hpp"
#include "net/parameter_list.hpp"
#include "net/parented_position.hpp"
#include "net/replacement_block.hpp"
#include "net/rpc_objects.hpp"
#include "net/serialize.hpp"
#include "net/state.hpp"
#include "net/vantor_stream.hpp"
#include "net_fixture.hpp"

#include "ai/action_object.hpp"
#include "rules/game_state.hpp"
#include "session/matchmaking_records.hpp"
#include "units/damage_object.hpp"

namespace {

class Sender : public engine::Behaviour {
    KAVOX_COMPONENT(Sender, engine::Behaviour)
};
KAVOX_REGISTER(Sender) {}

template <class T>
T RoundTrip(const T& value, const ObjectResolver* resolver = nullptr) {
    WireWriter w(resolver);
    wire::Serialize(value, w);
    WireReader r(w.view(), resolver);
    T out = wire::Read<T>(r);
    EXPECT_TRUE(r.AtEnd());
    return out;
}

WorldMapProgress SomeProgress() {
    WorldMapProgress p;
    p.currentTerritoryName = "Delta";
    p.lastSafeTerritory = "Camp";
    TerritoryProgress t("Delta", TerritoryState::AlienLiberated);
    t.failCount = 1, t.infestationLevel = 2, t.populationLevel = 3, t.terrorLevel = 4,
    t.startLevel = 5;
    p.territoryProgress = {t, TerritoryProgress("Ridge", TerritoryState::Liberated)};
    p.worldLiberty = 7;
    p.worldTerror = -3;
    p.hardMode = true;
    p.ironVekMode = true;
    return p;
}

}  // namespace

class RoundTrips : public NetTest {};

TEST_F(RoundTrips, GameStateKeepsAllTwentyFourFields) {
    GameState g;
    g.campaignName = "Jungle";
    WorldMapProgressSaveSlot slot;
    slot.currentWorldMapProgress = SomeProgress();
    slot.WorldMapTurnCount = 12;
    slot.worldMapIsHardcoreCampaign = true;
    slot.hardcoreLives = 2;
    slot.worldMapIsInHardMode = true;
    slot.hardcoreModeAvailableVeks = {HeroType::None, static_cast<HeroType>(3)};
    slot.hardcoreModeDeadVeks = {HeroType::SuicideVek};
    slot.mookDeathsCampaign = {{MookType::Suicide, 40}};
    slot.heroDeathsCampaign = {{static_cast<HeroType>(7), 2}};
    slot.unlockedPickups = {static_cast<PickupType>(4)};
    g.currentWorldmapSave = slot;
    g.customLevelID = "custom-1";
    g.gameMode = GameMode::DeathMatch;
    g.levelEditorActive = true;
    g.levelNumber = 4;
    g.loadCustomCampaign = true;
    g.loadMode = MapLoadMode::Generated;
    g.nextXLoadOffset = -2;
    g.nextYLoadOffset = 9;
    g.publishRun = true;
    g.publishRunSuccessful = true;
    g.randomSeed = 123456;
    g.returnToWorldMap = true;
    g.sceneToLoad = "Level";
    g.sessionID = 17;
    g.startFromSuperCheckPoint = true;
    g.superCheckpointStartPos = GridPoint(3, 8);
    g.arcadeHardMode = true;
    g.startNewWorldMapGame = true;
    g.immediatelyGoToCustomCampaign = true;
    g.persistPastLevelLoad = true;
    g.useRandomMapGenSeed = true;
    g.mapGenSeed = -77;
    EXPECT_EQ(RoundTrip(g), g);
    EXPECT_EQ(RoundTrip(GameState{}), GameState{});

    // The session travels as a byte record and the seed as an int record.
    WireWriter w;
    wire::Serialize(g, w);
    std::vector<std::uint8_t> b = w.bytes();
    const std::uint8_t session[] = {8, 17};
    const std::uint8_t seed[] = {11, 0x40, 0xE2, 0x01, 0x00};
    EXPECT_NE(std::search(b.begin(), b.end(), std::begin(session), std::end(session)), b.end());
    EXPECT_NE(std::search(b.begin(), b.end(), std::begin(seed), std::end(seed)), b.end());
}

TEST_F(RoundTrips, WorldMapRecords) {
    WorldMapProgress p = SomeProgress();
    WorldMapProgress back = RoundTrip(p);
    p.turnCount = 99;  // stays with this peer
    EXPECT_EQ(RoundTrip(p).turnCount, 0);
    EXPECT_EQ(back.territoryProgress, SomeProgress().territoryProgress);
    EXPECT_EQ(back, SomeProgress());
    WorldMapProgressSaveSlot empty;
    EXPECT_EQ(RoundTrip(empty), empty);
    EXPECT_EQ(RoundTrip(HeroDeathCounter{HeroType::Random, 3}),
              (HeroDeathCounter{HeroType::Random, 3}));
    EXPECT_EQ(RoundTrip(MookDeathCounter{MookType::Vehicle, 5}),
              (MookDeathCounter{MookType::Vehicle, 5}));
}

TEST_F(RoundTrips, DamageAndActions) {
    auto& go = engine_.CreateObject("mook");
    Sender& sender = go.AddComponent<Sender>();
    registry_.Add(NID(SID(2), PID(std::uint8_t{6}), 60010, 2), sender);

    DamageObject d(4, DamageType::Explosion, 1.5f, -2.0f, 10.0f, 20.0f, &sender);
    DamageObject back = RoundTrip(d, &registry_);
    EXPECT_EQ(back.damage, 4);
    EXPECT_EQ(back.damageType, DamageType::Explosion);
    EXPECT_EQ(back.xForce, 1.5f);
    EXPECT_EQ(back.yForce, -2.0f);
    EXPECT_EQ(back.x, 10.0f);
    EXPECT_EQ(back.y, 20.0f);
    EXPECT_EQ(back.damageSender.get(), &sender);

    d.damageSender = nullptr;
    EXPECT_EQ(RoundTrip(d, &registry_).damageSender.get(), nullptr);
    // A sender this peer does not know reads back as none.
    Sender& stranger = engine_.CreateObject("other").AddComponent<Sender>();
    d.damageSender = &stranger;
    EXPECT_EQ(RoundTrip(d, &registry_).damageSender.get(), nullptr);

    ActionObject a(EnemyActionType::FollowPath, GridPoint(2, 9), 0.6f);
    EXPECT_EQ(RoundTrip(a), a);
    ActionObject none(EnemyActionType::Wait, std::nullopt, 2.0f);
    EXPECT_EQ(RoundTrip(none), none);
    std::vector<ActionObject> queue{a, none};
    EXPECT_EQ(RoundTrip(queue), queue);
}

TEST_F(RoundTrips, LobbyRecords) {
    RevaZedID id(IPEndPoint("192.0.2.10", 4000), IPEndPoint("::1", 5000));
    RevaZedID back = RoundTrip(id);
    EXPECT_EQ(back.LocalEndpoint(), id.LocalEndpoint());
    EXPECT_EQ(back.PublicEndpoint(), id.PublicEndpoint());

    RevaZedLobby lobby{3, {id, RevaZedID()}, "name|1|2"};
    lobby.members[1] = RevaZedID(IPEndPoint("127.0.0.1", 1), IPEndPoint("127.0.0.2", 2));
    EXPECT_EQ(RoundTrip(lobby), lobby);
    EXPECT_TRUE(RoundTrip(RevaZedLobby{}).members.empty());

    MatchMakingServerRequest q;
    q.type = MatchMakingServerRequest::RequestType::PlayerHasLeftNotification;
    q.sender = id;
    q.releventID = lobby.members[1];
    q.byteData = {1, 2, 3};
    q.sender = lobby.members[1];
    q.releventID = lobby.members[1];
    EXPECT_EQ(RoundTrip(q), q);  // no lobby list, no lobby
    q.lobbyList = std::vector<RevaZedLobby>{lobby};
    q.lobby = lobby;
    EXPECT_EQ(RoundTrip(q), q);
}

TEST_F(RoundTrips, NetworkRecords) {
    auto& go = engine_.CreateObject("platform");
    registry_.Add(NID(SID(2), PID::TargetServer(), 4, 1), go.transform());

    ParentedPosition p(1, 2, 3, 4, &go.transform());
    ParentedPosition pb = RoundTrip(p, &registry_);
    EXPECT_EQ(pb.localX, 1);
    EXPECT_EQ(pb.worldY, 4);
    EXPECT_EQ(pb.parent.get(), &go.transform());
    EXPECT_EQ(RoundTrip(ParentedPosition(), &registry_).parent.get(), nullptr);

    Ack ack(NID(SID(1), PID(std::uint8_t{7}), 5, 0), true, "RequestHero");
    Ack ab = RoundTrip(ack);
    EXPECT_EQ(ab.AckID, ack.AckID);
    EXPECT_TRUE(ab.IsResponse);
    EXPECT_EQ(ab.methodName, "RequestHero");

    ReplacementBlock rb(NID(SID(1), PID::TargetServer(), 77, 0), static_cast<GroundType>(12));
    EXPECT_EQ(RoundTrip(rb), rb);

    State s(NID(SID(1), PID(std::uint8_t{6}), 9, 0), 2.5f,
            {engine::Vector2(1, 2), std::int16_t{-3}, WireValue(), std::uint8_t{2}});
    s.types = {TypeRef(), TypeRef(),
               TypeRef(TypeSerializer::Instance().GetType("engine.Transform"))};
    State sb = RoundTrip(s);
    EXPECT_EQ(sb.key, s.key);
    EXPECT_EQ(sb.timeStamp, 2.5f);
    ASSERT_EQ(sb.values.size(), 4u);
    EXPECT_EQ(std::any_cast<engine::Vector2>(sb.values[0]), engine::Vector2(1, 2));
    EXPECT_EQ(std::any_cast<std::int16_t>(sb.values[1]), -3);
    EXPECT_FALSE(sb.values[2].has_value());
    EXPECT_TRUE(sb.types.empty());

    StaticRPCObject call;
    call.methodName = "LoadNextScene";
    call.classType = TypeRef(TypeSerializer::Instance().GetType("GameState"));
    call.sessionID = SID::IgnoreID();
    call.parametersasBytes = {1, 2};
    call.messageInfo = MessageInfo(PID(std::uint8_t{6}), PID::TargetOthers(), 12.25);
    StaticRPCObject cb = RoundTrip(call);
    EXPECT_EQ(cb.methodName, call.methodName);
    EXPECT_EQ(cb.classType, call.classType);
    EXPECT_EQ(cb.sessionID, call.sessionID);
    EXPECT_EQ(cb.parametersasBytes, call.parametersasBytes);
    EXPECT_EQ(cb.messageInfo.timeStamp, 12.25);
    EXPECT_EQ(cb.messageInfo.destination, PID::TargetOthers());
}

// A call's arguments are kept in the record when short and on the heap when
// long; either way they travel as one byte array record (key 20, a four-byte
// little-endian count, the bytes), on the one-go way (a short method name) and
// on the field list's (a name of 128 bytes, and every static call), and a
// record given shorter arguments after longer ones keeps only the new ones.
TEST_F(RoundTrips, ACallsArgumentsOfAnyLengthTravelAsOneByteArray) {
    auto bytesOf = [](std::size_t n, std::uint8_t seed) {
        Bytes b(n);
        for (std::size_t i = 0; i < n; ++i) b[i] = static_cast<std::uint8_t>(seed + 7 * i);
        return b;
    };
    // Every length up to past the 120 bytes a call keeps itself (short runs are
    // copied in pieces of 4 to 64 bytes that overlap), and a long one; names
    // short and long.
    std::vector<std::size_t> lengths;
    for (std::size_t n = 0; n <= 130; ++n) lengths.push_back(n);
    lengths.push_back(300);
    for (std::size_t n : lengths) {
        for (std::size_t nameBytes :
             {std::size_t{2}, std::size_t{15}, std::size_t{16}, std::size_t{128}}) {
            SCOPED_TRACE(testing::Message() << n << " argument bytes, name of " << nameBytes);
            const Bytes args = bytesOf(n, static_cast<std::uint8_t>(n));
            NonStaticRPCObject call;
            call.targetID = NID(SID(1), PID(std::uint8_t{0}), 3, 0);
            call.sessionID = SID(1);
            call.methodName = std::string(nameBytes, 'g');
            call.parametersasBytes = {9, 9, 9};
            call.parametersasBytes.assign(bytesOf(400, 1));
            call.parametersasBytes.assign(args);
            call.messageInfo = MessageInfo(PID(std::uint8_t{6}), PID(std::uint8_t{1}), 0.0);
            WireWriter w;
            wire::Serialize(call, w);
            const Bytes full = w.bytes();
            // Key, id record, session record, name record, flag, then the arguments.
            const std::size_t at = 1 + 9 + 2 + 1 + (nameBytes < 128 ? 1 : 2) + nameBytes + 1;
            ASSERT_EQ(full.size(), at + 5 + n + 11);
            EXPECT_EQ(
                Bytes(full.begin() + at, full.begin() + at + 5),
                (Bytes{20, static_cast<std::uint8_t>(n), static_cast<std::uint8_t>(n >> 8), 0, 0}));
            EXPECT_EQ(Bytes(full.begin() + at + 5, full.begin() + at + 5 + n), args);
            WireReader r(full);
            NonStaticRPCObject back = wire::Read<NonStaticRPCObject>(r);
            EXPECT_TRUE(r.AtEnd());
            EXPECT_EQ(back.methodName, call.methodName);
            EXPECT_EQ(Bytes(back.parametersasBytes.begin(), back.parametersasBytes.end()), args);
            // Copies and moves of the record keep the bytes.
            const NonStaticRPCObject copy = back;
            const NonStaticRPCObject moved = std::move(back);
            EXPECT_EQ(copy.parametersasBytes, call.parametersasBytes);
            EXPECT_EQ(moved.parametersasBytes, call.parametersasBytes);

            StaticRPCObject st;
            st.methodName = call.methodName;
            st.classType = TypeRef(TypeSerializer::Instance().GetType("GameState"));
            st.sessionID = SID(1);
            st.parametersasBytes.assign(args);
            st.messageInfo = call.messageInfo;
            EXPECT_EQ(RoundTrip(st).parametersasBytes, st.parametersasBytes);
        }
    }
}

TEST_F(RoundTrips, AReceivedOwnIdIsTheOwnIdItself) {
    PID::SetMyID(9);
    PID got = RoundTrip(PID(std::uint8_t{9}));
    EXPECT_TRUE(got.SameObject(PID::MyID()));
    PID::SetMyID(11);
    EXPECT_EQ(got.AsByte(), 11);
    EXPECT_FALSE(RoundTrip(PID(std::uint8_t{8})).SameObject(PID::MyID()));
}

TEST_F(RoundTrips, StreamGivesBackItsValuesInOrder) {
    VantorStream out;
    EXPECT_TRUE(out.Finished());
    EXPECT_TRUE(out.ByteArray().empty());
    out.Serialize(std::int32_t{5});
    out.Serialize(true);
    out.Serialize(NID(SID(3), PID(std::uint8_t{6}), 1, 0));
    EXPECT_TRUE(out.Finished());
    EXPECT_FALSE(out.DeserializeNext().has_value());

    VantorStream in(out.ByteArray());
    in.Serialize(std::int32_t{1});  // read mode: ignored
    EXPECT_EQ(std::any_cast<std::int32_t>(in.DeserializeNext()), 5);
    EXPECT_EQ(in.ByteArray(), out.ByteArray());
    EXPECT_TRUE(std::any_cast<bool>(in.DeserializeNext()));
    EXPECT_EQ(std::any_cast<NID>(in.DeserializeNext()), NID(SID(3), PID(std::uint8_t{6}), 1, 0));
    EXPECT_TRUE(in.Finished());
    EXPECT_FALSE(in.DeserializeNext().has_value());

    // A stream inside a record.
    VantorStream inner = RoundTrip(out);
    EXPECT_EQ(inner.ByteArray(), out.ByteArray());
    EXPECT_FALSE(inner.IsWriting());
}

TEST_F(RoundTrips, AWriterKeepsWritingAfterItsBytesAreTaken) {
    using Bytes = std::vector<std::uint8_t>;
    // Key 11 is an int, key 12 a bool.
    WireWriter w;
    w.I32(5);
    EXPECT_EQ(w.bytes(), (Bytes{5, 0, 0, 0}));
    wire::Serialize(true, w);
    EXPECT_EQ(w.bytes(), (Bytes{5, 0, 0, 0, 12, 1}));
    // Asked for again and again while written, the bytes are the ones written
    // so far, and the room grows by doubling.
    for (int i = 0; i < 200; ++i) {
        w.U8(7);
        ASSERT_EQ(w.bytes().size(), 7u + i);
    }
    EXPECT_EQ(w.bytes()[6], 7);

    // Bytes handed over are gone from the writer; cleared ones are forgotten.
    wire::Bytes taken = w.TakeBytes();
    EXPECT_EQ(taken.size(), 206u);
    EXPECT_LE(taken.capacity(), 512u);
    EXPECT_EQ(taken[6], 7);
    EXPECT_EQ(w.size(), 0u);
    EXPECT_TRUE(w.view().empty());
    wire::Serialize(std::int32_t{2}, w);
    EXPECT_EQ(w.bytes(), (Bytes{11, 2, 0, 0, 0}));
    w.Clear();
    w.Bool(false);
    EXPECT_EQ(w.bytes(), (Bytes{0}));

    VantorStream stream;
    stream.Serialize(std::int32_t{1});
    EXPECT_EQ(stream.ByteArray(), (Bytes{11, 1, 0, 0, 0}));
    stream.Serialize(false);
    EXPECT_EQ(stream.ByteArray(), (Bytes{11, 1, 0, 0, 0, 12, 0}));
}

TEST_F(RoundTrips, ParameterListsCarryEveryRuntimeType) {
    auto& go = engine_.CreateObject("block");
    registry_.Add(NID(SID(1), PID::TargetServer(), 8, 0), go);
    const std::vector<WireValue> values = {
        std::int32_t{1},
        std::string("x"),
        engine::Color(0.5f, 0.25f, 1, 1),
        engine::Quaternion(0, 0, 1, 0),
        DamageType::Acid,
        std::vector<HeroType>{HeroType::GorrumTank},
        std::vector<float>{1.5f, -2},
        std::vector<bool>{true, false, true},
        std::vector<engine::Vector3>{{1, 2, 3}},
        std::vector<NID>{NID::NoID()},
        static_cast<engine::Object*>(&go),
        std::vector<std::uint8_t>{4, 5},
        std::vector<std::vector<double>>{{1.0}, {}},
        u'\u00FC',
        std::uint64_t{1} << 63,
        GridPoint(1, 2),
    };
    std::vector<std::uint8_t> bytes = SerializeParameterList({}, values, &registry_);
    std::vector<WireValue> back = DeserializeParameterList(bytes, &registry_);
    ASSERT_EQ(back.size(), values.size());
    EXPECT_EQ(std::any_cast<std::string>(back[1]), "x");
    EXPECT_EQ(std::any_cast<DamageType>(back[4]), DamageType::Acid);
    EXPECT_EQ(std::any_cast<std::vector<HeroType>>(back[5]),
              std::vector<HeroType>{HeroType::GorrumTank});
    EXPECT_EQ(std::any_cast<std::vector<bool>>(back[7]), (std::vector<bool>{true, false, true}));
    EXPECT_EQ(std::any_cast<std::vector<NID>>(back[9]).at(0), NID::NoID());
    EXPECT_EQ(std::any_cast<engine::Object*>(back[10]), &go);
    EXPECT_EQ(std::any_cast<std::vector<std::vector<double>>>(back[12]).size(), 2u);
    EXPECT_EQ(std::any_cast<char16_t>(back[13]), u'\u00FC');
    EXPECT_EQ(std::any_cast<GridPoint>(back[15]), GridPoint(1, 2));
    // Written again, the values give the same bytes.
    EXPECT_EQ(SerializeParameterList({}, back, &registry_), bytes);
    // Read as a call's arguments, every value has the type the table gives it
    // and writes the same bytes again.
    std::vector<engine::Value> arguments;
    DeserializeParameterList(bytes, arguments, &registry_);
    ASSERT_EQ(arguments.size(), values.size());
    for (std::size_t i = 0; i < values.size(); ++i)
        EXPECT_EQ(arguments[i].type(), back[i].type()) << i;
    EXPECT_EQ(As<DamageType>(arguments[4]), DamageType::Acid);
    EXPECT_EQ(As<engine::Object*>(arguments[10]), &go);
    EXPECT_EQ(SerializeParameterList({}, AsTableValues(arguments), &registry_), bytes);
    EXPECT_TRUE(DeserializeParameterList({}).empty());
    EXPECT_FALSE(BytesToObject({}).has_value());
}

// A call's usual arguments, read as a call's arguments, are kept inside their
// values: reading them takes no allocation of their own. An id and a damage
// record are among them: they move without throwing, as a value of the engine's
// must to be kept inside it.
static_assert(std::is_nothrow_move_constructible_v<NID> &&
              sizeof(NID) <= engine::Value::kInlineBytes);
static_assert(std::is_nothrow_move_constructible_v<DamageObject> &&
              sizeof(DamageObject) <= engine::Value::kInlineBytes);
TEST_F(RoundTrips, ACallsUsualArgumentsAreKeptInsideTheirValues) {
    const std::vector<WireValue> values = {
        engine::Vector3(1, 2, 3),
        2.5f,
        std::int32_t{-4},
        true,
        std::string("a text longer than its own small room"),
        NID(SID(4), PID(std::uint8_t{6}), 60000u, 1),
        DamageObject(5, DamageType::Bullet, 1, 0, 10, 20, nullptr),
        DamageType::Fire,
        PID(std::uint8_t{6}),
    };
    const Bytes bytes = SerializeParameterList({}, values);
    std::vector<engine::Value> arguments;
    DeserializeParameterList(bytes, arguments);
    ASSERT_EQ(arguments.size(), values.size());
    auto inside = [](const engine::Value& v, const void* p) {
        const char* at = static_cast<const char*>(p);
        return at >= reinterpret_cast<const char*>(&v) &&
               at < reinterpret_cast<const char*>(&v + 1);
    };
    EXPECT_TRUE(inside(arguments[0], &As<engine::Vector3>(arguments[0])));
    EXPECT_TRUE(inside(arguments[1], &As<float>(arguments[1])));
    EXPECT_TRUE(inside(arguments[2], &As<std::int32_t>(arguments[2])));
    EXPECT_TRUE(inside(arguments[3], &As<bool>(arguments[3])));
    EXPECT_TRUE(inside(arguments[4], &As<std::string>(arguments[4])));
    EXPECT_TRUE(inside(arguments[5], &As<NID>(arguments[5])));
    EXPECT_TRUE(inside(arguments[6], &As<DamageObject>(arguments[6])));
    EXPECT_TRUE(inside(arguments[7], &As<DamageType>(arguments[7])));
    EXPECT_TRUE(inside(arguments[8], &As<PID>(arguments[8])));
    EXPECT_EQ(As<std::string>(arguments[4]), "a text longer than its own small room");
    EXPECT_EQ(As<NID>(arguments[5]).GameObjectID(), 60000u);
    EXPECT_EQ(As<DamageObject>(arguments[6]).damage, 5);
    EXPECT_EQ(SerializeParameterList({}, AsTableValues(arguments)), bytes);
}

// An id and a damage record moved while a template is copied have their
// references pointed at the copy afterwards, as copied ones have: moving them
// without throwing leaves none of their references behind.
TEST_F(RoundTrips, RecordsMovedWhileATemplateIsCopiedFollowTheCopy) {
    auto& original = engine_.CreateObject("original");
    auto& copy = engine_.CreateObject("copy");
    Sender& sender = original.AddComponent<Sender>();
    Sender& copiedSender = copy.AddComponent<Sender>();
    const NID id(SID(1), PID::TargetServer(), 3, 0);
    registry_.Add(id, original);
    NID cached = id;
    ASSERT_EQ(cached.Obj(registry_), &original);
    DamageObject hit(5, DamageType::Bullet, 1, 0, 10, 20, &sender);

    engine::detail::g_copyingTemplate = true;
    NID movedID(std::move(cached));
    DamageObject movedHit(std::move(hit));
    engine::detail::g_copyingTemplate = false;
    std::vector<std::pair<const engine::Object*, engine::Object*>> map = {{&original, &copy},
                                                                          {&sender, &copiedSender}};
    engine::detail::RemapCopiedRefs(map);

    FakeRegistry none;
    EXPECT_EQ(movedID.Obj(none), &copy);
    EXPECT_EQ(movedHit.damageSender.get(), &copiedSender);
    EXPECT_EQ(movedHit.damage, 5);
    EXPECT_EQ(movedHit.x, 10.0f);
}

// A list kept from one call to the next is read into in place; what it held
// before must leave no trace: each read gives what a fresh list would.
TEST_F(RoundTrips, AKeptListReadsEachListAsAFreshOneWould) {
    auto& first = engine_.CreateObject("first");
    auto& second = engine_.CreateObject("second");
    const NID firstID(SID(1), PID::TargetServer(), 8, 0);
    const NID secondID(SID(1), PID::TargetServer(), 9, 0);
    registry_.Add(firstID, first);
    registry_.Add(secondID, second);
    auto list = [&](std::vector<WireValue> values) {
        return SerializeParameterList({}, values, &registry_);
    };
    const Bytes a =
        list({firstID, engine::Vector3(1, 2, 3), std::string("long enough to leave SSO"),
              DamageObject(5, DamageType::Fire, 1, 2, 3, 4, nullptr), 7.5f});
    const Bytes b = list({secondID, engine::Vector3(4, 5, 6), std::int32_t{2}});
    const Bytes c = Cat({{11, 3, 0, 0, 0, 7, 29}, TextBytes("string")});  // 3, a missing text

    // Both kinds of list: the table's values and a call's arguments.
    auto check = [&](auto kept) {
        DeserializeParameterList(a, kept, &registry_);
        ASSERT_EQ(kept.size(), 5u);
        // The kept id caches the object it names when asked for it.
        EXPECT_EQ(As<NID>(kept[0]).Obj(registry_), &first);

        // Same types in place, another type in place of a text, fewer values.
        DeserializeParameterList(b, kept, &registry_);
        ASSERT_EQ(kept.size(), 3u);
        EXPECT_EQ(As<NID>(kept[0]), secondID);
        EXPECT_EQ(As<NID>(kept[0]).Obj(registry_), &second);
        EXPECT_EQ(As<engine::Vector3>(kept[1]), engine::Vector3(4, 5, 6));
        EXPECT_EQ(As<std::int32_t>(kept[2]), 2);

        // A missing value where a value was.
        DeserializeParameterList(c, kept, &registry_);
        ASSERT_EQ(kept.size(), 2u);
        EXPECT_EQ(As<std::int32_t>(kept[0]), 3);
        EXPECT_FALSE(kept[1].has_value());

        // A list that breaks off is refused; the next one reads whole again.
        EXPECT_THROW(DeserializeParameterList(Bytes(a.begin(), a.end() - 2), kept, &registry_),
                     WireError);
        DeserializeParameterList(a, kept, &registry_);
        EXPECT_EQ(SerializeParameterList({}, AsTableValues(kept), &registry_), a);
        EXPECT_EQ(As<NID>(kept[0]).Obj(registry_), &first);
    };
    check(std::vector<WireValue>{});
    check(std::vector<engine::Value>{});
}

// The calls of one method send lists of one shape, one after another. Each is
// read for its own numbers; one that differs from those before only in a byte
// that says how it is read (a record's key, an enumeration's name) is read, or
// refused, as that byte says; and a kept list whose slots hold other types by
// then reads it all the same. So it is read from any bytes and from a call's
// argument bytes (kept in the call, read in whole pieces of 16).
TEST_F(RoundTrips, ListsOfOneShapeAreEachReadAsTheirOwnBytesSay) {
    auto list = [](int i) {
        return SerializeParameterList(
            {}, std::vector<WireValue>{
                    engine::Vector3(0.5f * i, 2, 3), 0.25f * i, std::int32_t{i},
                    NID(SID(4), PID(std::uint8_t{6}), 60000u + i, 1),
                    DamageObject(5 + i, i % 2 ? DamageType::Fire : DamageType::Bullet, 1, 0, 10,
                                 20.0f + i, nullptr)});
    };
    auto check = [&](auto kept, bool asCallArguments) {
        auto read = [&](const Bytes& bytes, auto& into) {
            if (!asCallArguments) return DeserializeParameterList(bytes, into);
            const CallArguments args(bytes.data(), bytes.data() + bytes.size());
            DeserializeParameterList(args, into);
        };
        for (int i = 0; i < 4; ++i) {
            read(list(i), kept);
            ASSERT_EQ(kept.size(), 5u);
            EXPECT_EQ(As<engine::Vector3>(kept[0]), engine::Vector3(0.5f * i, 2, 3));
            EXPECT_EQ(As<float>(kept[1]), 0.25f * i);
            EXPECT_EQ(As<std::int32_t>(kept[2]), i);
            EXPECT_EQ(As<NID>(kept[3]), NID(SID(4), PID(std::uint8_t{6}), 60000u + i, 1));
            const DamageObject& d = As<DamageObject>(kept[4]);
            EXPECT_EQ(d.damage, 5 + i);
            EXPECT_EQ(d.y, 20.0f + i);
            EXPECT_EQ(d.damageType, i % 2 ? DamageType::Fire : DamageType::Bullet);
            EXPECT_EQ(d.damageSender.get(), nullptr);
        }
        // The float's key (9, after the position's 13 bytes) made the int's
        // (11): the same bytes read as an int, 2.5f's bits.
        Bytes asInt = list(10);
        ASSERT_EQ(asInt[13], 9);
        asInt[13] = 11;
        read(asInt, kept);
        EXPECT_EQ(As<std::int32_t>(kept[1]), 0x40200000);
        // A letter of the damage type's name changed (one within the list's
        // last 16 bytes among them): no such enumeration.
        const std::string_view name = "DamageType";
        for (std::size_t letter : {std::size_t{6}, name.size() - 1}) {
            SCOPED_TRACE(letter);
            Bytes badName = list(1);
            auto at = std::search(badName.begin(), badName.end(), name.begin(), name.end());
            ASSERT_NE(at, badName.end());
            at[static_cast<std::ptrdiff_t>(letter)] = 'X';
            EXPECT_THROW(read(badName, kept), WireError);
            read(list(1), kept);
            EXPECT_EQ(As<DamageObject>(kept[4]).damageType, DamageType::Fire);
        }
        // The slots made to hold other types by a list of another shape.
        read(SerializeParameterList(
                 {}, std::vector<WireValue>{7.0f, engine::Vector3(1, 1, 1), std::int32_t{3}, 4.0f,
                                            engine::Vector3(2, 2, 2)}),
             kept);
        read(list(2), kept);
        EXPECT_EQ(As<engine::Vector3>(kept[0]), engine::Vector3(1, 2, 3));
        EXPECT_EQ(As<float>(kept[1]), 0.5f);
        EXPECT_EQ(As<NID>(kept[3]).GameObjectID(), 60002u);
        EXPECT_EQ(As<DamageObject>(kept[4]).damage, 7);
    };
    for (bool asCallArguments : {false, true}) {
        SCOPED_TRACE(asCallArguments);
        check(std::vector<WireValue>{}, asCallArguments);
        check(std::vector<engine::Value>{}, asCallArguments);
    }
}

// A damage record read by its list's kept shape into a slot that holds one
// already is read into it where it is: every field is the new bytes', and a
// sender the slot's record named is gone when the new one names none.
TEST_F(RoundTrips, ADamageRecordReadIntoAKeptOneTakesEveryFieldFromItsBytes) {
    Sender& sender = engine_.CreateObject("mook").AddComponent<Sender>();
    registry_.Add(NID(SID(2), PID(std::uint8_t{6}), 60010, 2), sender);
    auto list = [&](const DamageObject& d) {
        return SerializeParameterList({}, std::vector<WireValue>{std::int32_t{1}, d}, &registry_);
    };
    const Bytes first = list(DamageObject(5, DamageType::Fire, 1, 2, 3, 4, nullptr));
    const Bytes named = list(DamageObject(6, DamageType::Explosion, 7, 8, 9, 10, &sender));
    const Bytes next = list(DamageObject(-11, DamageType::Melee, -12.5f, 13, -14, 15.25f, nullptr));
    auto check = [&](auto kept) {
        // The first list's shape is kept; the one that names its sender is read
        // record by record (its bytes are another shape) and the third by the
        // kept shape, into the record the second left.
        DeserializeParameterList(first, kept, &registry_);
        DeserializeParameterList(named, kept, &registry_);
        ASSERT_EQ(kept.size(), 2u);
        ASSERT_EQ(As<DamageObject>(kept[1]).damageSender.get(), &sender);
        DeserializeParameterList(next, kept, &registry_);
        ASSERT_EQ(kept.size(), 2u);
        const DamageObject& d = As<DamageObject>(kept[1]);
        EXPECT_EQ(d.damage, -11);
        EXPECT_EQ(d.damageType, DamageType::Melee);
        EXPECT_EQ(d.xForce, -12.5f);
        EXPECT_EQ(d.yForce, 13.0f);
        EXPECT_EQ(d.x, -14.0f);
        EXPECT_EQ(d.y, 15.25f);
        EXPECT_EQ(d.damageSender.get(), nullptr);
        EXPECT_EQ(d.damageSender.slot(), 0u);
        EXPECT_EQ(d.damageSender.generation(), 0u);
    };
    check(std::vector<WireValue>{});
    check(std::vector<engine::Value>{});
}

// The calls of one method come one after another, their records alike up to
// their arguments' count but for the id, the session and the flag. Each is read
// for its own fields; one with another count, or another name, reads those; and
// one cut short, or with another record where its message information should
// be, is refused as any call is, the next call reading as its bytes say.
TEST_F(RoundTrips, CallsOfOneMethodInARowAreEachReadAsTheirOwnBytesSay) {
    struct Call {
        std::uint32_t object;
        std::uint8_t session;
        bool now;
        Bytes args;
        std::string method = "Go";
    };
    auto bytes = [](const Call& c) {
        NonStaticRPCObject call;
        call.targetID = NID(SID(c.session), PID(std::uint8_t{6}), c.object, 2);
        call.sessionID = SID(c.session);
        call.methodName = c.method;
        call.executeImmediately = c.now;
        call.parametersasBytes.assign(c.args);
        call.messageInfo = MessageInfo(PID(static_cast<std::uint8_t>(6 + c.object % 2)),
                                       PID::TargetOthers(), 1.5 * c.object);
        WireWriter w;
        wire::Serialize(call, w);
        return w.bytes();
    };
    auto expect = [](const NonStaticRPCObject& back, const Call& c) {
        EXPECT_EQ(back.targetID, NID(SID(c.session), PID(std::uint8_t{6}), c.object, 2));
        EXPECT_EQ(back.sessionID, SID(c.session));
        EXPECT_EQ(back.methodName, c.method);
        EXPECT_EQ(back.executeImmediately, c.now);
        EXPECT_EQ(Bytes(back.parametersasBytes.begin(), back.parametersasBytes.end()), c.args);
        EXPECT_EQ(back.messageInfo.timeStamp, 1.5 * c.object);
        EXPECT_EQ(back.messageInfo.sender, PID(static_cast<std::uint8_t>(6 + c.object % 2)));
        EXPECT_EQ(back.messageInfo.destination, PID::TargetOthers());
    };
    const std::vector<Call> run = {
        {1, 4, false, {11, 1, 0, 0, 0}},
        {2, 5, true, {11, 2, 0, 0, 0}},
        {3, 4, false, {11, 3, 0, 0, 0, 9, 0, 0, 0x20, 0x40}},
        {4, 4, true, {}},
        {5, 4, false, {11, 5, 0, 0, 0}, "Gp"},
        {6, 4, false, {11, 6, 0, 0, 0}},
    };
    // One call to a reader, and the whole run back to back in one.
    Bytes all;
    for (const Call& c : run) {
        SCOPED_TRACE(c.object);
        const Bytes one = bytes(c);
        all.insert(all.end(), one.begin(), one.end());
        WireReader r(one);
        expect(wire::Read<NonStaticRPCObject>(r), c);
        EXPECT_TRUE(r.AtEnd());
    }
    WireReader r(all);
    for (const Call& c : run) {
        SCOPED_TRACE(c.object);
        expect(wire::Read<NonStaticRPCObject>(r), c);
    }
    EXPECT_TRUE(r.AtEnd());

    // The key, the id (key and 8 bytes), the session (2), the name (key, length
    // and 2 letters), the flag, then the arguments' key and count: the count is
    // at 18, the arguments from 22, the message information's key after them.
    const Call next{7, 4, false, {11, 7, 0, 0, 0}};
    const Bytes good = bytes(next);
    ASSERT_EQ(good.size(), 22u + 5 + 11);
    ASSERT_EQ(good[18], 5);
    ASSERT_EQ(good[27], WireTraits<MessageInfo>::Key);
    Bytes longer = good;
    longer[18] = 6;
    Bytes negative = good;
    negative[21] = 0x80;
    Bytes noInfo = good;
    noInfo[27] = 0;
    for (const Bytes& bad : {Bytes(good.begin(), good.end() - 1), longer, negative, noInfo}) {
        // The run's first call keeps its start.
        const Bytes before = bytes(run[0]);
        WireReader first(before);
        wire::Read<NonStaticRPCObject>(first);
        WireReader br(bad);
        EXPECT_THROW(wire::Read<NonStaticRPCObject>(br), WireError);
        WireReader gr(good);
        expect(wire::Read<NonStaticRPCObject>(gr), next);
    }
}

// A value of another type than the one it was declared as travels as its own.
TEST_F(RoundTrips, AValueTravelsAsItsOwnTypeWhateverItWasDeclaredAs) {
    const TypeRef declaredInt(TypeSerializer::Instance().GetType("int"));
    const std::vector<WireValue> values{2.5f};
    EXPECT_EQ(SerializeParameterList({&declaredInt, 1}, values), (Bytes{9, 0, 0, 0x20, 0x40}));
}

TEST_F(RoundTrips, BoolPacking) {
    const bool eleven[] = {true, false, true, false, true, false, true, false, true, false, true};
    EXPECT_EQ(GetShortFromBoolArray(eleven), 1365);
    auto bits = GetBoolArrayFromShort(1365);
    for (int i = 0; i < 32; ++i) EXPECT_EQ(bits[i], i <= 10 && i % 2 == 0) << i;
    for (bool b : GetBoolArrayFromShort(-1)) EXPECT_TRUE(b);
    auto byte = GetBoolArrayFromByte(255);
    for (int i = 0; i < 32; ++i) EXPECT_EQ(byte[i], i < 8) << i;
    bool all[32];
    std::fill(std::begin(all), std::end(all), true);
    EXPECT_EQ(GetIntFromBitArray(all), -1);
    bool tooMany[33] = {};
    try {
        GetIntFromBitArray(tooMany);
        FAIL();
    } catch (const std::invalid_argument& e) {
        EXPECT_STREQ(e.what(), "Argument linkLength shall be at most 32 bits.");
    }
}

TEST_F(RoundTrips, RecordDefaults) {
    GameState g;
    EXPECT_EQ(g.sessionID, 255);
    EXPECT_EQ(g.loadMode, MapLoadMode::NotSet);
    EXPECT_EQ(g.gameMode, GameMode::NotSet);
    EXPECT_EQ(g.superCheckpointStartPos, GridPoint(0, 0));
    EXPECT_FALSE(g.currentWorldmapSave.has_value());
    DamageObject d;
    EXPECT_EQ(d.x, -100.0f);
    EXPECT_EQ(d.y, -100.0f);
    WorldMapProgressSaveSlot slot;
    EXPECT_EQ(slot.WorldMapTurnCount, -1);
    EXPECT_TRUE(slot.currentWorldMapProgress.has_value());
    EXPECT_FALSE(slot.previousWorldMapProgress.has_value());
}
