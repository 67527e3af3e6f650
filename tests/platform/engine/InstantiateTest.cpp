// Templates: deep copies with their references moved into the copy, and JSON documents.
#include <gtest/gtest.h>

#include "platform/engine/Resources.h"
#include "platform/engine/SceneLoader.h"
#include "platform/engine/TypeRegistry.h"
#include "tests/support/EngineTest.h"

using namespace engine;

namespace {

// Has fields of plain, math, list and reference types, so one component exercises each kind of
// value a document can bind. The defaults matter for fields a document leaves out.
struct Linker : Component {
    int value = 0;
    float speed = 1.0f;
    std::string label;
    Vector3 offset;
    Color tint;
    std::vector<int> numbers;
    Handle<GameObject> target;  // inside or outside the copied tree
    Handle<Linker> peer;        // a component reference
    std::vector<Handle<GameObject>> list;
};

class InstantiateTest : public enginetest::EngineTest {
  protected:
    // Documents name the component and its fields by these strings, so a field missing here would
    // be reported as unknown. The bad-document tests derive from this fixture and rely on the same
    // names.
    void SetUp() override {
        TypeRegistry::Instance()
            .Component<Linker>("Linker")
            .Field("value", &Linker::value)
            .Field("speed", &Linker::speed)
            .Field("label", &Linker::label)
            .Field("offset", &Linker::offset)
            .Field("tint", &Linker::tint)
            .Field("numbers", &Linker::numbers)
            .Field("target", &Linker::target)
            .Field("peer", &Linker::peer)
            .Field("list", &Linker::list);
    }
};

TEST_F(InstantiateTest, ReferencesIntoTheCopiedTreeMoveToTheCopyOthersStay) {
    GameObject* outside = Make("outside");
    GameObject* original = Make("original");
    GameObject* inner = Make("inner");
    inner->SetParent(original);
    auto* link = original->AddComponent<Linker>();
    auto* innerLink = inner->AddComponent<Linker>();
    link->value = 7;
    link->target = inner;
    link->peer = innerLink;
    // Mixes a reference out of the tree with one into it, so each list element must be judged by
    // itself.
    link->list = {outside, inner};
    innerLink->target = outside;

    GameObject* copy = Instantiate(*original);
    auto* copyLink = copy->GetComponent<Linker>();
    ASSERT_NE(copy, original);
    EXPECT_EQ(copyLink->value, 7);
    // The copy's child at the same place is the counterpart of `inner`; pointing at `inner` itself
    // would tie the copy to the original.
    EXPECT_EQ(copyLink->target.get(), copy->child(0));
    EXPECT_EQ(copyLink->peer.get(), copy->child(0)->GetComponent<Linker>());
    EXPECT_EQ(copyLink->list[0].get(), outside);
    EXPECT_EQ(copyLink->list[1].get(), copy->child(0));
    // The outward reference sits on a child here, so the rule is checked below the root too.
    EXPECT_EQ(copy->child(0)->GetComponent<Linker>()->target.get(), outside);
    EXPECT_NE(copy->GetInstanceID(), original->GetInstanceID());
}

TEST_F(InstantiateTest, InstantiatePlacesTheCopyBeforeAwake) {
    // Notes the pose and parent inside Awake, because after Instantiate returns nobody could tell
    // whether they were set before or after that call.
    struct Where : Component {
        Vector3 atAwake;
        GameObject* parentAtAwake = nullptr;
        void Awake() override {
            atAwake = transform().position();
            parentAtAwake = gameObject().parent();
        }
    };
    // Detached, so Awake does not run on the template itself and the notes come from the copies.
    auto proto = GameObject::CreateDetached("proto");
    proto->AddComponent<Where>();
    GameObject* holder = Make("holder");
    holder->transform().setPosition({10, 0, 0});
    GameObject* a = Instantiate(*proto, {1, 2, 3}, Quaternion::identity());
    GameObject* b = Instantiate(*proto, &holder->transform());
    EXPECT_EQ(a->GetComponent<Where>()->atAwake, Vector3(1, 2, 3));
    EXPECT_EQ(b->GetComponent<Where>()->parentAtAwake, holder);
    // The template's local position is zero and is kept under the new parent, so the world
    // position is the holder's: 10 + 0 on x.
    EXPECT_EQ(b->transform().position(), Vector3(10, 0, 0));
}

TEST_F(InstantiateTest, ObjectDocumentsBindFieldsAndReferences) {
    // "Level/Ball" is a path that starts at the root's own name, while "ball" is an id declared on
    // the child. Both are used before the child appears in the text, so references can be bound
    // only once the whole tree is known.
    const auto doc = nlohmann::json::parse(R"({
        "name": "Level", "tag": "Game", "position": [1, 2, 0], "rotation": [0, 0, 90],
        "components": [{"type": "Linker", "fields": {
            "value": 3, "speed": 2.5, "label": "坑", "offset": [1, 2, 3], "tint": "#FF000080",
            "numbers": [1, 2], "target": {"path": "Level/Ball"}, "peer": {"ref": "ball"},
            "list": [{"ref": "ball"}, null]}}],
        "children": [{"name": "Ball", "id": "ball", "active": false,
                      "components": [{"type": "Linker", "enabled": false}]}]
    })");
    auto root = SceneLoader::LoadObject(doc, "Level.json");
    auto* link = root->GetComponent<Linker>();
    EXPECT_EQ(root->tag(), "Game");
    EXPECT_EQ(link->value, 3);
    EXPECT_FLOAT_EQ(link->speed, 2.5f);
    EXPECT_EQ(link->label, "坑");
    EXPECT_EQ(link->offset, Vector3(1, 2, 3));
    // The last two hex digits are the alpha: 0x80 is 128, so 128 / 255, about 0.502.
    EXPECT_NEAR(link->tint.a, 128 / 255.0f, 1e-6f);
    EXPECT_EQ(link->numbers, (std::vector<int>{1, 2}));
    // The child is inactive and its component disabled, yet both lookups must find them.
    EXPECT_EQ(link->target.get(), root->child(0));
    // The id names an object, but the field holds a component, so the object's Linker is taken.
    EXPECT_EQ(link->peer.get(), root->child(0)->GetComponent<Linker>());
    // The null entry keeps its place in the list, so the size is 2 and not 1.
    EXPECT_EQ(link->list.size(), 2u);
    EXPECT_FALSE(root->child(0)->activeSelf());
    EXPECT_FALSE(root->child(0)->GetComponent<Linker>()->enabled());
    // Rotations are given in degrees and pass through a quaternion, hence the tolerance.
    EXPECT_NEAR(root->transform().localEulerAngles().z, 90.0f, 1e-3f);
}

struct BadDocument {
    const char* name;
    const char* json;
    const char* message;  // part of the error text
};

class BadDocuments : public InstantiateTest, public ::testing::WithParamInterface<BadDocument> {};

TEST_P(BadDocuments, ErrorsNameFileObjectAndField) {
    const auto doc = nlohmann::json::parse(GetParam().json);
    // A plain EXPECT_THROW could not look at the text. An exception of another type is not caught
    // here and fails the test as well.
    try {
        SceneLoader::LoadObject(doc, "Broken.json");
        FAIL() << "expected an error";
    } catch (const AssetError& error) {
        EXPECT_NE(std::string(error.what()).find(GetParam().message), std::string::npos)
            << error.what();
        // The document is already parsed when it is passed in, so the error can know the file only
        // from the second argument.
        EXPECT_NE(std::string(error.what()).find("Broken.json"), std::string::npos);
    }
}

// Objects are named by their path from the root, as in 'A/B', so an error in a nested child can be
// found. The misspelled 'vlaue' is the input under test. The "set" rows separate three failures:
// no such child, a child without the component, and an entry without fields.
INSTANTIATE_TEST_SUITE_P(
    Cases, BadDocuments,
    ::testing::Values(
        BadDocument{"unknown_type", R"({"name":"A","components":[{"type":"Nope"}]})",
                    "object 'A': unknown component type 'Nope'"},
        BadDocument{"unknown_field",
                    R"({"name":"A","components":[{"type":"Linker","fields":{"vlaue":1}}]})",
                    "field 'vlaue'"},
        BadDocument{
            "wrong_value",
            R"({"name":"A","children":[{"name":"B","components":[{"type":"Linker","fields":{"value":"x"}}]}]})",
            "object 'A/B', field 'value': expected an integer"},
        BadDocument{
            "dangling_ref",
            R"({"name":"A","components":[{"type":"Linker","fields":{"target":{"ref":"x"}}}]})",
            "no object with id 'x'"},
        BadDocument{"bad_vector", R"({"name":"A","position":[1]})", "field 'position'"},
        BadDocument{"unknown_key", R"({"name":"A","colour":1})", "unknown key 'colour'"},
        BadDocument{"missing_template", R"({"template":"Nope/None"})", "no template"},
        BadDocument{"set_on_a_missing_child",
                    R"({"name":"A","set":[{"path":"B","type":"Linker","fields":{}}]})",
                    "object 'A', field 'set': no child 'B'"},
        BadDocument{"set_on_a_component_it_lacks",
                    R"({"name":"A","children":[{"name":"B"}],
                        "set":[{"path":"B","type":"Linker","fields":{"value":1}}]})",
                    "object 'A/B', field 'set': the object has no 'Linker' to set"},
        BadDocument{"set_without_fields", R"({"name":"A","set":[{"type":"Linker"}]})",
                    "needs a \"type\" name and \"fields\""},
        BadDocument{"set_with_a_wrong_value",
                    R"({"name":"A","components":[{"type":"Linker"}],
                        "set":[{"type":"Linker","fields":{"value":"x"}}]})",
                    "object 'A', field 'value': expected an integer"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(InstantiateTest, ASceneSetsFieldsOfTheComponentsATemplateCopyBroughtAlong) {
    auto avatar = GameObject::CreateDetached("Avatar");
    avatar->AddComponent<Linker>()->value = 1;
    auto body = GameObject::CreateDetached("Body");
    body->AddComponent<Linker>()->label = "template";
    avatar->AddChild(std::move(body));
    // Ownership moves to Resources here, so the template is reached through LoadTemplate from now
    // on.
    Resources::RegisterTemplate("Park/Avatar", std::move(avatar));
    // A "set" entry without a path means the root of the template's copy; "Body" is looked up
    // below that root. Paths inside fields start at the scene's roots instead, which is how
    // "Stick" is found.
    const auto doc = nlohmann::json::parse(R"({"objects": [
        {"name": "Stick"},
        {"template": "Park/Avatar", "name": "Player", "set": [
            {"type": "Linker", "fields": {"value": 5, "target": {"path": "Stick"}}},
            {"path": "Body", "type": "Linker", "fields": {"peer": {"path": "Player"}}}]}]})");
    auto roots = SceneLoader::LoadScene(doc, "Park.json");
    // An ASSERT, since the second root is indexed next.
    ASSERT_EQ(roots.size(), 2u);
    GameObject& player = *roots[1];
    ASSERT_EQ(player.GetComponents<Linker>().size(), 1u) << "set, not added";
    EXPECT_EQ(player.GetComponent<Linker>()->value, 5);
    EXPECT_EQ(player.GetComponent<Linker>()->target.get(), roots[0].get());
    Linker* inner = player.FindChild("Body")->GetComponent<Linker>();
    EXPECT_EQ(inner->label, "template") << "fields not named keep the template's values";
    // The path used the name given in the scene, "Player", not the template's own "Avatar", so
    // renaming must come before references are bound.
    EXPECT_EQ(inner->peer.get(), player.GetComponent<Linker>());
    EXPECT_EQ(Resources::LoadTemplate("Park/Avatar")->GetComponent<Linker>()->value, 1)
        << "the template itself is untouched";
}

TEST_F(InstantiateTest, ResourcesListFoldersInNameOrderAndMissingPathsGiveNone) {
    for (const std::string name : {"Level10", "Level2", "Level1"}) {
        Resources::RegisterTemplate("Level/" + name, GameObject::CreateDetached(name));
    }
    // Lies one folder deeper and must not show up in the listing of "Level".
    Resources::RegisterTemplate("Level/Sub/Deep", GameObject::CreateDetached("Deep"));
    std::vector<std::string> names;
    for (const GameObject* t : Resources::LoadAllTemplates("Level")) {
        names.push_back(t->name());
    }
    // The order is that of text, not of numbers or registration: "Level10" comes before "Level2"
    // because '1' sorts before '2'.
    EXPECT_EQ(names, (std::vector<std::string>{"Level1", "Level10", "Level2"}));
    // A direct lookup answers a missing path with null, whereas a document that names a missing
    // template is an error.
    EXPECT_EQ(Resources::LoadTemplate("Level/Missing"), nullptr);
    EXPECT_TRUE(Resources::LoadAllTemplates("Empty").empty());
}

}  // namespace

namespace {
TEST_F(InstantiateTest, AFieldCanNameATemplateFromResources) {
    auto rock = GameObject::CreateDetached("Rock");
    rock->AddComponent<Linker>()->value = 9;
    Resources::RegisterTemplate("Prebuilds/Rock", std::move(rock));
    const auto doc = nlohmann::json::parse(R"({"name": "Pool", "components": [{"type": "Linker",
        "fields": {"target": {"template": "Prebuilds/Rock"},
                   "peer": {"template": "Prebuilds/Rock"}}}]})");
    auto pool = SceneLoader::LoadObject(doc, "Pool.json");
    auto* link = pool->GetComponent<Linker>();
    ASSERT_TRUE(link->target);
    // The field points at the registered template itself, not at a copy, so a change made through
    // it would reach later copies too.
    EXPECT_EQ(link->target.get(), Resources::LoadTemplate("Prebuilds/Rock"));
    // For a component field the template's own Linker is taken, just as with an object id.
    EXPECT_EQ(link->peer->value, 9);
    // A reference from a document can be used as a prototype at once; the copy carries the
    // template's value 9.
    GameObject* copy = Instantiate(*link->target);
    EXPECT_EQ(copy->GetComponent<Linker>()->value, 9);
    const auto missing = nlohmann::json::parse(
        R"({"name": "P", "components": [{"type": "Linker", "fields": {"target": {"template": "No/Such"}}}]})");
    // The missing template is reported while loading, so no object with a silently empty field is
    // handed out.
    EXPECT_THROW(SceneLoader::LoadObject(missing, "P.json"), AssetError);
}
}  // namespace
