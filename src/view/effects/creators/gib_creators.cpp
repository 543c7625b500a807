/*
 * Launches gibs modelled on template children of a holder. The holder forms collect the children
 * that carry a Gib, vary the force for each and hand them one by one to CreateGib, which copies
 * the template and launches the copy. A template's place within its holder decides both where the
 * copy appears and how fast it flies. The nested form differs: it makes no copies and throws the
 * holder's own children.
 */
#include "effects/creators/gib_creators.hpp"

#include "core/random/effects_random.hpp"
#include "effects/effects_controller.hpp"
#include "effects/gibs/gib.hpp"
#include "engine/render/render_component.hpp"

using EC = EffectsController;

namespace {

// The children of a holder that carry a gib.
std::vector<Gib*> ChildGibs(GibHolder& holder) {
    std::vector<Gib*> out;
    for (engine::Transform* child : holder.transform().children())
        if (Gib* g = child->gameObject().GetComponent<Gib>()) out.push_back(g);
    return out;
}

// Returns null for a gib without a render component.
GibCreators::MaterialRef OwnMaterial(Gib& g) {
    auto* r = g.GetComponent<engine::RenderComponent>();
    return r ? r->sharedMaterial() : nullptr;
}

// A factor between 0.8 and 1.2, drawn separately for each axis, so gibs of one burst vary in
// direction as well as speed.
float Jitter() {
    return 0.8f + 0.4f * EffectsRandom::value();
}

}  // namespace

void GibCreators::CreateGib(Gib* original, MaterialRef material, float centerX, float centerY,
                            float xForce, float yForce, float xI, float yI, int flip) {
    if (!original) return;
    Gib* copy = EC::InstantiateEffect(original, {});
    if (!copy) return;
    if (auto* r = copy->GetComponent<engine::RenderComponent>()) r->SetSharedMaterial(material);
    engine::SpriteSM* ts = original->GetComponent<engine::SpriteSM>();
    // The sprite frame is read from the template and given to the copy before launch.
    if (ts)
        copy->SetupSprite(original->doesRotate, ts->lowerLeftPixel(), ts->pixelDimensions(),
                          ts->offset(), original->rotateFrames);
    // The local offset is the launch direction: 0.0625 is 1/16, so a template 16 units right of
    // centre with xForce 100 and xI 20 starts at 120 along x. One at the centre gets only xI and
    // yI. A flip of -1 mirrors the position and the thrown part of the x speed, but not xI.
    const engine::Vector3 l = original->transform().localPosition();
    const auto f = static_cast<float>(flip);
    copy->Launch(centerX + f * l.x, centerY + l.y, f * l.x * 0.0625f * xForce + xI,
                 l.y * 0.0625f * yForce + yI);
}

void GibCreators::CreateGib(Gib* original, MaterialRef material, float centerX, float centerY,
                            float, float, float xForce, float yForce, float xI, float yI,
                            int flip) {
    // The hit point is ignored; this form launches exactly like the one without it.
    CreateGib(original, std::move(material), centerX, centerY, xForce, yForce, xI, yI, flip);
}

void GibCreators::CreateGibs(GibHolder* holder, float x, float y, float xForce, float yForce,
                             float xI, float yI) {
    if (!holder) return;
    for (Gib* g : ChildGibs(*holder))
        CreateGib(g, OwnMaterial(*g), x, y, xForce * Jitter(), yForce * Jitter(), xI, yI, 1);
}

void GibCreators::CreateGibs(GibHolder* holder, MaterialRef material, float x, float y,
                             float xForce, float yForce, float xI, float yI) {
    if (!holder) return;
    // The one material passed in replaces each gib's own.
    for (Gib* g : ChildGibs(*holder))
        CreateGib(g, material, x, y, xForce * Jitter(), yForce * Jitter(), xI, yI, 1);
}

void GibCreators::CreateGibs(GibHolder* holder, float centerX, float centerY, float hitX,
                             float hitY, float xForce, float yForce, float xI, float yI) {
    if (!holder) return;
    for (Gib* g : ChildGibs(*holder))
        CreateGib(g, OwnMaterial(*g), centerX, centerY, hitX, hitY, xForce * Jitter(),
                  yForce * Jitter(), xI, yI, 1);
}

void GibCreators::CreateGibs(GibHolder* holder, int count, float x, float y, float xForce,
                             float yForce, float xI, float yI) {
    CreateGibs(holder, count, x, y, xForce, yForce, xI, yI, 1);
}

void GibCreators::CreateGibs(GibHolder* holder, int count, float x, float y, float xForce,
                             float yForce, float xI, float yI, int flip) {
    if (!holder) return;
    const std::vector<Gib*> gibs = ChildGibs(*holder);
    if (gibs.empty()) return;
    // Templates are picked with repetition, so count may exceed the number of templates and the
    // same piece may fly twice. The upper bound of Range has to be exclusive for the index to stay
    // valid.
    for (int i = 0; i < count; ++i) {
        Gib* g =
            gibs[static_cast<std::size_t>(EffectsRandom::Range(0, static_cast<int>(gibs.size())))];
        CreateGib(g, OwnMaterial(*g), x, y, xForce * Jitter(), yForce * Jitter(), xI, yI, flip);
    }
}

// Uses up the holder: its gibs are detached and thrown themselves, so a second call finds none of
// them.
void GibCreators::CreateGibsFromNestedGibHolder(GibHolder* holder, float, float, float xForce,
                                                float yForce, float xI, float yI) {
    if (!holder) return;
    const auto children = holder->transform().children();
    for (auto it = children.rbegin(); it != children.rend(); ++it) {
        Gib* g = (*it)->gameObject().GetComponent<Gib>();
        // Children without a gib stay attached to the holder.
        if (!g) continue;
        (*it)->SetParent(nullptr, true);
        g->gameObject().SetActive(true);
        // Read after detaching, so each gib launches from where it already is in the world.
        const engine::Vector3 at = g->transform().position();
        // The force is the same for each gib and does not depend on its offset: an xForce of 160
        // adds 10 to xI.
        g->Launch(at.x, at.y, xForce * 0.0625f + xI, yForce * 0.0625f + yI);
    }
}
