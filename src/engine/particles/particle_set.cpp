/*
 * Keeps many particles in one flat array and turns them into a single draw item of
 * camera-independent quads. Particles enter one by one through Add or as a whole array, and both
 * ways keep out those with no energy left. Nothing here moves or ages them; subclasses do that on
 * the shared array and then call RemoveDead. Collect walks the array in order, works out frame,
 * size, turn and colour for each particle, and appends the quads to a draw list that may already
 * hold other geometry.
 */
#include "engine/particles/particle_set.hpp"

#include <algorithm>
#include <cmath>

#include "engine/engine.hpp"
#include "engine/render/texture.hpp"

namespace engine {

KAVOX_REGISTER(ParticleSet) {}

namespace {
// Each set draws from its own stream; the seeds count up per engine so runs repeat.
EngineLocal<std::int32_t> g_nextSeed;
constexpr float kDegToRad = 0.017453292f;
}  // namespace

// The random stream is not copied: the new set holds the default one until its own Awake seeds it,
// while the live particles do come along.
ParticleSet::ParticleSet(const ParticleSet& o)
    : RenderComponent(o),
      cellLowerLeft(o.cellLowerLeft),
      cellSize(o.cellSize),
      sheetFrames(o.sheetFrames),
      randomFrame(o.randomFrame),
      colorOverLife(o.colorOverLife),
      sizeOverLife(o.sizeOverLife),
      maxParticles(o.maxParticles),
      velocityScale(o.velocityScale),
      particles_(o.particles_) {}

void ParticleSet::Awake() {
    std::int32_t& next = g_nextSeed.get();
    // The seed depends on the order in which sets wake, so a change in that order changes what
    // they draw.
    next += 1;
    random_ = SeededStream(0x5eed + next);
}

void ParticleSet::SetParticles(std::vector<Particle> particles) {
    particles_ = std::move(particles);
    RemoveDead();
}

void ParticleSet::CopyParticles(const std::vector<Particle>& particles) {
    // Handing in the set's own array is allowed: assigning a vector from its own range is
    // undefined, so the copy is skipped and only the dead are dropped.
    if (&particles != &particles_) particles_.assign(particles.begin(), particles.end());
    RemoveDead();
}

bool ParticleSet::Add(const Particle& p) {
    // A particle without energy is refused too, so false does not have to mean that the set is
    // full.
    if (particleCount() >= maxParticles || p.energy <= 0.0f) return false;
    particles_.push_back(p);
    return true;
}

void ParticleSet::RemoveDead() {
    std::erase_if(particles_, [](const Particle& p) { return p.energy <= 0.0f; });
}

namespace {
float LifeOf(const Particle& p) {
    // Runs from 0 at birth to 1 at death: 1 second left of 4 gives 0.75. A start energy of 0
    // counts as newborn instead of dividing by zero, and the clamp covers particles given more
    // energy than they started with.
    return p.startEnergy > 0.0f ? std::clamp(1.0f - p.energy / p.startEnergy, 0.0f, 1.0f) : 0.0f;
}
}  // namespace

Color ParticleSet::DrawColor(const Particle& p) const {
    if (colorOverLife.empty()) return p.color;
    if (colorOverLife.size() == 1) return p.color * colorOverLife.front();
    // With three colours and a life of 0.75, `at` is 1.5, halfway between the second and the
    // third. At life 1 it is 2; capping the index at size - 2 keeps i + 1 inside the vector and
    // the blend then lands on the last colour.
    const float at = LifeOf(p) * static_cast<float>(colorOverLife.size() - 1);
    const std::size_t i = std::min(static_cast<std::size_t>(at), colorOverLife.size() - 2);
    return p.color *
           Color::Lerp(colorOverLife[i], colorOverLife[i + 1], at - static_cast<float>(i));
}

float ParticleSet::DrawSize(const Particle& p) const {
    if (sizeOverLife.empty()) return p.size;
    if (sizeOverLife.size() == 1) return p.size * sizeOverLife.front();
    const float at = LifeOf(p) * static_cast<float>(sizeOverLife.size() - 1);
    const std::size_t i = std::min(static_cast<std::size_t>(at), sizeOverLife.size() - 2);
    const float f = at - static_cast<float>(i);
    return p.size * (sizeOverLife[i] + (sizeOverLife[i + 1] - sizeOverLife[i]) * f);
}

void ParticleSet::Collect(DrawList& list) {
    if (particles_.empty()) return;
    const Material* m = drawMaterial();
    const Texture* tex = m ? m->mainTexture() : nullptr;
    const float tw = tex && tex->width > 0 ? static_cast<float>(tex->width) : 0.0f;
    const float th = tex && tex->height > 0 ? static_cast<float>(tex->height) : 0.0f;
    const int frames = std::max(1, sheetFrames);

    DrawItem item;
    item.material = m;
    item.firstVertex = static_cast<std::uint32_t>(list.vertices.size());
    item.firstIndex = static_cast<std::uint32_t>(list.indices.size());
    item.vertexCount = static_cast<std::uint32_t>(particles_.size() * 4);
    item.indexCount = static_cast<std::uint32_t>(particles_.size() * 6);
    // Written in place, four vertices and six indices a particle.
    list.vertices.resize(list.vertices.size() + item.vertexCount);
    list.indices.resize(list.indices.size() + item.indexCount);
    // Taken after both resizes, since growing a vector can move its storage.
    Vertex* vertex = list.vertices.data() + item.firstVertex;
    std::uint32_t* index = list.indices.data() + item.firstIndex;
    std::uint32_t base = item.firstVertex;
    // The strip's row is the same for every particle, and a frame's columns
    // are worked out again only for a particle on another frame than the one
    // before (most of a set's particles share theirs).
    const bool sheet = tw > 0.0f && th > 0.0f;
    // The lower edge has the larger v: a cell with its lower left at y 16, 16 high, on a texture
    // 64 high runs from 0.25 up to 0. Without a usable texture size the whole texture is shown.
    const float v0 = sheet ? cellLowerLeft.y / th : 1.0f;
    const float v1 = sheet ? (cellLowerLeft.y - cellSize.y) / th : 0.0f;
    float u0 = 0.0f, u1 = 1.0f;
    int columnsOf = -1;
    // With no colours or sizes over the life, a particle is drawn in its own.
    const bool ownColor = colorOverLife.empty(), ownSize = sizeOverLife.empty();
    for (const Particle& p : particles_) {
        int frame = p.frame;
        if (frame < 0) {
            const float life = p.startEnergy > 0.0f ? 1.0f - p.energy / p.startEnergy : 0.0f;
            // With 8 frames and a life of 0.75 this is frame 6; at life 1 the product is 8, which
            // the clamp holds at 7.
            frame = std::clamp(static_cast<int>(life * static_cast<float>(frames)), 0, frames - 1);
        }
        if (sheet && frame % frames != columnsOf) {
            columnsOf = frame % frames;
            const float x = cellLowerLeft.x + cellSize.x * static_cast<float>(columnsOf);
            u0 = x / tw;
            u1 = (x + cellSize.x) / tw;
        }
        const float h = (ownSize ? p.size : DrawSize(p)) * 0.5f;
        // Half the quad's length along its axis, its axis turned by (c, s), and
        // how far its middle lies from the particle along that axis.
        float along = h, c = 1.0f, s = 0.0f, shift = 0.0f;
        const float speed = std::sqrt(p.velocity.x * p.velocity.x + p.velocity.y * p.velocity.y);
        if (velocityScale != 0.0f && speed > 0.0f) {
            c = p.velocity.x / speed;
            s = p.velocity.y / speed;
            // Size 4, scale 0.5 and speed 20 give h 2, along 7 and shift 5: the streak runs from 2
            // behind the position to 12 ahead, 14 long. Speed is measured in x and y alone.
            along = h + 0.5f * std::fabs(velocityScale) * speed;
            shift = 0.5f * velocityScale * speed;
        } else if (p.rotation != 0.0f) {
            c = std::cos(p.rotation * kDegToRad);
            s = std::sin(p.rotation * kDegToRad);
        }
        const std::uint32_t packed = Color32::FromColor(ownColor ? p.color : DrawColor(p)).Packed();
        const float corner[4][2] = {
            {shift - along, -h}, {shift + along, -h}, {shift + along, h}, {shift - along, h}};
        const float uv[4][2] = {{u0, v0}, {u1, v0}, {u1, v1}, {u0, v1}};
        for (int k = 0; k < 4; ++k) {
            // The turn is about the particle's position, not the quad's middle, so the shift turns
            // with it.
            const float dx = corner[k][0] * c - corner[k][1] * s;
            const float dy = corner[k][0] * s + corner[k][1] * c;
            *vertex++ = {p.position.x + dx, p.position.y + dy, p.position.z,
                         uv[k][0],          uv[k][1],          packed};
        }
        // Indices count from the start of the whole list, which is why `base` began at
        // firstVertex.
        for (std::uint32_t i : {0u, 1u, 2u, 0u, 2u, 3u}) *index++ = base + i;
        base += 4;
    }
    list.items.push_back(item);
    Stamp(list.items.back(), transform().position().z);
}

}  // namespace engine
