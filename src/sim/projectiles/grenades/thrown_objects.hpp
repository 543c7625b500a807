#pragma once
// Things that fly, bounce and can be picked up and thrown like grenades but never
// explode: their death only makes their own mess and removes them. A coconut
// hangs in its tree until it is knocked down, survives a few hard bounces and
// knocks and splits; a martini glass shatters at its first touch (a unit it
// bounces off earns the thrower the martini award); a bag of rubbish bursts at
// its first hard bounce or knock. Coconuts and bags stand in the level: every
// peer breaks its own, and the owner's copy (or the host's) tells the others
// when it is gone. A shot's knock on one is its shot's owner's to decide, and
// lands on every peer on the same frame.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "projectiles/grenades/grenade.hpp"

class Unit;

class Coconut : public Grenade {
    KAVOX_COMPONENT(Coconut, Grenade)

  public:
    int bounces = 0;
    int bulletHits = 0;
    int maxBounces = 6;
    int maxBulletHits = 5;
    // Its own say on whether it dies once out of view; the piece's setter is
    // ignored. In network play the view is the one every peer shares, not this
    // peer's camera: each peer's camera frames its own stretch of the level.
    bool shouldKillIfNotVisible = true;
    std::string deathClip = "coconut_crack";

    bool ShouldKillIfNotVisible() const override;
    void SetShouldKillIfNotVisible(bool) override {}
    void Bounce(bool bounceX, bool bounceY) override;
    void Knock(float xDiff, float yDiff, float xI_, float yI_) override;
    using Grenade::Launch;
    void Launch(float x_, float y_, float xI_, float yI_) override;
    void Death() override;
    // From the owner of the shot's firer alone (the call's rule, on `firer`,
    // its first argument): the knock that shot dealt the coconut or bag `grenade`, held to the
    // moment `at` on the level's clock. A grenade no shot knocks, a force past a shot's speed, a
    // reach past 64, a value that is not a number, or more knocks waiting on it than
    // kMostHeldKnocks is refused.
    static void ShotKnockRPC(Unit* firer, Grenade* grenade, float xDiff, float yDiff, float xI_,
                             float yI_, double at);
    // Shaken out of its tree with the speed (xI_, yI_): knocked, as a palm's
    // hard shake knocks its coconuts, or let go to drop, as a jungle tree
    // drops one at a time. Offline at once; in network play the host's shake
    // alone drops it: the host holds the fall as a hit on a block is held and
    // tells the others its moment, so it falls on every peer on one frame.
    // Another peer's shake of the tree drops nothing.
    void ShakeDown(float xI_, float yI_, bool knock);
    // From the host alone: the coconut falls out of its tree at the moment `at`
    // on the level's clock. A speed past 100 either way, a value that is not a
    // number, or a fall already waiting on it is refused.
    static void FallRPC(Coconut* coconut, float xI_, float yI_, bool knock, double at);
    // A fall that waits for its moment here.
    bool fallWaiting = false;
    // The fall that waited here has landed (or found it gone).
    void FallLanded() { heldFall_.reset(); }
    // On the host: a shot's knock it decided and holds to the moment `at`,
    // kept with the peers its word went to until it lands (its `serial`).
    void NoteHeldKnock(std::uint32_t serial, float xDiff, float yDiff, float xI_, float yI_,
                       double at);
    void HeldKnockLanded(std::uint32_t serial);

    // In network play a level's coconut bounces off the units on the host's
    // copy alone, each peer's copies of the units standing apart from the
    // host's: the host tells the others where it stood and how it flew at the
    // end of the step of its flight it bounced in, its hard bounces counted,
    // and each copy takes that after its own step of that number (flying its
    // steps since again when it is past it). Another copy meets no unit.
    //
    // Its flight off its tree keeps to the moment on the level's clock that
    // the fall or knock landed for (past whole frames of which it flew those
    // at once): a peer whose frames fell behind the clock (a stall, whose time
    // its clock kept) flies the frames it lost at its next step, as its
    // clock's other objects make up their time. One that stood still a frame
    // counts none.
    bool Step() override;
    // The fall or knock that took it off its tree landed `past` seconds past
    // its moment on the level's clock.
    void FlightMoment(double past);
    // From the host alone: the coconut's bounce off a unit, as it stood after
    // the step `step` of its flight. A place, speed or life out of bounds, a
    // count past any it reaches, a step further back than kMostStepsBack or
    // more bounces waiting on it than kMostUnitBounces is refused.
    static void UnitBounceRPC(Coconut* coconut, std::int32_t step, float x_, float y_, float xI_,
                              float yI_, float r_, float rI_, float life_, std::int32_t bounces_);
    static constexpr int kMostStepsBack = 240;
    static constexpr int kMostUnitBounces = 8;
    // The host's bounces off units that wait for their step here.
    int UnitBouncesWaiting() const { return static_cast<int>(unitBounces_.size()); }

    void Start() override;
    // Grown to hang (a palm's, a crown's), before its start has run: where it
    // will hang once it has, with the player it counts for and the life its
    // start gives it (its stream's first draw, read from a copy of the
    // stream). Grown on the frame the world is hashed in (a late copy's palm
    // growing its coconuts as its first second comes), it is read so, as the
    // other copies show it. None once started, or for one not grown to hang.
    struct AsItWillHang {
        float x = 0.0f, y = 0.0f, life = 0.0f;
        int playerNum = 0;
    };
    std::optional<AsItWillHang> BeforeItsStart() const;
    // The join state: nothing while it hangs as it grew; once it is off its
    // tree (knocked, let go or thrown), where it is and how it flies, its
    // bounces and hits, the steps of its flight, the player it counts for and
    // its stream's draws, so a peer that joins later puts its copy where the
    // sender's is (a copy that has not started yet takes it as it starts). A
    // fall the host decided and holds still, whose word never went to the
    // joiner (it was not yet among the host's peers), comes with it, and the
    // joiner holds it to the same moment. So do the knocks of shots the host
    // decided and holds that way.
    VantorStream& PackState(VantorStream& stream) override;
    VantorStream& UnpackState(VantorStream& stream) override;

  protected:
    void WakeStep() override;
    void RunLife() override;
    void BounceOffEnemies() override;

  private:
    // The host's word decides its bounces off units here.
    bool UnitBouncesByWord();
    struct UnitBounce {
        std::int32_t step = 0;
        float x = 0.0f, y = 0.0f, xI = 0.0f, yI = 0.0f, r = 0.0f, rI = 0.0f, life = 0.0f;
        std::int32_t bounces = 0;
    };
    // Where it stands, how it flies and its hard bounces, as `flight` has them.
    void TakeFlight(const UnitBounce& flight);
    void TakeUnitBounce(const UnitBounce& bounce);
    void ApplyUnitBounce(const UnitBounce& bounce);
    std::vector<UnitBounce> unitBounces_;
    bool unitBounceToTell_ = false;
    // The moment on the level's clock its flight stands for at its step
    // `flightSteps_` (set on the frame `flightFrame_`), and the frame of its
    // last own step.
    void MakeUpLostFrames();
    std::optional<double> flightAt_;
    int flightSteps_ = 0;
    std::uint64_t flightFrame_ = 0, lastFrame_ = 0;
    bool stepping_ = false;
    struct Loose {
        bool loose = false, flying = false;
        float x = 0.0f, y = 0.0f, xI = 0.0f, yI = 0.0f, r = 0.0f, rI = 0.0f, life = 0.0f;
        std::int32_t bounces = 0, bulletHits = 0, playerNum = -1, draws = 0, steps = 0;
        bool fall = false, fallKnock = false;
        float fallXI = 0.0f, fallYI = 0.0f;
        double fallAt = 0.0;
        struct Knock {
            float xDiff = 0.0f, yDiff = 0.0f, xI = 0.0f, yI = 0.0f;
            double at = 0.0;
        };
        std::vector<Knock> knocks;
        template <class F>
        void Fields(F& f);
    };
    void TakeLoose(const Loose& loose);
    // Grown here after the owner's join sync came: asks the owner for its state.
    void AskForStateIfMadeAfterTheSync();
    // The knocks of shots that came here by the shot's word and those that came
    // in a state asked for, the last kMostHeldKnocks of each, until the same
    // knock comes by the other: whether `knock` came by the other already
    // (`byWord`: it comes by its word now), and then it is not held again.
    std::vector<Loose::Knock> wordKnocks_, askedKnocks_;
    bool KnockCameBefore(const Loose::Knock& knock, bool byWord);
    // The fall the host decided and holds, and the peers its word went to.
    struct HeldFall {
        float xI = 0.0f, yI = 0.0f;
        bool knock = false;
        double at = 0.0;
        std::vector<std::uint8_t> told;
    };
    std::optional<HeldFall> heldFall_;
    struct HeldKnock {
        std::uint32_t serial = 0;
        Loose::Knock knock;
        std::vector<std::uint8_t> told;
    };
    std::vector<HeldKnock> heldKnocks_;
    // Off its tree here: knocked, let go or thrown.
    bool loose_ = false;
    bool started_ = false;
    std::optional<Loose> joinedLoose_;
};

class MartiniGlass : public Grenade {
    KAVOX_COMPONENT(MartiniGlass, Grenade)

  public:
    // Set once it wakes: a glass that bounces off a unit earns its thrower the award.
    bool giveMartiniAchievement = false;
    // The player the award went to, -1 while none did.
    int martiniAwardedTo = -1;

    void Bounce(bool bounceX, bool bounceY) override;
    void Death() override;
    void MakeEffects() override;

  protected:
    void WakeStep() override;
};

class TrashBag : public Grenade {
    KAVOX_COMPONENT(TrashBag, Grenade)

  public:
    std::string trashSound = "trash_bag_burst";
    int bounces = 0;
    int bulletHits = 0;
    bool dropCustomParticleColor = false;
    engine::Color particleColor1{0, 0, 0, 0}, particleColor2{0, 0, 0, 0};
    float rM = 1.0f;

    void Start() override;
    void Bounce(bool bounceX, bool bounceY) override;
    void Knock(float xDiff, float yDiff, float xI_, float yI_) override;
    using Grenade::Launch;
    void Launch(float x_, float y_, float xI_, float yI_) override;
    void ThrowGrenade(float XI, float YI, float newX, float newY, int playerNum_) override;
    bool Step() override;
    void Death() override;
    void PlayDeathSound(float volume);
    void RunWarnings() override {}

  protected:
    void WakeStep() override;
    void RunLife() override {}
};

namespace thrown_objects {
// The hard bounce of a coconut or a bag: a landing poof when it falls fast onto a
// floor, and one more hard bounce counted (the object's life ended past `limit`)
// when it hits hard or bounces off a unit. True when it was a hard bounce.
bool HardBounce(Grenade& g, int& bounces, int limit, bool bounceX, bool bounceY);
// Once woken, a coconut or bag tells the others of its end only where that word
// may be sent: on its owner's peer or the host's.
void TellItsEnd(Grenade& g);
// A shot meets a coconut or a bag. Offline, and for a shot made on no owner's
// word, it is knocked at once. In network play a shot of its owner's word is
// that owner's to decide: the owner holds the knock as a hit on a block is held
// and tells the others its moment, so every peer knocks its copy on the same
// frame; another peer's copy of the shot knocks nothing (the owner's word
// brings the knock). Each peer's copy of the shot met it on that peer's view of
// the owner, a tenth of a second or more from the owner's, and knocked it then,
// or met it on one peer only where the copies already lay apart.
void ShotKnock(engine::Behaviour* shot, Grenade& g, float xDiff, float yDiff, float xI, float yI);
// The most knocks of shots that may wait for their moment on one coconut or
// bag (one splits at its sixth).
constexpr int kMostHeldKnocks = 32;
// The knocks of shots waiting for their moment on `g` here.
int HeldKnocks(const Grenade& g);
// A bag of rubbish, as its template and the level's bags have it.
void DressTrashBag(engine::GameObject& go);
}  // namespace thrown_objects
