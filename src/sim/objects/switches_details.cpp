// The shop switch: it shows its price when a hero comes near (not while an
// enemy is about, unless it may), its description when the hero stands at it,
// and is used once.
#include "engine/console/console.hpp"
#include "feedback/effect_feedback.hpp"
#include "map/map.hpp"
#include "net/state_fields.hpp"
#include "objects/switches.hpp"
#include "players/player_queries.hpp"
#include "units/unit.hpp"
#include "units/unit_searches.hpp"

KAVOX_REGISTER(SwitchWithDetails) {}

void SwitchWithDetails::Start() {
    Switch::Start();
    SetXY(transform());
    HideCosts();
    HideDescription();
}

void SwitchWithDetails::Update() {
    Switch::Update();
    if (used_ || Map::State().isEditing) return;
    const bool heroNear = PlayerQueries::IsPlayerNearby(x, y, reactRange, reactRange / 2.0f);
    const float enemyRange = reactRange + 8.0f;
    const bool show =
        heroNear && (canShowAroundEnemies || !MapUnitSearches::IsEnemyUnitNearby(
                                                 5, x, y, enemyRange, enemyRange / 2.0f, false));
    if (show) {
        ShowCosts();
        hidden = false;
        if (PlayerQueries::IsPlayerNearby(x, y, showDetailRange, showDetailRange))
            ShowDescription();
        else
            HideDescription();
    } else if (!hidden) {
        hidden = true;
        HideCosts();
        HideDescription();
    }
    if (perkSprite)
        perkSprite->SetActive(bubble && EffectFeedback::Get().IsBubbleAtRest(bubble.get()));
}

void SwitchWithDetails::ShowCosts() {
    // The players' dollars and the run's bombardment clock belong to the
    // roguelike runs, which this game does not have; the price bubble shows.
    if (bubble) EffectFeedback::Get().ShowBubble(bubble.get());
}

void SwitchWithDetails::HideCosts() {
    if (bubble && EffectFeedback::Get().IsBubbleAtRest(bubble.get()))
        EffectFeedback::Get().SendBubbleAway(bubble.get());
}

void SwitchWithDetails::ShowDescription() {
    if (descriptionObject) descriptionObject->SetActive(true);
}

void SwitchWithDetails::HideDescription() {
    if (descriptionObject) descriptionObject->SetActive(false);
}

void SwitchWithDetails::Deactivate() {
    HideDescription();
    HideCosts();
    used_ = true;
}

void SwitchWithDetails::Activate(Unit* unit) {
    if (Map::State().isEditing || used_) return;
    HideDescription();
    if (perkSprite) perkSprite->SetActive(false);
    used_ = true;
    if (bubble) EffectFeedback::Get().SendBubbleAway(bubble.get());
    engine::Console::Log("Buy item " + gameObject().name());
    BuyThing(unit ? unit->playerNum() : -1);
    Switch::Activate(unit);
}

namespace {
struct ShopJoinState {
    bool used = false;
    template <class F>
    void Fields(F& f) {
        f("used", used);
    }
};
}  // namespace

bool SwitchWithDetails::ChangedSinceBuilt() const {
    return Switch::ChangedSinceBuilt() || used_;
}

void SwitchWithDetails::PackOwnJoinState(VantorStream& stream) {
    PackStateFields(stream, ShopJoinState{used_});
}

std::function<void()> SwitchWithDetails::ReadOwnJoinState(VantorStream& stream) {
    const ShopJoinState j =
        UnpackStateFields(stream, ShopJoinState{}, StateRead::Refuse, "a shop switch's");
    return [this, j] {
        if (!j.used || used_) return;
        // Used as the owner's was, without buying anything here.
        if (perkSprite) perkSprite->SetActive(false);
        if (bubble) EffectFeedback::Get().SendBubbleAway(bubble.get());
        Deactivate();
    };
}
