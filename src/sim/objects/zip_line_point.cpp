// The poles of a zipline: pairing two into one cable, hardening the ground they
// stand on, turning away from a wall, and the templates the themes use.

#include <cmath>

#include "engine/physics/layers.hpp"
#include "engine/render/mesh.hpp"
#include "engine/render/sprite_sm.hpp"
#include "map/map.hpp"
#include "map/map_collision.hpp"
#include "objects/hanging_things.hpp"
#include "objects/level_object_registry.hpp"
#include "objects/zip_line.hpp"
#include "terrain/block.hpp"
#include "terrain/theme_templates.hpp"

KAVOX_REGISTER(ZiplinePoint) {
    t.Method("HoverDoodadBeingDestroyed", &ZiplinePoint::HoverDoodadBeingDestroyed);
}
KAVOX_REGISTER(ZiplineFlip) {}

// ---- pairing ----

void ZiplinePoint::SetupZipline() {
    // Works from either pole of a pair, but only this one needs otherPoint set; the partner's link
    // is filled in below. Without a partner or a cable template nothing changes.
    ZiplinePoint* other = otherPoint.get();
    if (other == nullptr) return;
    engine::Engine& e = gameObject().engine();
    if (!e.HasTemplate(zipLinePrefab)) return;
    const engine::Vector3 mine = transform().position(), theirs = other->transform().position();
    // The start is the higher pole, or the left one at equal height.
    isStartPoint = !(theirs.y > mine.y) && (theirs.y < mine.y || theirs.x > mine.x);
    // For level poles at x = 0 and x = 100, the left one is the start whichever of them makes the
    // call.
    other->isStartPoint = !isStartPoint;
    const ZiplinePoint& start = isStartPoint ? *this : *other;
    const ZiplinePoint& end = isStartPoint ? *other : *this;
    auto& go = e.Instantiate(e.Template(zipLinePrefab), (mine + theirs) * 0.5f,
                             engine::Quaternion::identity());
    auto* line = go.GetComponent<ZipLine>();
    // A template without a ZipLine is no use as a cable, so the new object is removed before
    // either pole refers to it.
    if (line == nullptr) {
        e.Destroy(go);
        return;
    }
    // Both poles hold the cable and each other, so whichever goes first can remove the cable and
    // release its partner.
    zipLine = line;
    other->zipLine = line;
    other->otherPoint = this;
    // These settings and the anchors must be in place before the cable's Start, which reads them
    // for its length, colour and washing.
    line->startExtended = true;
    line->isTelephoneLine = isTelephonePole;
    engine::Vector3 from = start.transform().position() + engine::Vector3{0, 0, -11.0f};
    engine::Vector3 to = end.transform().position() + engine::Vector3{0, 0, -11.0f};
    // This pole's offsets serve both ends: poles at y = 100 with an anchorYOffet of 36 hang the
    // cable at 136. The z does not last, as ZipLine::Start sets its own.
    for (engine::Vector3* a : {&from, &to}) *a += {0.0f, anchorYOffet, 1.0f + anchorZOffet};
    if (flipEndPoint) to.y += flippedYOffet;
    // A positive offset moves both ends inwards and a negative one outwards. With 7, ends at 0 and
    // 200 become 7 and 193; with -7 they become -7 and 207.
    if (from.x < to.x) {
        from.x += anchorXOffet;
        to.x -= anchorXOffet;
    } else {
        from.x -= anchorXOffet;
        to.x += anchorXOffet;
    }
    line->fromAnchorPoint = from;
    line->toAnchorPoint = to;
}

// Takes the pair apart but leaves both poles standing, with their start marks cleared, so
// SetupZipline can pair them again.
void ZiplinePoint::ResetZipline() {
    if (ZiplinePoint* other = otherPoint.get()) {
        other->otherPoint = nullptr;
        other->isStartPoint = false;
        other->zipLine = nullptr;
        isStartPoint = false;
        otherPoint = nullptr;
    }
    if (ZipLine* line = zipLine.get()) gameObject().engine().Destroy(line->gameObject());
    zipLine = nullptr;
}

// Clears the links on both sides before the pole goes, so the partner keeps no pointer to it or to
// the cable. A second call finds nothing left to do, which matters because both the message and
// OnDestroy come here.
void ZiplinePoint::Forget() {
    if (ZiplinePoint* other = otherPoint.get()) {
        other->zipLine = nullptr;
        other->otherPoint = nullptr;
    }
    if (ZipLine* line = zipLine.get()) gameObject().engine().Destroy(line->gameObject());
    zipLine = nullptr;
    otherPoint = nullptr;
}

void ZiplinePoint::HoverDoodadBeingDestroyed() {
    Forget();
}

void ZiplinePoint::OnDestroy() {
    Forget();
}

// ---- standing ----

void ZiplinePoint::Start() {
    // Mirrors only the end pole, and only when it is marked for flipping.
    if (!isStartPoint && flipEndPoint) {
        const engine::Vector3 s = transform().localScale();
        transform().SetLocalScale({-s.x, s.y, s.z});
    }
}

void ZiplinePoint::Update() {
    // The editor check comes before firstFrame is spent, so a pole placed while editing still
    // hardens its ground on the first frame of play.
    if (!firstFrame || Map::State().isEditing) return;
    firstFrame = false;
    // By now firstFrame is used up, so a pole without map collision on that frame does not try
    // again.
    if (!gameObject().engine().FindService<MapCollision>()) return;
    const int mask = engine::LayerMask::GetMask({"Ground", "IndestructibleGround"});
    const engine::Vector3 p = transform().position();
    auto harden = [&](engine::Vector3 from, engine::Vector3 way, float reach) {
        auto hit = Map::Collision().Raycast(from, way, reach, mask);
        // Only the first thing hit counts; if it has no Block, nothing behind it is marked.
        if (!hit || hit->object == nullptr) return;
        if (Block* b = hit->object->GetComponent<Block>()) {
            // The block stays as it is for now. The mark takes effect when it collapses, leaving
            // steel in its place to carry the pole.
            b->replaceOnCollapse = true;
            b->replacementBlockType = GroundType::Steel;
        }
    };
    // Starts 1 above the pole's position and reaches 96 down, so ground a little way below is
    // still found.
    if (makeGroundUnderneathSteel) harden({p.x, p.y + 1.0f, 0.0f}, {0, -1, 0}, 96.0f);
    if (makeGroundAtSidesSteel) {
        harden({p.x, p.y, 0.0f}, {-1, 0, 0}, 16.0f);
        harden({p.x, p.y, 0.0f}, {1, 0, 0}, 16.0f);
    }
}

void ZiplineFlip::Awake() {
    // All the work is done once in this call, so the component needs no updates afterwards.
    SetEnabled(false);
    // The point has to be on the object already, which is why Pole adds it before the ZiplineFlip.
    auto* point = GetComponent<ZiplinePoint>();
    if (point == nullptr || !gameObject().engine().FindService<MapCollision>()) return;
    const engine::Vector3 p = transform().position();
    const int mask = engine::LayerMask::GetMask({"Ground", "IndestructibleGround"});
    if (Map::Collision().Raycast({p.x, p.y, 0.0f}, {1, 0, 0}, 16.0f, mask)) {
        const engine::Vector3 s = transform().localScale();
        // The absolute value makes the pole face away from the wall whatever its sign was, so a
        // second run would not turn it back.
        transform().SetLocalScale({-std::abs(s.x), s.y, s.z});
        // SetupZipline uses this offset only from the pole it is called on, for both ends of the
        // cable.
        point->anchorXOffet = -7.0f;
    } else {
        point->anchorXOffet = 7.0f;
    }
}

// ---- templates ----

namespace zipline_templates {

namespace {
void Pole(engine::Engine& e, const std::string& poleName, const std::string& cableName) {
    // The builder keeps its own copy of cableName, because it may run long after Pole has
    // returned.
    e.RegisterTemplate(poleName, [cableName](engine::GameObject& go) {
        auto& point = go.AddComponent<ZiplinePoint>();
        point.zipLinePrefab = cableName;
        // The cable hangs from the pole's top, 36 above the cell's middle.
        point.anchorYOffet = 36.0f;
        theme_templates::AddSprite(go, {"zipline", "zipline_pole"}, true);
        if (auto* sprite = go.GetComponent<engine::SpriteSM>()) sprite->SetOffset({0, -8.0f, 0});
        go.AddComponent<ZiplineFlip>();
    });
}
}  // namespace

void Register(engine::Engine& e, const std::string& poleName, const std::string& cableName) {
    e.RegisterTemplate(cableName, [](engine::GameObject& go) {
        go.AddComponent<ZipLine>();
        // ZipLine::Start picks up this renderer instead of adding one, and sets the width again
        // from lineWidth.
        auto& line = go.AddComponent<engine::LineRenderer>();
        line.startWidth = line.endWidth = 1.5f;
    });
    Pole(e, poleName, cableName);
}

void RegisterWashingLine(engine::Engine& e, const std::string& poleName,
                         const std::string& cableName) {
    std::vector<std::string> items;
    for (const char* cell :
         {"washing_shirt", "washing_trousers", "washing_sock", "washing_sheet"}) {
        // The cable's name is put in front, as in "Washing Line washing_shirt", so washing lines
        // with different cable names do not share item templates.
        const std::string name = cableName + " " + cell;
        e.RegisterTemplate(name, [cell](engine::GameObject& go) {
            go.AddComponent<WashingLineHangingItem>();
            // Pegged at its top: the item hangs from where it is placed.
            theme_templates::AddSprite(go, {"objects", cell});
            if (auto* sprite = go.GetComponent<engine::SpriteSM>())
                sprite->SetAnchor(engine::SpriteAnchor::UpperCenter);
        });
        items.push_back(name);
    }
    e.RegisterTemplate(cableName, [items](engine::GameObject& go) {
        auto& cable = go.AddComponent<ZipLine>();
        // A filled list is what makes ZipLine::Start hang washing. The names are copied into the
        // builder since items ends with this function.
        cable.hangingObjects = items;
        // A pale cord.
        cable.ziplineRightColor = cable.ziplineLeftColor = {0.85f, 0.82f, 0.75f, 1.0f};
        cable.lineWidth = 1.0f;
        go.AddComponent<engine::LineRenderer>().startWidth = 1.0f;
    });
    Pole(e, poleName, cableName);
}

}  // namespace zipline_templates

// The level's name for the object becomes the pole template. The cable name must differ between
// the two kinds of pole, because SetupZipline finds the cable by that string alone.
KAVOX_LEVEL_OBJECT("Jungle Zipline Pole", [](engine::Engine& e, const std::string& name) {
    zipline_templates::Register(e, name, "Zipline Cable");
});
KAVOX_LEVEL_OBJECT("Jungle Washing Line Pole", [](engine::Engine& e, const std::string& name) {
    zipline_templates::RegisterWashingLine(e, name, "Washing Line");
});
