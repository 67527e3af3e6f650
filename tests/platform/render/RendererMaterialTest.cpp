/*
 * Checks when renderers share a material and when one gets a copy of its own. sharedMaterial()
 * returns what the slot holds; material() first puts a private copy into the slot if the material
 * there is shared, so merely calling it changes the renderer. Most tests give the same skin to
 * several renderers, colour it through one of these two paths, and check who else sees the change.
 */
#include <gtest/gtest.h>

#include <memory>

#include "platform/engine/World.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/SpriteRenderer.h"
#include "tests/platform/render/RenderTestSupport.h"

namespace {

using engine::Color;
using engine::Material;
using engine::MeshRenderer;

class RendererMaterialTest : public rendertest::RenderTest {
  protected:
    // Test fixtures are built anew for each test, so colours set in one test do not reach the
    // next.
    std::shared_ptr<Material> skin = std::make_shared<Material>();

    MeshRenderer* Ball(const std::string& name) {
        auto* renderer = Make(name)->AddComponent<MeshRenderer>();
        renderer->setSharedMaterial(skin);
        return renderer;
    }
    void SetUp() override {
        RenderTest::SetUp();
        skin->setName("Ball Skin");
        // Gray is not a colour any test assigns, so a skin that is still gray was not written to.
        skin->setColor(Color::gray());
    }
};

TEST_F(RendererMaterialTest, ColouringOneBallsOwnMaterialLeavesTheOthersAndTheSharedOne) {
    MeshRenderer* a = Ball("A");
    MeshRenderer* b = Ball("B");

    a->material()->setColor(Color::red());

    EXPECT_EQ(skin->color(), Color::gray());
    EXPECT_EQ(b->sharedMaterial()->color(), Color::gray());
    EXPECT_EQ(a->sharedMaterial()->color(), Color::red());  // the slot now holds the copy
    EXPECT_NE(a->sharedMaterial(), skin);
    EXPECT_EQ(a->sharedMaterial()->name(), "Ball Skin (Instance)");
    // The copy is made once: later calls reach the same material.
    EXPECT_EQ(a->material(), a->material());
}

TEST_F(RendererMaterialTest, ChangingTheSharedMaterialRecoloursOnlyItsRemainingUsers) {
    MeshRenderer* a = Ball("A");
    MeshRenderer* b = Ball("B");
    // Called for its effect: the renderer takes its copy now, before the skin turns blue, and so
    // stays gray.
    a->material();

    b->sharedMaterial()->setColor(Color::blue());

    EXPECT_EQ(skin->color(), Color::blue());
    EXPECT_EQ(a->material()->color(), Color::gray());
    // Going through sharedMaterial() never makes a copy.
    EXPECT_FALSE(b->HasOwnMaterial());
}

TEST_F(RendererMaterialTest, AssigningASharedMaterialThenAskingForTheOwnOneCopiesItAgain) {
    // The ball-skin pattern: put the skin material in, then colour "the ball's material".
    MeshRenderer* a = Ball("A");
    a->material()->setColor(Color::red());

    // Puts the skin itself into the slot and drops the red copy. The slot must count as shared
    // again, or the next line would colour the skin green.
    a->setMaterial(skin);
    a->material()->setColor(Color::green());

    EXPECT_EQ(skin->color(), Color::gray());
    EXPECT_EQ(a->sharedMaterial()->color(), Color::green());
}

TEST_F(RendererMaterialTest, AnInstantiatedCopyDoesNotShareTheOriginalsOwnMaterial) {
    MeshRenderer* original = Ball("Original");
    // Kept to show below that the original still holds this very material after it has been
    // copied.
    const auto own = original->material();
    own->setColor(Color::red());

    auto* copy = engine::Instantiate(*original);
    // Were the private material shared with the copy, this would turn the original blue.
    copy->material()->setColor(Color::blue());

    EXPECT_EQ(own->color(), Color::red());
    EXPECT_EQ(original->material(), own);
    EXPECT_NE(copy->material(), own);
}

TEST_F(RendererMaterialTest, EverySlotGetsItsOwnCopyAndAnEmptySlotAPlainMaterial) {
    auto second = std::make_shared<Material>();
    auto* renderer = Make("Multi")->AddComponent<MeshRenderer>();
    renderer->setSharedMaterials({skin, second});

    const auto own = renderer->materials();

    ASSERT_EQ(own.size(), 2u);
    EXPECT_NE(own[0], skin);
    EXPECT_NE(own[1], second);
    // The copies are written back into the slots, so a later read of the shared list returns them.
    EXPECT_EQ(renderer->sharedMaterials()[1], own[1]);

    // No material was ever assigned here; asking for one fills the empty slot instead of returning
    // null.
    auto* bare = Make("Bare")->AddComponent<engine::SpriteRenderer>();
    ASSERT_NE(bare->material(), nullptr);
    EXPECT_EQ(bare->material()->color(), Color::white());
}

TEST_F(RendererMaterialTest, MaterialCopiesAreIndependentOfTheirSource) {
    skin->SetFloat("_Arc2", 360.0f);
    // A plain copy keeps the name as it is. The "(Instance)" suffix comes from the renderer's
    // copying.
    Material copy(*skin);

    copy.SetFloat("_Arc2", 90.0f);
    copy.SetColor(Material::kColor, Color::red());

    EXPECT_EQ(copy.name(), "Ball Skin");
    EXPECT_EQ(skin->GetFloat("_Arc2"), 360.0f);
    EXPECT_EQ(skin->color(), Color::gray());
    // The constant and the literal name reach the same property, which color() reads as well.
    EXPECT_EQ(copy.GetColor("_Color"), Color::red());
}

}  // namespace
