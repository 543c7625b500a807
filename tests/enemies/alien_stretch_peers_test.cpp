// The alien stretch, the shipped cave that holds every alien kind: on three
// peers it holds the same aliens under the same ids (a face-hugger, a climber,
// a wild xenomorph and one wearing a brain box, a melter, a brute, a
// mosquito), its floor of alien earth and flesh, its eggs and its tube, its
// traps (a mouth, a wind sack, an earthquake pod), its nest, and the slime
// and webs in its corners. The boxed xenomorph stands with the soldiers
// (player -1) until the host's hero comes up to them: then its trigger drops
// the box on every peer, and it turns wild (player -2), throwing the box up
// off its head: one piece of the brain box's template from 12 ahead of it and
// 8 up, at 150 upward, within 1 of that place and speed.
//
// Past the nest a hero brushing through its fronds makes them curl shut and
// the pods on the back wall beyond wake in a wave, each on one frame on every
// peer, 0.1 s plus 0.1 s a column after the fronds close; the pod five columns
// out sleeps on. At the alien attack xenomorphs come in from beyond the left
// of the view, made by the host under one id each, go for the host's hero and
// die once on every peer.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <typeinfo>
#include <vector>

#include "../ai/seated_hero.hpp"
#include "../map/level_fixture.hpp"
#include "ai/polymorphic_ai.hpp"
#include "enemies/aliens/alien_brute.hpp"
#include "enemies/aliens/alien_climber.hpp"
#include "enemies/aliens/alien_melter.hpp"
#include "enemies/aliens/alien_mosquito.hpp"
#include "enemies/aliens/alien_xenomorph.hpp"
#include "feedback/effect_feedback.hpp"
#include "heroes/hero_templates.hpp"
#include "map/level_file.hpp"
#include "map/level_selection.hpp"
#include "map/map.hpp"
#include "net/networking.hpp"
#include "net/registry.hpp"
#include "objects/alien_egg.hpp"
#include "objects/alien_spawner.hpp"
#include "objects/alien_traps.hpp"
#include "objects/level_object_kinds.hpp"
#include "objects/mook_door.hpp"
#include "objects/slime_and_webs.hpp"
#include "objects/static_decorations.hpp"
#include "objects/vegetation.hpp"
#include "peer_group.hpp"
#include "projectiles/shrapnel.hpp"
#include "rules/statistics_controller.hpp"
#include "terrain/alien_earth_block.hpp"
#include "terrain/alien_flesh_block.hpp"
#include "terrain/mouth_block.hpp"
#include "units/face_hugger.hpp"
#include "units/unit_input_source.hpp"
#include "view_at.hpp"

namespace {

std::uint64_t IdOf(engine::GameObject& go) {
    return Registry::GetNID(go).GameObjectID();
}

// The aliens of the level by kind ("boxed xenomorph" for the one with the
// box), each kind's ids sorted.
std::map<std::string, std::vector<std::uint64_t>> Aliens() {
    std::map<std::string, std::vector<std::uint64_t>> out;
    auto& e = engine::Engine::Current();
    auto note = [&](const std::string& kind, engine::GameObject& go) {
        out[kind].push_back(IdOf(go));
    };
    for (Mook* a : e.FindObjectsOfType<Mook>()) {
        if (typeid(*a) == typeid(AlienFaceHugger)) note("face-hugger", a->gameObject());
        if (typeid(*a) == typeid(AlienClimber)) note("climber", a->gameObject());
        if (typeid(*a) == typeid(AlienMelter)) note("melter", a->gameObject());
        if (typeid(*a) == typeid(AlienBrute)) note("brute", a->gameObject());
        if (auto* x = dynamic_cast<AlienXenomorph*>(a))
            note(x->hasBrainBox ? "boxed xenomorph" : "xenomorph", x->gameObject());
    }
    for (AlienMosquito* m : e.FindObjectsOfType<AlienMosquito>()) note("mosquito", m->gameObject());
    for (auto& [kind, ids] : out) std::sort(ids.begin(), ids.end());
    return out;
}

// What of the alien ground the level holds, by kind: its blocks, eggs and
// tube, its traps and nest, its slime and webs.
const char* const kGroundKinds[] = {"earth",     "flesh",     "eggs", "tube",  "mouth",
                                    "wind sack", "quake pod", "nest", "slime", "webs"};
std::vector<std::size_t> AlienGround() {
    auto& e = engine::Engine::Current();
    return {e.FindObjectsOfType<AlienEarthBlock>().size(),
            e.FindObjectsOfType<AlienFleshBlock>().size(),
            e.FindObjectsOfType<AlienEggExplosive>().size(),
            e.FindObjectsOfType<AssMouthBlock>().size(),
            e.FindObjectsOfType<AlienMouthTrap>().size(),
            e.FindObjectsOfType<AlienWindSack>().size(),
            e.FindObjectsOfType<AlienEarthquakeTrap>().size(),
            e.FindObjectsOfType<AlienSpawner>().size(),
            e.FindObjectsOfType<JigglySlimeDoodad>().size(),
            e.FindObjectsOfType<CobWebDoodad>().size()};
}

// The pieces a peer throws, with where its boxed xenomorph stood and faced
// as they were thrown.
struct ThrownPieces : EffectFeedback {
    struct Throw {
        std::string piece;
        float x, y, radius, force, count, xI, yI;
        float fromX, fromY, facing;
    };
    std::vector<Throw> throws;
    engine::Ref<AlienXenomorph> xeno;
    std::vector<Throw> Of(const std::string& piece) const {
        std::vector<Throw> out;
        for (const auto& t : throws)
            if (t.piece == piece) out.push_back(t);
        return out;
    }
    void Shrapnel(::Shrapnel* original, float x, float y, float radius, float force, float count,
                  float xI, float yI) override {
        if (!xeno || !original) return;
        const float facing = xeno->transform().localScale().x < 0.0f ? -1.0f : 1.0f;
        throws.push_back({original->gameObject().name(), x, y, radius, force, count, xI, yI,
                          xeno->x, xeno->y, facing});
    }
};

AlienXenomorph* Boxed() {
    for (AlienXenomorph* x : engine::Engine::Current().FindObjectsOfType<AlienXenomorph>())
        if (x->hasBrainBox) return x;
    return nullptr;
}

TEST(AlienStretchPeers, ItHoldsEveryAlienKindAndTheHostsHeroMakesTheBrainBoxFallOnce) {
    PeerGroup peers;
    for (std::uint8_t id : {6, 7, 8}) peers.Add(id);
    peers.Connect();
    const auto path =
        std::filesystem::path(KAVOX_SOURCE_DIR) / "content/levels" / "48_the_alien_stretch.bytes";
    for (std::size_t i = 0; i < 3; ++i) {
        level_test::SetUpLevelEngine(*peers.engines[i]);
        peers.On(i, [&] {
            Networking::SetSeed(5555);
            LevelSelectionController::LoadFromMapData(LevelFile::Read(path));
            peers.engines[i]->LoadScene(LevelSceneLayout::kName);
            return 0;
        });
    }
    peers.Step(10);
    const auto aliens = peers.Collect(Aliens);
    for (const char* kind :
         {"face-hugger", "climber", "xenomorph", "boxed xenomorph", "melter", "brute", "mosquito"})
        EXPECT_FALSE(aliens[0].count(kind) == 0) << "the stretch holds a " << kind;
    EXPECT_EQ(aliens[1], aliens[0]) << "the same aliens under the same ids on peer 1";
    EXPECT_EQ(aliens[2], aliens[0]) << "on peer 2";
    const auto ground = peers.Collect(AlienGround);
    for (std::size_t k = 0; k < ground[0].size(); ++k)
        EXPECT_GT(ground[0][k], 0u) << "the stretch holds its " << kGroundKinds[k];
    EXPECT_EQ(ground[1], ground[0]);
    EXPECT_EQ(ground[2], ground[0]);

    std::vector<engine::Ref<AlienXenomorph>> boxed;
    for (std::size_t i = 0; i < 3; ++i) boxed.emplace_back(peers.On(i, Boxed));
    for (std::size_t i = 0; i < 3; ++i) {
        ASSERT_TRUE(boxed[i]) << "peer " << i;
        EXPECT_EQ(peers.On(i, [&] { return boxed[i]->playerNum(); }), -1)
            << "with the box it fights for the soldiers";
    }
    ThrownPieces thrown[3];
    for (std::size_t i = 0; i < 3; ++i)
        peers.On(i, [&] {
            thrown[i].xeno = boxed[i];
            EffectFeedback::Install(&thrown[i]);
            return 0;
        });

    // The host's hero, by the start, walks up to the guards (the trigger
    // covers columns 6 to 9); kept alive meanwhile.
    auto made = peers.CharacterOnEach<TestMarvadiAnim>("hero", 16.0f * 3, 16.0f * 3,
                                                       PID(std::uint8_t{6}), 0, true);
    std::vector<engine::Ref<TestMarvadiAnim>> heroes(made.begin(), made.end());
    auto input = std::make_shared<ScriptedUnitInput>();
    for (std::size_t i = 0; i < 3; ++i)
        peers.On(i, [&] {
            ai_test::SeatHero(*made[i], 0);
            made[i]->EnableSyncing(true, true);
            if (i == 0) made[i]->player = input;
            return 0;
        });
    UnitButtons walk;
    walk.right = true;
    // Each peer counts the times it sees the box fall, over five seconds: the
    // wild xenomorph is then left to the fight (the soldiers and the aliens
    // patrolling the ceiling about it kill it some seconds later).
    int drops[3] = {0, 0, 0};
    bool hadBox[3] = {true, true, true};
    for (int f = 0; f < 300; ++f) {
        input->Set(heroes[0] && heroes[0]->x < 16.0f * 6 ? walk : UnitButtons{});
        peers.Step(1);
        for (std::size_t i = 0; i < 3; ++i)
            peers.On(i, [&] {
                if (heroes[i]) heroes[i]->health = 100;
                AlienXenomorph* x = boxed[i].get();
                if (!x) return 0;
                if (hadBox[i] && !x->hasBrainBox) ++drops[i];
                hadBox[i] = x->hasBrainBox;
                return 0;
            });
    }
    const std::uint64_t id = peers.On(0, [&] { return IdOf(boxed[0]->gameObject()); });
    for (std::size_t i = 0; i < 3; ++i) {
        SCOPED_TRACE("peer " + std::to_string(i));
        ASSERT_TRUE(boxed[i]);
        EXPECT_EQ(peers.On(i, [&] { return IdOf(boxed[i]->gameObject()); }), id);
        EXPECT_EQ(drops[i], 1) << "the box fell once";
        EXPECT_FALSE(peers.On(i, [&] { return boxed[i]->hasBrainBox; }));
        EXPECT_EQ(peers.On(i, [&] { return boxed[i]->playerNum(); }), -2) << "wild";
        EXPECT_EQ(peers.On(i, [&] { return boxed[i]->firingPlayerNum; }), -2);
        const auto boxes = thrown[i].Of("Alien Brain Box");
        ASSERT_EQ(boxes.size(), 1u) << "one box is thrown off, once";
        const auto& b = boxes[0];
        EXPECT_FLOAT_EQ(b.x, b.fromX + 12.0f * b.facing);
        EXPECT_FLOAT_EQ(b.y, b.fromY + 8.0f);
        EXPECT_FLOAT_EQ(b.radius, 1.0f);
        EXPECT_FLOAT_EQ(b.force, 1.0f);
        EXPECT_FLOAT_EQ(b.count, 1.0f);
        EXPECT_FLOAT_EQ(b.xI, 0.0f);
        EXPECT_FLOAT_EQ(b.yI, 150.0f);
        const auto first = thrown[0].Of("Alien Brain Box");
        ASSERT_FALSE(first.empty());
        EXPECT_FLOAT_EQ(b.x, first[0].x) << "thrown from the same place on every peer";
        EXPECT_FLOAT_EQ(b.y, first[0].y);
    }
    for (std::size_t i = 0; i < 3; ++i)
        peers.On(i, [&] {
            EffectFeedback::Install(nullptr);
            return 0;
        });
}

// ---- the fronds' wave and the alien attack ----

constexpr float kFps = 60.0f;

int Frames(float seconds) {
    return static_cast<int>(std::lround(seconds * kFps));
}

// The fronds' column in the stretch; its pods stand one to five columns on.
constexpr int kFrondsColumn = 106;

// The stretch on three peers with none of its units (taken out alike on every
// peer), a view of a screen's width following each peer's copy of the host's
// hero, made at (x, y): a bare character, or a hero of the roster.
struct StretchPeers : PeerGroup {
    struct View : test_views::ViewAt {
        engine::Ref<TestMarvadiAnim> hero;
    };
    View views[3];
    std::vector<engine::Ref<TestMarvadiAnim>> heroes;
    std::shared_ptr<ScriptedUnitInput> input = std::make_shared<ScriptedUnitInput>();
    // Run on each peer after every frame of StepFollowing, with its number.
    std::function<void(std::size_t, int)> eachFrame;
    int frames = 0;

    StretchPeers(float x, float y, std::optional<HeroType> hero = std::nullopt) {
        const auto path = std::filesystem::path(KAVOX_SOURCE_DIR) / "content/levels" /
                          "48_the_alien_stretch.bytes";
        for (int i = 0; i < 3; ++i)
            Add(static_cast<std::uint8_t>(6 + i), [&](engine::Engine& en) {
                level_test::SetUpLevelEngine(en);
                Networking::SetSeed(5555);
                LevelSelectionController::LoadFromMapData(LevelFile::Read(path));
                en.LoadScene(LevelSceneLayout::kName);
            });
        for (std::size_t i = 0; i < engines.size(); ++i) Handshake(i);
        Step(10);
        for (std::size_t i = 0; i < 3; ++i)
            On(i, [&] {
                auto& e = engine::Engine::Current();
                for (TestMarvadiAnim* u : e.FindObjectsOfType<TestMarvadiAnim>())
                    e.Destroy(u->gameObject());
                for (MookDoor* d : e.FindObjectsOfType<MookDoor>())
                    d->gameObject().SetActive(false);
                views[i].cx = x;
                views[i].cy = y + 48.0f;
                CameraFeedback::Install(&views[i]);
                return 0;
            });
        std::vector<TestMarvadiAnim*> made;
        if (hero) {
            // A hero of the roster (his own frame step is what touches the
            // plants he walks on), under one id on every peer.
            for (std::size_t i = 0; i < 3; ++i)
                made.push_back(On(i, [&] {
                    auto& e = engine::Engine::Current();
                    auto& go = e.Instantiate(e.Template(hero_templates::TemplateName(hero.value())),
                                             {x, y, 0.0f}, engine::Quaternion::identity());
                    auto* u = go.GetComponent<TestMarvadiAnim>();
                    RegisterDeterministic(go);
                    u->SetOwner(PID(std::uint8_t{6}));
                    u->SetUpHero(0, hero.value(), false);
                    u->SetXY(x, y);
                    u->SetPosition();
                    return u;
                }));
            Step(2);
            for (std::size_t i = 0; i < 3; ++i)
                On(i, [&] {
                    made[i]->SetInvulnerable(false);
                    made[i]->SetInvulnerableTime(0.0f);
                    return 0;
                });
        } else {
            made = CharacterOnEach<TestMarvadiAnim>("hero", x, y, PID(std::uint8_t{6}), 0, true);
        }
        for (std::size_t i = 0; i < 3; ++i)
            On(i, [&] {
                ai_test::SeatHero(*made[i], 0);
                made[i]->EnableSyncing(true, true);
                made[i]->health = 900;
                if (i == 0) made[i]->player = input;
                views[i].hero = engine::Ref<TestMarvadiAnim>(made[i]);
                heroes.emplace_back(made[i]);
                return 0;
            });
    }
    ~StretchPeers() {
        for (std::size_t i = 0; i < engines.size(); ++i)
            On(i, [&] { return CameraFeedback::Uninstall(&views[i]), 0; });
    }
    void StepFollowing(int n = 1) {
        for (int f = 0; f < n; ++f) {
            Step(1);
            ++frames;
            for (std::size_t i = 0; i < 3; ++i)
                On(i, [&] {
                    if (TestMarvadiAnim* h = views[i].hero.get()) {
                        views[i].cx = h->x;
                        views[i].cy = h->y + 48.0f;
                    }
                    if (eachFrame) eachFrame(i, frames);
                    return 0;
                });
        }
    }
};

// The host's hero walks in from the left through the lone tuft of fronds. It
// curls over four frames of 0.045 s and, closed, wakes the pods around its
// cell: the pod d columns on (d of 1 to 4) stirs 0.1 + 0.1 d s after, the
// wave's first hand-over (count 1). The one five columns on is out of reach.
// Every peer curls the fronds and wakes each pod on the host's frames: the
// host feels the touch, and a joiner's forged word of one is refused.
TEST(AlienStretchObjectsPeers, ItsFrondsWakeThePodsBeyondInADelayedWaveOnOneFrameOnEveryPeer) {
    StretchPeers peers(16.0f * (kFrondsColumn - 3), 56.0f, HeroType::Wystrel);
    struct Seen {
        engine::Ref<DoodadAlienFronds> fronds;
        engine::Ref<DoodadAlienBackgroundDecoration> pods[5];
        int touchedAt = -1, closedAt = -1;
        int wokeAt[5] = {-1, -1, -1, -1, -1};
        int chain[5] = {-1, -1, -1, -1, -1};
    };
    Seen seen[3];
    for (std::size_t i = 0; i < 3; ++i)
        peers.On(i, [&] {
            auto& e = engine::Engine::Current();
            for (DoodadAlienFronds* f : e.FindObjectsOfType<DoodadAlienFronds>())
                if (f->collumn == kFrondsColumn) seen[i].fronds = engine::Ref<DoodadAlienFronds>(f);
            for (DoodadAlienBackgroundDecoration* p :
                 e.FindObjectsOfType<DoodadAlienBackgroundDecoration>()) {
                const int d = Map::GetCollumn(p->transform().position().x) - kFrondsColumn;
                if (d >= 1 && d <= 5)
                    seen[i].pods[d - 1] = engine::Ref<DoodadAlienBackgroundDecoration>(p);
            }
            return 0;
        });
    for (std::size_t i = 0; i < 3; ++i) {
        SCOPED_TRACE("peer " + std::to_string(i));
        ASSERT_TRUE(seen[i].fronds) << "the fronds grow at their column";
        for (int d = 0; d < 5; ++d) {
            ASSERT_TRUE(seen[i].pods[d]) << "a pod " << d + 1 << " columns on";
            ASSERT_NE(seen[i].pods[d]->animatedTexture, nullptr);
            EXPECT_FALSE(peers.On(i, [&] { return seen[i].pods[d]->animatedTexture->enabled(); }))
                << "asleep";
        }
    }
    // A joiner's forged word that a hero touched them curls nothing anywhere.
    peers.On(1, [&] {
        Networking::RPC(PID::TargetOthers(), RpcSignature(*seen[1].fronds, "CurlRPC"), false);
        return 0;
    });
    peers.StepFollowing(30);
    for (std::size_t i = 0; i < 3; ++i)
        EXPECT_FALSE(peers.On(i, [&] { return seen[i].fronds->isDead; }))
            << "a joiner's forged touch is refused, peer " << i;
    peers.eachFrame = [&](std::size_t i, int f) {
        Seen& s = seen[i];
        DoodadAlienFronds* fr = s.fronds.get();
        if (fr && fr->isDead && s.touchedAt < 0) s.touchedAt = f;
        if (fr && fr->isDead && !fr->suckingIn && s.closedAt < 0) s.closedAt = f;
        for (int d = 0; d < 5; ++d) {
            DoodadAlienBackgroundDecoration* p = s.pods[d].get();
            if (!p || s.wokeAt[d] >= 0 || !p->animatedTexture->enabled()) continue;
            s.wokeAt[d] = f;
            if (auto* m = p->GetComponent<AlienTelepathyTrigger>()) s.chain[d] = m->chainCount;
        }
    };
    UnitButtons walk;
    walk.right = true;
    const float stopAt = 16.0f * kFrondsColumn + 8.0f;
    for (int f = 0; f < Frames(6.0f) && seen[0].wokeAt[3] < 0; ++f) {
        peers.input->Set(peers.heroes[0] && peers.heroes[0]->x < stopAt ? walk : UnitButtons{});
        peers.StepFollowing();
    }
    peers.input->Set(UnitButtons{});
    // Long enough for the copies to follow, and for the fifth to have woken.
    peers.StepFollowing(Frames(1.0f));
    const Seen& host = seen[0];
    ASSERT_GE(host.touchedAt, 0) << "the host's hero curled the fronds";
    ASSERT_GE(host.closedAt, 0);
    EXPECT_NEAR(host.closedAt - host.touchedAt, Frames(4 * 0.045f), 1.0f) << "four curl frames";
    for (int d = 1; d <= 4; ++d) {
        SCOPED_TRACE("the pod " + std::to_string(d) + " columns on");
        ASSERT_GE(host.wokeAt[d - 1], 0) << "it woke";
        EXPECT_NEAR(host.wokeAt[d - 1] - host.closedAt, Frames(0.1f + 0.1f * d), 1.0f);
        EXPECT_EQ(host.chain[d - 1], 1) << "woken from the fronds' own wave";
    }
    for (int d = 2; d <= 4; ++d)
        EXPECT_NEAR(host.wokeAt[d - 1] - host.wokeAt[d - 2], Frames(0.1f), 1.0f)
            << "a tenth of a second after the one before";
    EXPECT_EQ(host.wokeAt[4], -1) << "five columns out, beyond the wave's reach";
    for (std::size_t i = 1; i < 3; ++i) {
        SCOPED_TRACE("peer " + std::to_string(i));
        EXPECT_EQ(seen[i].touchedAt, host.touchedAt) << "the fronds curl on the host's frame";
        EXPECT_EQ(seen[i].closedAt, host.closedAt);
        for (int d = 0; d < 5; ++d) {
            EXPECT_EQ(seen[i].wokeAt[d], host.wokeAt[d])
                << "pod " << d + 1 << " on the host's frame";
            EXPECT_EQ(seen[i].chain[d], host.chain[d]);
        }
    }
}

// The host's hero walks into the attack's trigger (columns 112 to 114) and
// stands there: two xenomorphs come, 2 s apart, each starting 64 beyond the
// left edge of the host's view on the target's row, made by the host under
// one id on every peer, and each goes for him. The host kills them; each dies
// once on every peer and every peer counts two deaths.
TEST(AlienStretchObjectsPeers, ItsAlienAttackBringsXenomorphsFromBeyondTheLeftEdgeWhoDieOnce) {
    StretchPeers peers(16.0f * 109, 56.0f);
    const auto killedBefore = peers.Collect([] {
        const LevelStats* s = StatisticsController::PeekStats();
        return s ? s->mooksKilled : -1;
    });
    std::vector<std::uint64_t> order[3];
    std::vector<int> madeAt[3];
    std::vector<float> startX[3], startY[3], edgeAt[3];
    std::set<std::uint64_t> noticed[3], hosts[3];
    std::map<std::uint64_t, int> deaths[3];
    std::map<std::uint64_t, bool> alive[3];
    std::map<std::uint64_t, engine::Ref<AlienXenomorph>> known[3];
    peers.eachFrame = [&](std::size_t i, int f) {
        for (AlienXenomorph* x : engine::Engine::Current().FindObjectsOfType<AlienXenomorph>()) {
            if (!x->gameObject().activeInHierarchy() || x->health <= 0) continue;
            const std::uint64_t id = IdOf(x->gameObject());
            if (known[i].count(id)) continue;
            known[i][id] = engine::Ref<AlienXenomorph>(x);
            order[i].push_back(id);
            madeAt[i].push_back(f);
            startX[i].push_back(x->x);
            startY[i].push_back(x->y);
            edgeAt[i].push_back(peers.views[i].MinX());
            if (Registry::GetNID(x->gameObject()).OwnerID().AsByte() == 6) hosts[i].insert(id);
        }
        for (auto& [id, ref] : known[i]) {
            AlienXenomorph* x = ref.get();
            if (x && x->enemyAI && (x->enemyAI->IsAlerted() || x->enemyAI->IsSuspicious()))
                noticed[i].insert(id);
            const bool now = x && x->gameObject().activeInHierarchy() && x->health > 0;
            if (alive[i].count(id) && alive[i][id] && !now) ++deaths[i][id];
            alive[i][id] = now;
        }
    };
    UnitButtons walk;
    walk.right = true;
    for (int f = 0; f < Frames(6.0f); ++f) {
        bool done = true;
        for (std::size_t i = 0; i < 3; ++i)
            done = done && order[i].size() >= 2 && noticed[i].size() >= 2;
        if (done) break;
        peers.input->Set(peers.heroes[0] && peers.heroes[0]->x < 16.0f * 113 ? walk
                                                                             : UnitButtons{});
        if (peers.heroes[0]) peers.heroes[0]->health = 900;
        peers.StepFollowing();
    }
    peers.input->Set(UnitButtons{});
    ASSERT_EQ(order[0].size(), 2u) << "two xenomorphs came on the host";
    EXPECT_NEAR(madeAt[0][1] - madeAt[0][0], Frames(2.0f), 2.0f) << "2 s apart";
    for (std::size_t k = 0; k < 2; ++k) {
        SCOPED_TRACE("xenomorph " + std::to_string(k));
        EXPECT_NEAR(startX[0][k], edgeAt[0][k] - 64.0f, 16.0f) << "64 beyond the view's left edge";
        EXPECT_LT(std::abs(startY[0][k] - 16.0f * 3), 16.0f) << "on the target's row";
    }
    for (std::size_t i = 0; i < 3; ++i) {
        SCOPED_TRACE("peer " + std::to_string(i));
        EXPECT_EQ(order[i], order[0]) << "the host's xenomorphs under its ids";
        EXPECT_EQ(hosts[i].size(), 2u) << "made by the host";
        EXPECT_EQ(noticed[i].size(), 2u) << "each went for the hero";
    }
    peers.On(0, [&] {
        for (AlienXenomorph* x : engine::Engine::Current().FindObjectsOfType<AlienXenomorph>())
            if (x->health > 0)
                x->Damage(x->health + 20, DamageType::Bullet, 0, 0, 1, nullptr, x->x, x->y + 8.0f);
        return 0;
    });
    peers.StepFollowing(180);
    const auto killedAfter = peers.Collect([] {
        const LevelStats* s = StatisticsController::PeekStats();
        return s ? s->mooksKilled : -1;
    });
    for (std::size_t i = 0; i < 3; ++i) {
        SCOPED_TRACE("peer " + std::to_string(i));
        for (std::uint64_t id : order[0]) EXPECT_EQ(deaths[i][id], 1) << "xenomorph " << id;
        EXPECT_EQ(killedAfter[i] - killedBefore[i], 2) << "two deaths counted";
    }
}

}  // namespace
