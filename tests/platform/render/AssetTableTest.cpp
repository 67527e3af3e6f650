/*
 * Writes small JSON data files into a folder made for the test, starts a runtime on that folder,
 * and checks how materials, meshes, sprites and textures are found by key. Lookups come from two
 * sides: a scene object loaded from JSON text whose field names the asset, and a direct call on
 * the current table. Results are mostly compared by pointer, so sharing is tested as identity and
 * not as equal values. A test writes its files before it first asks for their keys.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <unistd.h>
#include <filesystem>
#include <fstream>

#include "platform/engine/LoadContext.h"
#include "platform/render/AssetTable.h"
#include "platform/render/MeshFilter.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/Sprite.h"
#include "platform/render/SpriteAtlas.h"
#include "platform/render/SpriteRenderer.h"
#include "tests/platform/render/RenderTestSupport.h"

namespace {

namespace fs = std::filesystem;
using engine::AssetTable;
using engine::Color;
using engine::Material;
using engine::MeshRenderer;

// A run whose resource folder holds the data files a test writes.
class AssetTableTest : public rendertest::RenderTest {
  protected:
    // Root given to the runtime as its asset folder. It is empty until SetUp has run, and Write
    // depends on it.
    fs::path assets;

    void SetUp() override {
        RenderTest::SetUp();
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        // The process id and the test name together keep folders apart when several test processes
        // run at once.
        assets = fs::temp_directory_path() /
                 ("render-assets-" + std::to_string(::getpid()) + "-" + info->name());
        fs::create_directories(assets / "resources");
        // The base fixture's runtime is destroyed before the new one is built. With the assignment
        // below alone, both would exist for a moment.
        runtime.reset();
        engine::RuntimeOptions options;
        options.assetsDir = assets;
        runtime = std::make_unique<engine::Runtime>(options);
    }
    void TearDown() override {
        RenderTest::TearDown();
        // Removed last, after the base class has finished its own teardown, along with everything
        // the test wrote.
        fs::remove_all(assets);
    }
    // The path is relative to the resource folder and has no extension: "Materials/Fill" becomes
    // resources/Materials/Fill.json. Missing parent folders are created.
    void Write(const std::string& path, const std::string& text) {
        const fs::path file = assets / "resources" / (path + ".json");
        fs::create_directories(file.parent_path());
        // The temporary stream closes at the end of this statement, so the file is complete before
        // a later load reads it.
        std::ofstream(file) << text;
    }
    // The material text is spliced in as raw JSON, so a caller passes its own quotes, an object or
    // null. An AssetError from the load passes through to the caller.
    MeshRenderer* RendererWith(const std::string& name, const std::string& material) {
        return Load(R"({"name": ")" + name +
                    R"(", "components": [{"type": "MeshRenderer", "fields": {"materials": [)" +
                    material + "]}}]}")
            ->GetComponent<MeshRenderer>();
    }
};

TEST_F(AssetTableTest, EveryUserOfAMaterialKeySharesOneMaterial) {
    Write("Materials/Ball Red", R"({"type": "Material", "fields": {"color": "#FF0000",
        "properties": {"floats": {"_Arc2": 360}}}})");

    MeshRenderer* a = RendererWith("A", R"("Ball Red")");
    // The object form with "asset" must reach the same material as the plain string above.
    MeshRenderer* b = RendererWith("B", R"({"asset": "Ball Red"})");
    // From code the folder is a separate argument, and the key stays without it.
    const auto byCode = AssetTable::Current().Load<Material>("Ball Red", "Materials");

    ASSERT_NE(a->sharedMaterial(), nullptr);
    EXPECT_EQ(a->sharedMaterial(), b->sharedMaterial());
    EXPECT_EQ(a->sharedMaterial(), byCode);
    EXPECT_EQ(byCode->color(), Color::red());
    EXPECT_EQ(byCode->GetFloat("_Arc2"), 360.0f);

    // Nothing is copied on lookup, so a change made through one pointer shows at every other user.
    byCode->setColor(Color::blue());
    EXPECT_EQ(b->sharedMaterial()->color(), Color::blue());
}

// Two materials answer to "Fill" here: the registered one with shader Unlit and the file with
// shader Ring. The bare key finds the registration, while the full path is a different key and so
// reaches the file.
TEST_F(AssetTableTest, AResourcePathWorksAsAKeyAndCodeRegistrationsComeFirst) {
    Write("Materials/Fill", R"({"type": "Material", "fields": {"shader": "Ring"}})");
    auto registered = std::make_shared<Material>("Unlit");
    AssetTable::Current().Register<Material>("Fill", registered);

    EXPECT_EQ(RendererWith("A", R"("Fill")")->sharedMaterial(), registered);
    EXPECT_EQ(RendererWith("B", R"("Materials/Fill")")->sharedMaterial()->shaderName(), "Ring");
}

// Each message must give both the cause and the field, so that a content author can find the bad
// entry.
TEST_F(AssetTableTest, BadReferencesFailTheLoadNamingTheField) {
    Write("Materials/Odd", R"({"type": "Material", "fields": {"properties": {"vectors": {}}}})");
    const struct {
        const char* material;
        const char* message;
    } cases[] = {
        {R"("Missing")", "no material named 'Missing'"},
        {R"({"asset": 3})", "expected an asset key"},
        {R"({"key": "Ball Red"})", "expected an asset key"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.material);
        try {
            RendererWith("A", c.material);
            // Reached only when the load did not throw. The failure is recorded and the loop goes
            // on to the remaining cases.
            ADD_FAILURE() << "loaded";
        } catch (const engine::AssetError& error) {
            EXPECT_THAT(error.what(), ::testing::HasSubstr(c.message));
            EXPECT_THAT(error.what(), ::testing::HasSubstr("field 'materials'"));
        }
    }
    // A broken data file gives no material (its error is logged by the resource loader).
    EXPECT_THROW(RendererWith("B", R"("Odd")"), engine::AssetError);
}

// An explicit null is a valid value, unlike an unknown key: the load succeeds and the slot holds
// no material.
TEST_F(AssetTableTest, NullLeavesTheSlotEmpty) {
    EXPECT_EQ(RendererWith("A", "null")->sharedMaterial(), nullptr);
}

TEST_F(AssetTableTest, MeshesComeFromRegistrationsOrTheirLoader) {
    const auto ball = rendertest::MeshStandIn();
    const auto gem = rendertest::MeshStandIn();
    AssetTable::Current().Register<engine::Mesh>("Ball", ball);
    int loads = 0;
    // The loader refers to locals of this test, so it must not be called after the body has ended.
    AssetTable::Current().SetLoader<engine::Mesh>([&](const std::string& key) {
        ++loads;
        // Null means that the loader has no such mesh; for "Cube" the table then has nothing to
        // give and the load throws.
        return key == "Gem" ? gem : nullptr;
    });
    const auto meshOf = [&](const std::string& key) {
        return Load(R"({"components": [{"type": "MeshFilter", "fields": {"mesh": ")" + key +
                    R"("}}]})")
            ->GetComponent<engine::MeshFilter>()
            ->sharedMesh();
    };

    EXPECT_EQ(meshOf("Ball"), ball);
    EXPECT_EQ(meshOf("Gem"), gem);
    EXPECT_EQ(meshOf("Gem"), gem);
    // "Ball" was registered and never reached the loader, so the count comes from the first "Gem"
    // alone.
    EXPECT_EQ(loads, 1);  // a loaded mesh is kept under its key
    EXPECT_THROW(meshOf("Cube"), engine::AssetError);
}

TEST_F(AssetTableTest, DataSpritesAreSharedPlaceholdersOfTheirSize) {
    Write("Sprites/Placeholder", R"({"type": "Sprite", "fields": {"size": [64, 32]}})");
    // The atlas names its sprite by key, so it should hold the same object that the renderer gets.
    Write("Sprites/Icons", R"({"type": "SpriteAtlas", "fields": {"sprites": ["Placeholder"]}})");
    auto* image = Load(R"({"components": [{"type": "SpriteRenderer",
        "fields": {"sprite": "Placeholder", "color": [1, 1, 1, 0.5]}}]})")
                      ->GetComponent<engine::SpriteRenderer>();
    const auto sprite = image->sprite();

    ASSERT_NE(sprite, nullptr);
    EXPECT_EQ(sprite->rect().size(), engine::Vector2(64, 32));
    ASSERT_NE(sprite->texture(), nullptr);
    EXPECT_EQ(sprite->texture()->width(), 64);
    EXPECT_EQ(image->color().a, 0.5f);
    EXPECT_EQ(AssetTable::Current()
                  .Load<engine::SpriteAtlas>("Icons", "Sprites")
                  ->GetSprite("Placeholder"),
              sprite);

    // Freeing "the sprite this image shows" must not blank every other image showing it.
    sprite->Destroy();
    // A sprite from a data file is shared, so Destroy leaves it alive, unlike a sprite made in
    // code.
    EXPECT_FALSE(sprite->destroyed());
    EXPECT_TRUE(sprite->alive());
}

TEST_F(AssetTableTest, ATextureSizeOutOfRangeIsBadContent) {
    Write("Textures/Huge", R"({"type": "Texture2D", "fields": {"size": [100000, 4]}})");
    Write("Textures/Negative", R"({"type": "Texture2D", "fields": {"size": [-1, 4]}})");
    Write("Textures/Fine", R"({"type": "Texture2D", "fields": {"size": [8, 4]}})");

    // Broken files give no asset.
    EXPECT_EQ(AssetTable::Current().Load<engine::Texture2D>("Huge", "Textures"), nullptr);
    // One bad dimension is enough. A direct Load reports a broken file with null, whereas a
    // component field naming one throws.
    EXPECT_EQ(AssetTable::Current().Load<engine::Texture2D>("Negative", "Textures"), nullptr);
    const auto fine = AssetTable::Current().Load<engine::Texture2D>("Fine", "Textures");
    ASSERT_NE(fine, nullptr);
    // 8 × 4 gives 32 pixels, which shows that the size was read from the file.
    EXPECT_EQ(fine->GetPixels32().size(), 32u);
}

}  // namespace
