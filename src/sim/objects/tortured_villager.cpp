#include "objects/tortured_villager.hpp"

#include <cmath>

#include "engine/math/random.hpp"
#include "map/map.hpp"
#include "net/connect.hpp"
#include "net/networking.hpp"
#include "net/registry.hpp"
#include "net/rpc_security.hpp"
#include "objects/level_object_registry.hpp"
#include "objects/level_object_templates.hpp"
#include "objects/switches.hpp"
#include "units/unit.hpp"

KAVOX_LEVEL_OBJECT("Jungle Torture Post", level_object_templates::TorturePostTemplate);

KAVOX_REGISTER(TorturedVillager) {
    t.Method("ArmVillager", &TorturedVillager::ArmVillager);
    // The sender is checked against the unit it names.
    AllowedRPC(t, "FreeVillagerRPC", &TorturedVillager::FreeVillagerRPC, RpcRule::Anyone);
}

void TorturedVillager::Awake() {
    const bool male = engine::Random::value() < 0.5f;
    if (maleHead) maleHead->SetActive(male);
    if (femaleHead) femaleHead->SetActive(!male);
    const std::string& prefab = male ? maleVillagerPrefab : femaleVillagerPrefab;
    engine::Engine& e = gameObject().engine();
    if (prefab.empty() || !e.HasTemplate(prefab)) return;
    engine::GameObject& villager =
        e.Instantiate(e.Template(prefab), transform().position() + engine::Vector3{0, 16, 0},
                      engine::Quaternion::identity(), &transform());
    // Nothing hurts the captive while it waits on the post, and nobody sees
    // it there: it joins the level's units when it is freed.
    if (auto* v = villager.GetComponent<Villager>()) {
        v->invulnerableOnPost = true;
        v->SetInvulnerable(true);
        Map::RemoveUnit(v);
    }
    villager.SetActive(false);
    villagerInstance = &villager;
    captivePlace_ = villager.transform().localPosition();
}

void TorturedVillager::ArmVillager(Unit* activatingUnit) {
    if (VillagerFreed) return;
    // Freed here at once (a broken post is switched off straight after), and
    // on every other peer by the call; the first to arrive frees it there.
    FreeVillagerRPC(activatingUnit);
    if (!Connect::IsOffline())
        Networking::RPC(PID::TargetOthers(), RpcSignature(*this, "FreeVillagerRPC"), false,
                        activatingUnit);
    for (MobileSwitch* sw : gameObject().GetComponentsInChildren<MobileSwitch>(true)) {
        sw->Collapse();
        break;
    }
}

void TorturedVillager::FreeVillagerRPC(Unit* activatingUnit) {
    if (!Switch::SentForOwnUnit(gameObject(), activatingUnit, true, "freeing the villager")) return;
    if (VillagerFreed) return;
    VillagerFreed = true;
    if (turturedSprite) turturedSprite->SetActive(false);
    engine::GameObject* villager = villagerInstance.get();
    if (!villager) return;
    // He comes down from the post's top to its foot. A copy placed since (a
    // peer that joined after the post broke took his place from the host's
    // join sync, which names the post dead after the units' states) already
    // stands where the host's does.
    const engine::Vector3 at = villager->transform().localPosition();
    const bool held =
        std::abs(at.x - captivePlace_.x) < 0.5f && std::abs(at.y - captivePlace_.y) < 0.5f;
    Map* map = Map::Instance();
    villager->transform().SetParent(map ? &map->transform() : nullptr, true);
    const engine::Vector3 p = villager->transform().position();
    if (held) villager->transform().SetPosition({p.x, p.y + spawnOffsetY, p.z});
    villager->SetActive(true);
    auto* v = villager->GetComponent<Villager>();
    if (!v) return;
    v->RegisterUnit();
    // Every peer frees its copy here, so every peer arms it here too.
    if (activatingUnit && freeVillagerAlreadyArmed)
        v->ArmLocal(activatingUnit->playerNum());
    else if (!activatingUnit)
        v->MakeVulnerable();
}
