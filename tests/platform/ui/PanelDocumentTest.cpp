// Panels written as documents: the interface components and their fields load by name, and a
// loaded panel works.
#include <string>
#include <utility>
#include <vector>

#include "platform/engine/LoadContext.h"
#include "platform/engine/SceneLoader.h"
#include "platform/engine/TypeRegistry.h"
#include "platform/input/TouchScriptPlayer.h"
#include "platform/ui/Button.h"
#include "platform/ui/HorizontalLayoutGroup.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"
#include "platform/ui/UICallRegistry.h"
#include "platform/ui/UITypes.h"
#include "tests/platform/ui/UIFixture.h"

using namespace engine;
using nlohmann::json;

namespace {

// A game component whose methods a document binds to widget events.
class SceneSwitch : public Component {
  public:
    // The counters and lists below record calls, so a test can tell which copy of the component
    // was reached, how often, in what order and with which values.
    int clicks = 0;
    int presses = 0;
    std::vector<int> picks;
    std::vector<bool> switches;
    void OnBtnClick() { ++clicks; }
    void Pick(int index) { picks.push_back(index); }
    // Takes the event, unlike OnBtnClick. Both forms can be bound to a pointer event, and the
    // bound panel uses one of each.
    void OnPointerDownDelegate(PointerEventData&) { ++presses; }
    void Switch(bool on) { switches.push_back(on); }
};

class PanelDocumentTest : public uitest::UITest {
  protected:
    // The names must be registered before a document is loaded, since loading refuses a method it
    // can't find. This runs anew for every test while the registries are shared by the process, so
    // registering the same name again has to be accepted.
    PanelDocumentTest() {
        RegisterUITypes();
        TypeRegistry::Instance().Component<SceneSwitch>("SceneSwitch");
        UICallRegistry::Instance().Add<SceneSwitch>("OnBtnClick", &SceneSwitch::OnBtnClick);
        UICallRegistry::Instance().Add<SceneSwitch>("OnPointerDownDelegate",
                                                    &SceneSwitch::OnPointerDownDelegate);
        UICallRegistry::Instance().Add<SceneSwitch>("Pick", &SceneSwitch::Pick);
        UICallRegistry::Instance().Add<SceneSwitch>("Switch", &SceneSwitch::Switch);
    }

    // Loading gives a prototype, and the pointer returned here is to the copy made from it. Tests
    // that need several copies, or that expect the load to fail, call the loader themselves.
    GameObject* Load(const json& doc) {
        return Instantiate(*SceneLoader::LoadObject(doc, "panel.json"));
    }
};

json Panel() {
    return json::parse(R"({
      "name": "StartCanvas",
      "components": [
        { "type": "Canvas", "fields": { "renderMode": "ScreenSpaceOverlay", "sortingOrder": 2 } },
        { "type": "CanvasScaler", "fields": { "uiScaleMode": "ScaleWithScreenSize",
                                               "referenceResolution": [750, 1334] } },
        { "type": "GraphicRaycaster" } ],
      "children": [
        { "name": "Bar", "id": "bar",
          "components": [
            { "type": "RectTransform", "fields": { "anchorMin": [0, 1], "anchorMax": [1, 1],
                                                    "pivot": [0.5, 1], "sizeDelta": [0, 100],
                                                    "anchoredPosition": [0, -20] } },
            { "type": "HorizontalLayoutGroup",
              "fields": { "padding": { "left": 10, "right": 10 }, "spacing": 5,
                          "childAlignment": "MiddleCenter" } } ],
          "children": [
            { "name": "PlayButton",
              "components": [ { "type": "Image", "fields": { "color": "#FF8800" } },
                              { "type": "Button" } ] },
            { "name": "Volume",
              "components": [ { "type": "Image" },
                              { "type": "Slider", "fields": { "maxValue": 10, "value": 99,
                                                              "wholeNumbers": true } } ] } ] } ] })");
}

TEST_F(PanelDocumentTest, ALoadedPanelIsLaidOutAndItsButtonsWork) {
    GameObject* root = Load(Panel());
    Frames(1);
    auto* canvas = root->GetComponent<Canvas>();
    EXPECT_EQ(canvas->sortingOrder(), 2);
    auto* bar = root->FindChild("Bar")->GetComponent<RectTransform>();
    // The bar's anchors span the full width and its sizeDelta adds nothing to it, so it is 750
    // wide. Its height is the 100 from sizeDelta, because both anchors sit on the top edge.
    EXPECT_EQ(bar->rect().size(), (Vector2{750, 100}));
    // The pivot is on the bar's top edge, which lies 20 below the top of a canvas 1334 high.
    EXPECT_EQ(bar->transform().position().y, 1334 - 20);
    EXPECT_EQ(bar->GetComponent<HorizontalLayoutGroup>()->childAlignment(),
              TextAnchor::MiddleCenter);
    auto* slider = root->FindChild("Bar/Volume")->GetComponent<Slider>();
    EXPECT_EQ(slider->value(), 10.0f) << "a document's value is clamped like any other";
    GameObject* play = root->FindChild("Bar/PlayButton");
    EXPECT_EQ(play->GetComponent<Image>()->color(), Color::FromBytes(0xFF, 0x88, 0x00));
    // The bar loses 20 to its side padding and 5 to the gap; the two children share the remaining
    // 725, so each is 362.5 wide.
    EXPECT_FLOAT_EQ(play->GetComponent<RectTransform>()->rect().width, (750 - 20 - 5) / 2.0f);

    int clicks = 0;
    play->GetComponent<Button>()->onClick().AddListener([&] { ++clicks; });
    // The tap is aimed by object path, starting with the root's name, so the script doesn't depend
    // on where the layout placed the button.
    TouchScriptPlayer player(
        TouchScript::Parse(json::parse(R"({ "events": [ { "frame": 0, "kind": "tap",
                                       "target": "StartCanvas/Bar/PlayButton" } ] })")));
    player.Play();
    // Play only starts the script; the frames carry out the tap and deliver the click.
    Frames(3);
    // Checked before the count, so that a target the player couldn't find shows up as its own
    // failure and not just as a missing click.
    EXPECT_TRUE(player.errors().empty());
    EXPECT_EQ(clicks, 1);
}

json BoundPanel() {
    // Area sits 300 below Go, so a tap on one doesn't hit the other. Its trigger binds pointer
    // down to the method that takes the event and pointer up to the one without parameters, while
    // Go binds that second method to its click.
    return json::parse(R"({
      "name": "Panel",
      "components": [ { "type": "Canvas" }, { "type": "GraphicRaycaster" },
                      { "type": "SceneSwitch" } ],
      "children": [
        { "name": "Go", "components": [
            { "type": "Image" },
            { "type": "Button", "fields": { "onClick": [
                { "target": { "path": "Panel" }, "component": "SceneSwitch",
                  "method": "OnBtnClick" } ] } } ] },
        { "name": "Area", "components": [
            { "type": "RectTransform", "fields": { "anchoredPosition": [0, -300] } },
            { "type": "Image" },
            { "type": "EventTrigger", "fields": { "triggers": [
                { "eventID": "PointerDown", "callback": [
                    { "target": { "path": "Panel" }, "component": "SceneSwitch",
                      "method": "OnPointerDownDelegate" } ] },
                { "eventID": "PointerUp", "callback": [
                    { "target": { "path": "Panel" }, "component": "SceneSwitch",
                      "method": "OnBtnClick" } ] } ] } } ] } ] })");
}

TEST_F(PanelDocumentTest, HandlersBoundInADocumentRunAndFollowEachCopy) {
    const auto prototype = SceneLoader::LoadObject(BoundPanel(), "bound.json");
    GameObject* first = Instantiate(*prototype);
    GameObject* second = Instantiate(*prototype);
    // Both copies lie at the same place. Hiding the second leaves the first as the one that the
    // later tap can reach.
    second->SetActive(false);
    // Click runs the handlers directly, without a pointer or a frame.
    first->FindChild("Go")->GetComponent<Button>()->Click();
    EXPECT_EQ(first->GetComponent<SceneSwitch>()->clicks, 1);
    EXPECT_EQ(second->GetComponent<SceneSwitch>()->clicks, 0) << "each copy calls its own";
    // One tap is a press and a release, so it raises presses through pointer down and clicks
    // through pointer up.
    Tap(Screen({0, -300}));
    EXPECT_EQ(first->GetComponent<SceneSwitch>()->presses, 1);
    EXPECT_EQ(first->GetComponent<SceneSwitch>()->clicks, 2) << "pointer up, bound method "
                                                                "without the event";
    auto* button = first->FindChild("Go")->GetComponent<Button>();
    // Removes the listeners added from code. The calls written in the document are kept apart from
    // them, so the next click still counts.
    button->onClick().RemoveAllListeners();
    button->Click();
    EXPECT_EQ(first->GetComponent<SceneSwitch>()->clicks, 3) << "bound calls stay";
}

TEST_F(PanelDocumentTest, ABindingToAnUnregisteredMethodIsRefused) {
    json doc = BoundPanel();
    // Child 0 is Go, and its component 1 is the button, after the image. Reordering the document
    // in BoundPanel would make this path point elsewhere.
    doc["children"][0]["components"][1]["fields"]["onClick"][0]["method"] = "Missing";
    try {
        SceneLoader::LoadObject(doc, "bound.json");
        // Reached only if loading succeeds. The binding has to be refused at load time, not when
        // the button is first clicked.
        FAIL() << "accepted";
    } catch (const AssetError& e) {
        EXPECT_NE(std::string(e.what()).find("no method 'Missing' of SceneSwitch"),
                  std::string::npos)
            << e.what();
    }
}

// Three buttons calling one method, each with its own number written in the document.
json PickPanel(const json& argument) {
    json doc = json::parse(R"({ "name": "Panel",
      "components": [ { "type": "Canvas" }, { "type": "SceneSwitch" } ] })");
    for (int i = 0; i < 3; ++i) {
        // A null argument makes each button use its own index, 0 to 2. Any other value is written
        // into all three calls, which is how the tests for bad arguments use this builder.
        json call = {{"target", {{"path", "Panel"}}},
                     {"component", "SceneSwitch"},
                     {"method", "Pick"},
                     {"argument", argument.is_null() ? json(i) : argument}};
        // The children list doesn't exist yet; push_back on a null json value turns it into an
        // array. Inside, json::array is spelled out because bare nested braces could be read as an
        // object or a single value.
        doc["children"].push_back(
            {{"name", "Pick" + std::to_string(i)},
             {"components", json::array({{{"type", "Image"}},
                                         {{"type", "Button"},
                                          {"fields", {{"onClick", json::array({call})}}}}})}});
    }
    return doc;
}

TEST_F(PanelDocumentTest, ACallWithAnArgumentPassesItsOwnNumberInEachCopy) {
    const auto prototype = SceneLoader::LoadObject(PickPanel(nullptr), "picks.json");
    GameObject* copy = Instantiate(*prototype);
    // Clicked out of order on purpose: the result 2, 0, 1 can't come from a counter, only from the
    // number stored with each button.
    for (const char* name : {"Pick2", "Pick0", "Pick1"}) {
        copy->FindChild(name)->GetComponent<Button>()->Click();
    }
    EXPECT_EQ(copy->GetComponent<SceneSwitch>()->picks, (std::vector<int>{2, 0, 1}));
}

TEST_F(PanelDocumentTest, ABadArgumentOrAMethodWithoutAnIntIsRefused) {
    // 1.5 must be refused rather than cut to 1. The last value, two to the power of 40, is whole
    // but doesn't fit a 32-bit int, so it has a message of its own.
    const std::pair<json, const char*> cases[] = {
        {json("two"), "\"argument\" must be a whole number"},
        {json(1.5), "\"argument\" must be a whole number"},
        {json(1LL << 40), "out of the int range"},
    };
    for (const auto& [argument, message] : cases) {
        try {
            SceneLoader::LoadObject(PickPanel(argument), "picks.json");
            // ADD_FAILURE lets the loop go on to the remaining cases, where FAIL would leave the
            // test.
            ADD_FAILURE() << "accepted " << argument;
        } catch (const AssetError& e) {
            EXPECT_NE(std::string(e.what()).find(message), std::string::npos) << e.what();
        }
    }
    json doc = BoundPanel();
    // The number itself is fine. The load fails because OnBtnClick is registered without a
    // parameter, and a constant argument makes the lookup ask for a method taking an int.
    doc["children"][0]["components"][1]["fields"]["onClick"][0]["argument"] = 4;
    try {
        SceneLoader::LoadObject(doc, "bound.json");
        FAIL() << "an argument for a method without one was accepted";
    } catch (const AssetError& e) {
        EXPECT_NE(std::string(e.what()).find("no method 'OnBtnClick' of SceneSwitch taking an int"),
                  std::string::npos)
            << e.what();
    }
}

// A button of a panel document that calls a method with a constant bool, and one that calls an
// object outside the document, found in the scene when clicked.
json ArgumentAndScenePanel() {
    // There is no canvas or image, as the tests press these buttons through Click and need no hit
    // testing. A "path" target is tied to the copy, whereas a "find" target is looked up by name
    // on every click.
    return json::parse(R"({
      "name": "Panel",
      "components": [ { "type": "SceneSwitch" } ],
      "children": [
        { "name": "On", "components": [
            { "type": "Button", "fields": { "onClick": [
                { "target": { "path": "Panel" }, "component": "SceneSwitch",
                  "method": "Switch", "argument": true } ] } } ] },
        { "name": "Off", "components": [
            { "type": "Button", "fields": { "onClick": [
                { "target": { "path": "Panel" }, "component": "SceneSwitch",
                  "method": "Switch", "argument": false } ] } } ] },
        { "name": "Outside", "components": [
            { "type": "Button", "fields": { "onClick": [
                { "target": { "find": "Manager" }, "component": "SceneSwitch",
                  "method": "OnBtnClick" } ] } } ] } ] })");
}

TEST_F(PanelDocumentTest, ACallMayFixABoolArgumentOrFindItsTargetInTheSceneWhenClicked) {
    const auto prototype = SceneLoader::LoadObject(ArgumentAndScenePanel(), "args.json");
    GameObject* panel = Instantiate(*prototype);
    panel->FindChild("On")->GetComponent<Button>()->Click();
    panel->FindChild("Off")->GetComponent<Button>()->Click();
    EXPECT_EQ(panel->GetComponent<SceneSwitch>()->switches, (std::vector<bool>{true, false}));

    Button* outside = panel->FindChild("Outside")->GetComponent<Button>();
    // A missing target is no error, and the failed search isn't remembered: the same button works
    // once the manager exists.
    outside->Click();  // no manager yet: nothing to call
    GameObject* manager = GameObject::Create("Manager");
    auto* target = manager->AddComponent<SceneSwitch>();
    outside->Click();
    EXPECT_EQ(target->clicks, 1);
    // The panel has a SceneSwitch too, so this shows that the call went to the object found by
    // name and not to the nearest component of that type.
    EXPECT_EQ(panel->GetComponent<SceneSwitch>()->clicks, 0);
    // The target is searched for again even after a click that found it, so hiding the manager
    // stops the calls at once.
    manager->SetActive(false);
    outside->Click();
    EXPECT_EQ(target->clicks, 1) << "an inactive object is not found";
}

// The kind of the json value picks the method signature, with no conversion between bool and int:
// 1 is not taken as true for Switch.
TEST_F(PanelDocumentTest, AConstantArgumentNeedsAMethodTakingAValueOfItsKind) {
    const struct {
        const char* method;
        json argument;
        const char* message;
    } cases[] = {
        {"OnBtnClick", true, "no method 'OnBtnClick' of SceneSwitch taking a bool"},
        {"Switch", 1, "no method 'Switch' of SceneSwitch taking an int"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.method);
        json doc = ArgumentAndScenePanel();
        // A reference into the document, so the two assignments below edit doc itself. The index
        // is 0 because these buttons have no image before them.
        auto& call = doc["children"][0]["components"][0]["fields"]["onClick"][0];
        call["method"] = c.method;
        call["argument"] = c.argument;
        try {
            SceneLoader::LoadObject(doc, "args.json");
            ADD_FAILURE() << "accepted";
        } catch (const AssetError& e) {
            EXPECT_NE(std::string(e.what()).find(c.message), std::string::npos) << e.what();
        }
    }
}

struct BadField {
    const char* name;
    const char* component;
    json fields;
    // Part of the expected error text. It is searched for, not compared whole, so the loader may
    // add the file or field around it.
    const char* message;
};

// Deriving from PanelDocumentTest runs its constructor first, so the component types are
// registered and a row fails on its field, not on an unknown type.
class BadFieldTable : public PanelDocumentTest, public ::testing::WithParamInterface<BadField> {};

TEST_P(BadFieldTable, IsRefusedWithTheFieldAndTheReason) {
    // Puts the component under test alone on a root object, so that the bad field is the one thing
    // the loader can object to.
    const json doc = {
        {"name", "Broken"},
        {"components",
         json::array({{{"type", GetParam().component}, {"fields", GetParam().fields}}})}};
    try {
        SceneLoader::LoadObject(doc, "broken.json");
        FAIL() << "accepted";
    } catch (const AssetError& e) {
        EXPECT_NE(std::string(e.what()).find(GetParam().message), std::string::npos) << e.what();
    }
}

// Enum fields take a name or a number, and the message lists the valid names or the range: 7 is
// outside 0 to 3. Padding takes an object with named sides or an array of four numbers. A fraction
// such as 3.5 is refused, not rounded.
INSTANTIATE_TEST_SUITE_P(
    Cases, BadFieldTable,
    ::testing::Values(
        BadField{"unknown_enum_name",
                 "Canvas",
                 {{"renderMode", "Overlay"}},
                 "unknown value 'Overlay' (ScreenSpaceOverlay, ScreenSpaceCamera, WorldSpace)"},
        BadField{"enum_number_out_of_range", "Image", {{"type", 7}}, "no value 7 (0 to 3)"},
        BadField{"padding_side",
                 "HorizontalLayoutGroup",
                 {{"padding", {{"middle", 3}}}},
                 "unknown padding side 'middle'"},
        BadField{"padding_not_whole",
                 "VerticalLayoutGroup",
                 {{"padding", {1, 2, 3.5, 4}}},
                 "whole numbers"}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
