#include "heroes/rescue_vek.hpp"

#include "players/hero_controller.hpp"
#include "rules/statistics_controller.hpp"

void RescueVek::Start() {
    KavoxObject::Start();
    HeroController::RegisterRescueVek(this);
    StatisticsController::RegisterRescueVek();
}

void RescueVek::Free() {
    if (freed || gibbed) return;
    freed = true;
    gameObject().SetActive(true);
    HeroController::RegisterRescueVek(this);
}

void RescueVek::GibNow(DamageType, float xI_, float yI_) {
    if (gibbed) return;
    gibbed = true;
    health = 0;
    xI = xI_;
    yI = yI_;
    engine::Destroy(gameObject());
}

KAVOX_REGISTER(RescueVek) {}
