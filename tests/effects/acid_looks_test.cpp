// What a dog wears in acid: a mega dog takes the big dog's covered material,
// its skeletons (standing, or lying when it died first) and its melt, and a
// plain dog keeps the dog's.

#include <gtest/gtest.h>

#include "effects/acid_looks.hpp"
#include "effects/content/effects_art.hpp"
#include "effects/gibs/gib.hpp"
#include "effects_fixture.hpp"
#include "enemies/mook_dog.hpp"
#include "engine/render/sprite_sm.hpp"

namespace {

// Adds a maker of dogs to the effects fixture. The body sprite is set up before MookDog is added,
// so the dog has a quad to dress from the start.
class AcidLooks : public effects_test::EffectsFixture {
  protected:
    MookDog& Dog(bool mega) {
        auto& go = engine_.CreateObject("dog");
        go.AddComponent<engine::SpriteSM>().Setup(16, 16, {0, 16}, {16, 16});
        auto& dog = go.AddComponent<MookDog>();
        dog.isMegaDog = mega;
        dog.SetXY(80.0f, 40.0f);
        return dog;
    }
};

// The local places of a skeleton's bones, in the order they fall.
std::vector<engine::Vector3> Bones(const GibHolder& skeleton) {
    // Kept in child order, so comparing two lists checks the order of the bones as well as their
    // places.
    std::vector<engine::Vector3> at;
    for (engine::Transform* bone : skeleton.transform().children())
        at.push_back(bone->localPosition());
    return at;
}

TEST_F(AcidLooks, AMegaDogWearsTheBigDogsAcidLookAndAPlainDogTheDogs) {
    MakeLevel();
    // Stops here without the art, since the materials and templates compared below depend on it.
    ASSERT_TRUE(EffectsArt::Get().loaded());
    struct Case {
        bool mega, dead;
        // Pointers to members let a row name the controller field it expects; the loop reads that
        // field through fx_.
        engine::Ref<GibHolder> EffectsController::*skeleton;
        engine::Ref<engine::GameObject> EffectsController::*melt;
    } cases[] = {
        {true, false, &EffectsController::bigDogSkeletonPrefab, &EffectsController::acidMeltBigDog},
        {true, true, &EffectsController::deadBigDogSkeletonPrefab,
         &EffectsController::acidMeltDeadBigDog},
        {false, false, &EffectsController::dogSkeletonPrefab, &EffectsController::acidMeltDog},
        {false, true, &EffectsController::deadDogSkeletonPrefab,
         &EffectsController::acidMeltDeadDog},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.mega ? "mega" : "plain") + (c.dead ? ", dead" : ", alive"));
        // A fresh dog for each row, so no material, skeleton or melt carries over from the row
        // before.
        MookDog& dog = Dog(c.mega);
        auto* body = dog.GetComponent<engine::SpriteSM>();
        // Taken before the acid is applied, because covering may replace the material. It is the
        // expected result for a plain dog when the controller has no covered material for dogs.
        const auto own = body->sharedMaterial();

        acid_looks::CoverInAcid(dog);
        if (c.mega) {
            ASSERT_TRUE(fx_->bigDogCoveredInAcidMaterial);
            EXPECT_EQ(body->sharedMaterial(), fx_->bigDogCoveredInAcidMaterial);
            // The same material object must come from the art by name, which ties the controller's
            // field to the mega dog's own sheet.
            EXPECT_EQ(body->sharedMaterial(), EffectsArt::Get().Material("dog_mega_acid", false));
        } else {
            EXPECT_NE(body->sharedMaterial(), fx_->bigDogCoveredInAcidMaterial);
            EXPECT_EQ(body->sharedMaterial(),
                      fx_->dogCoveredInAcidMaterial ? fx_->dogCoveredInAcidMaterial : own);
        }

        acid_looks::MakeSkeleton(dog, c.dead);
        const auto* skeleton = dynamic_cast<GibHolder*>(dog.instantiatedSkeleton.get());
        ASSERT_NE(skeleton, nullptr);
        const GibHolder* expected = ((*fx_).*c.skeleton).get();
        ASSERT_NE(expected, nullptr);
        // The dog holds an instance and not the template itself, so the two are matched by where
        // their bones lie.
        EXPECT_EQ(Bones(*skeleton), Bones(*expected));

        acid_looks::MakeMelting(dog, c.dead);
        ASSERT_NE(dog.meltingSprite.get(), nullptr);
        const engine::GameObject* melt = ((*fx_).*c.melt).get();
        ASSERT_NE(melt, nullptr);
        // The melt is an instance too, and its sprite width is what tells which template it came
        // from.
        EXPECT_FLOAT_EQ(dog.meltingSprite->GetComponent<engine::SpriteSM>()->width(),
                        melt->GetComponent<engine::SpriteSM>()->width());
    }
    // The big dog's pieces are not the standing body's the plain dog shares.
    EXPECT_NE(Bones(*fx_->bigDogSkeletonPrefab), Bones(*fx_->dogSkeletonPrefab));
    // Without these differences the loop could pass with the wrong template: equal bones or equal
    // widths would hide a mega dog given the plain dog's pieces, or a living one given the dead
    // one's skeleton.
    EXPECT_NE(Bones(*fx_->bigDogSkeletonPrefab), Bones(*fx_->deadBigDogSkeletonPrefab));
    EXPECT_GT(fx_->acidMeltBigDog->GetComponent<engine::SpriteSM>()->width(),
              fx_->acidMeltDog->GetComponent<engine::SpriteSM>()->width());
}

}  // namespace
