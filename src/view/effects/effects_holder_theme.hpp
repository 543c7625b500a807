/*
 * Lets debris code reach the current theme's emitters and colours without holding the component
 * itself. The static getters name a field, or a pair of colour fields, by pointer to member and
 * pass it to Get or Pick. Both of these ask Instance() anew on each call, so the answers follow a
 * change of theme. Awake is what makes a holder current, so until one has run callers receive null
 * emitters and black.
 */
#pragma once
// The debris look of the current level theme: the particle emitters of each
// debris material and two end colours per material, from which every particle of
// a spray takes its own shade. The holder woken last is the current one; after it
// is destroyed the accessors answer none (and the colour pickers black) until the
// next level's holder wakes.

#include "engine/engine.hpp"
#include "engine/particles/particle_emitter.hpp"

class EffectsHolderTheme : public engine::Behaviour {
    KAVOX_COMPONENT(EffectsHolderTheme, engine::Behaviour)

  public:
    using Emitter = engine::Ref<engine::ParticleEmitter>;
    using Color = engine::Color;
    EffectsHolderTheme() = default;

    // The two colours of a pair are the ends of a straight blend: a draw of 0 gives the first.
    // Both alphas are 1 here, so blending these defaults keeps 1 whatever the draw.
    Color dirtColor1{0.5f, 0.4f, 0.25f, 1}, dirtColor2{0.35f, 0.27f, 0.16f, 1};
    Color fleshColor1{0.4f, 0.28f, 0.3f, 1}, fleshColor2{0.32f, 0.21f, 0.25f, 1};
    Color woodColor1{0.66f, 0.53f, 0.3f, 1}, woodColor2{0.35f, 0.27f, 0.2f, 1};
    // Green is 0.33 at both ends, so with these defaults the shades of sand differ only in red and
    // blue.
    Color sandColor1{0.52f, 0.33f, 0.167f, 1}, sandColor2{0.41f, 0.33f, 0.3f, 1};
    // Channels may move in opposite directions: from the first bone colour to the second, red and
    // green fall while blue rises from 0.25 to 0.37.
    Color boneColor1{0.45f, 0.4f, 0.25f, 1}, boneColor2{0.37f, 0.33f, 0.37f, 1};

    // An emitter left unset reads as null through its getter, the same answer as when there is no
    // holder, so a caller can't tell the two cases apart and has to handle null either way.
    Emitter particlesAlienEarthDots;
    Emitter particlesDirtDots, particlesDirtSmall1, particlesDirtSmall2, particlesDirtSmall3,
        particlesDirtSmallWhite, particlesDirtSmallerWhite, particlesSmallerWhite;
    Emitter particlesFleshDots, particlesFleshSmall1, particlesFleshSmall2, particlesFleshSmall3,
        particlesFleshMedium1;
    Emitter particlesSandDots, particlesSandSmall1, particlesBoneDots, particlesBoneSmall;
    Emitter particlesMetalSmall1;
    Emitter woodParticles1, woodParticles2, woodParticles3, woodParticlesDots, woodDarkParticles1,
        woodDarkParticles2, woodDarkParticles3, woodDarkParticles4;
    Emitter metalParticles1, metalParticles2, shinyMetalParticles1, shinyMetalParticles2,
        scrapParticles1, scrapParticles2, scrapParticles3, scrapParticles4, scrapParticles5,
        scrapParticlesTiny1, scrapParticlesTiny2;
    Emitter alienScrapParticles1, alienScrapParticles2, alienScrapParticles3, alienScrapParticles4,
        alienScrapParticles5, alienScrapParticlesTiny1, alienScrapParticlesTiny2;

    // Returns a plain pointer that gives no ownership, or null when no holder is current. Ask
    // again at each use instead of keeping it, since the holder may be destroyed or replaced in
    // between.
    static EffectsHolderTheme* Instance();

    using E = engine::ParticleEmitter*;
    // Naming the field as a pointer to member touches no object, so these getters can be called
    // with no holder present; Get applies it only after its null check.
    static E GetDotsDirtEmitter() { return Get(&EffectsHolderTheme::particlesDirtDots); }
    static E GetSmallDirtEmitter1() { return Get(&EffectsHolderTheme::particlesDirtSmall1); }
    static E GetSmallDirtEmitter2() { return Get(&EffectsHolderTheme::particlesDirtSmall2); }
    static E GetSmallDirtEmitter3() { return Get(&EffectsHolderTheme::particlesDirtSmall3); }
    static E GetSmallDirtWhiteEmitter() {
        return Get(&EffectsHolderTheme::particlesDirtSmallWhite);
    }
    static E GetSmallerDirtWhiteEmitter() {
        return Get(&EffectsHolderTheme::particlesDirtSmallerWhite);
    }
    static E GetSmallerWhiteEmitter() { return Get(&EffectsHolderTheme::particlesSmallerWhite); }
    static E GetDotsFleshEmitter() { return Get(&EffectsHolderTheme::particlesFleshDots); }
    static E GetSmallFleshEmitter1() { return Get(&EffectsHolderTheme::particlesFleshSmall1); }
    static E GetSmallFleshEmitter2() { return Get(&EffectsHolderTheme::particlesFleshSmall2); }
    static E GetSmallFleshEmitter3() { return Get(&EffectsHolderTheme::particlesFleshSmall3); }
    static E GetMediumFleshEmitter() { return Get(&EffectsHolderTheme::particlesFleshMedium1); }
    static E GetDotsSandEmitter() { return Get(&EffectsHolderTheme::particlesSandDots); }
    static E GetSmallSandEmitter1() { return Get(&EffectsHolderTheme::particlesSandSmall1); }
    static E GetDotsBoneEmitter() { return Get(&EffectsHolderTheme::particlesBoneDots); }
    static E GetSmallBoneEmitter() { return Get(&EffectsHolderTheme::particlesBoneSmall); }
    static E GetSmallMetalEmitter1() { return Get(&EffectsHolderTheme::particlesMetalSmall1); }
    static E GetWoodEmitter1() { return Get(&EffectsHolderTheme::woodParticles1); }
    static E GetWoodEmitter2() { return Get(&EffectsHolderTheme::woodParticles2); }
    static E GetWoodEmitter3() { return Get(&EffectsHolderTheme::woodParticles3); }
    static E GetWoodEmitterDots() { return Get(&EffectsHolderTheme::woodParticlesDots); }
    static E GetWoodDarkEmitter1() { return Get(&EffectsHolderTheme::woodDarkParticles1); }
    static E GetWoodDarkEmitter2() { return Get(&EffectsHolderTheme::woodDarkParticles2); }
    static E GetWoodDarkEmitter3() { return Get(&EffectsHolderTheme::woodDarkParticles3); }
    static E GetWoodDarkEmitter4() { return Get(&EffectsHolderTheme::woodDarkParticles4); }
    static E GetMetalEmitter1() { return Get(&EffectsHolderTheme::metalParticles1); }
    static E GetMetalEmitter2() { return Get(&EffectsHolderTheme::metalParticles2); }
    static E GetShinyMetalEmitter1() { return Get(&EffectsHolderTheme::shinyMetalParticles1); }
    static E GetShinyMetalEmitter2() { return Get(&EffectsHolderTheme::shinyMetalParticles2); }
    static E GetScrapEmitter1() { return Get(&EffectsHolderTheme::scrapParticles1); }
    static E GetScrapEmitter2() { return Get(&EffectsHolderTheme::scrapParticles2); }
    static E GetScrapEmitter3() { return Get(&EffectsHolderTheme::scrapParticles3); }
    static E GetScrapEmitter4() { return Get(&EffectsHolderTheme::scrapParticles4); }
    static E GetScrapEmitter5() { return Get(&EffectsHolderTheme::scrapParticles5); }
    static E GetScrapEmitterTiny1() { return Get(&EffectsHolderTheme::scrapParticlesTiny1); }
    static E GetScrapEmitterTiny2() { return Get(&EffectsHolderTheme::scrapParticlesTiny2); }

    // Each call makes a fresh draw, so code that needs one shade for several parts of a particle
    // must keep the result instead of calling twice.
    static Color GetRandomDirtColor() {
        return Pick(&EffectsHolderTheme::dirtColor1, &EffectsHolderTheme::dirtColor2);
    }
    static Color GetRandomFleshColor() {
        return Pick(&EffectsHolderTheme::fleshColor1, &EffectsHolderTheme::fleshColor2);
    }
    // With the default wood pair and a draw of 0.25, red is 0.66 + (0.35 - 0.66) * 0.25 = 0.5825,
    // green 0.465 and blue 0.275.
    static Color GetRandomWoodColor() {
        return Pick(&EffectsHolderTheme::woodColor1, &EffectsHolderTheme::woodColor2);
    }
    static Color GetRandomSandColor() {
        return Pick(&EffectsHolderTheme::sandColor1, &EffectsHolderTheme::sandColor2);
    }
    static Color GetRandomBoneColor() {
        return Pick(&EffectsHolderTheme::boneColor1, &EffectsHolderTheme::boneColor2);
    }

    // Takes over as the current holder without looking at the previous one. With two holders
    // alive, the static getters see only the later one, even for fields it leaves unset.
    void Awake() override;

  private:
    // The single place where the emitter getters check for a missing holder; a new getter should
    // go through here to keep the null answer.
    static E Get(Emitter EffectsHolderTheme::*field) {
        EffectsHolderTheme* h = Instance();
        return h ? (h->*field).get() : nullptr;
    }
    // Blends from a towards b by one random amount. Both members are read from the same holder, so
    // a shade never mixes two themes.
    static Color Pick(Color EffectsHolderTheme::*a, Color EffectsHolderTheme::*b);
};
