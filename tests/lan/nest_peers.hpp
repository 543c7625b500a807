#pragma once
// Loopback peers on a floor with a face huggers' nest at column 10 (x 160),
// each with the view 40 right of it and a hero of its own at x 400. The brains
// think nothing, so a hugger turns alert from its release alone, and each peer
// logs the releases it sounds.

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "../ai/seated_hero.hpp"
#include "../objects/alien_traps_fixture.hpp"
#include "../support/peer_group.hpp"
#include "ai/polymorphic_ai.hpp"
#include "feedback/sound_feedback.hpp"
#include "net/networking.hpp"
#include "objects/alien_spawner.hpp"
#include "units/face_hugger.hpp"

namespace lan_test {

inline const std::vector<std::string> kNestLevel = {
    "........................................", "........................................",
    "........................................", "........................................",
    "SSSSSSSSSSSSSSSSSSSSSSSSSSSSSSSSSSSSSSSS",
};

// The releases a peer sounds.
class ReleaseLog : public SoundFeedback {
  public:
    int releases = 0;
    void PlayNamedClipAt(const std::string& name, float, V3, float) override {
        if (name == "alien_spawner_release") ++releases;
    }
};

struct NestPeers : PeerGroup {
    static constexpr std::size_t kMost = 3;
    alien_traps_test::RectCamera cameras[kMost];
    ReleaseLog logs[kMost];

    NestPeers() { PolymorphicAI::thinkingEnabled = false; }
    ~NestPeers() {
        for (std::size_t i = 0; i < engines.size(); ++i)
            On(i, [] {
                CameraFeedback::Install(nullptr);
                SoundFeedback::Install(nullptr);
                return 0;
            });
        PolymorphicAI::thinkingEnabled = true;
    }
    // Peer `id` loads the nest's level; the handshake and the hero are the
    // caller's, in the order its case needs.
    void AddNestPeer(std::uint8_t id) {
        alien_traps_test::RectCamera* camera = &cameras[engines.size()];
        ReleaseLog* log = &logs[engines.size()];
        PeerGroup::Add(id, [camera, log](engine::Engine& e) {
            level_test::SetUpLevelEngine(e);
            Networking::SetSeed(77);
            auto data = level_test::Draw(kNestLevel);
            data->DoodadList().push_back(
                std::make_shared<DoodadInfo>(GridPoint::New(10, 1), DoodadType::AlienSpawner, 0));
            LevelSelectionController::LoadFromMapData(data);
            e.LoadScene(LevelSceneLayout::kName);
            camera->minX = 200.0f;
            camera->maxX = 600.0f;
            CameraFeedback::Install(camera);
            SoundFeedback::Install(log);
        });
    }
    // Peer i's hero, seated as its player 0, at x 400.
    void SeatHeroOn(std::size_t i) {
        On(i, [] {
            auto& hero = engine::GameObject::Create("hero").AddComponent<TestMarvadiAnim>();
            hero.SetUpHero(0, false);
            hero.SetXY(400.0f, 8.0f);
            hero.SetPosition();
            ai_test::SeatHero(hero, 0);
            return 0;
        });
    }
    static AlienSpawner* Nest() {
        return engine::Engine::Current().FindObjectOfType<AlienSpawner>();
    }
    static AlienFaceHugger* Hugger() {
        return engine::Engine::Current().FindObjectOfType<AlienFaceHugger>();
    }
};

}  // namespace lan_test
