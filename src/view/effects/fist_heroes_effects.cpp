// Kestova's lightning as it is seen: each bolt drawn by the electric zap of
// the hero who threw it (made on him at his first bolt, dealing no damage of
// its own, since the world already has), and the cold flash of the picture.

#include "effects/fist_heroes_effects.hpp"

#include "effects/explosions/full_screen_flash.hpp"
#include "effects/small/electric_zap.hpp"
#include "effects/small/small_effects_looks.hpp"

LightningEffects& LightningEffects::Shared() {
    static LightningEffects sink;
    return sink;
}

void LightningEffects::LightningBolt(engine::GameObject& attacker, engine::Vector3 start,
                                     engine::Vector3 end) {
    ElectricZap* zap = attacker.GetComponent<ElectricZap>();
    if (zap == nullptr) zap = &small_effects_looks::MakeElectricZap(attacker);
    zap->Create(start, end, nullptr, nullptr, nullptr, -1, -1, 0);
}

void LightningEffects::LightningScreenFlash(float strength) {
    FullScreenFlashEffect::FlashLightning(strength);
}
