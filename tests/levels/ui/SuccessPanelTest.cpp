/*
 * Builds by hand the scene in which the result panel tests run, and reads back the outcomes they
 * check. BuildScene is the entry: it lays down the level templates and saved numbers, then the
 * manager, then both result panels below it, and switches the manager on once the references
 * between them are set. Later steps use pointers stored by earlier ones, so the order of the calls
 * matters. OpenResult then opens a panel through the manager, and the small readers at the end
 * take the results from the saved preferences, the SDK event lists and the recorded level reports.
 */
#include "tests/levels/ui/SuccessPanelTest.h"

#include <algorithm>
#include <memory>

#include "ads/ThreadedCallbackManager.h"
#include "core/TagIDs.h"
#include "levels/LevelBehaviour.h"
#include "levels/MyLevelManager.h"
#include "levels/ui/CoinTween.h"
#include "platform/engine/PlayerPrefs.h"
#include "platform/engine/Resources.h"
#include "platform/render/Animator.h"
#include "platform/render/Material.h"
#include "platform/sdk/GameAnalyticsSdk.h"
#include "platform/sdk/SocialSdk.h"
#include "platform/tween/TweenAnimation.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/RawImage.h"
#include "platform/ui/Text.h"

namespace leveltest {

using engine::GameObject;
using engine::PlayerPrefs;

// The loader object stays switched off while its materials, colours and the two saved numbers are
// filled in, so whatever it runs on activation finds them all in place.
void SuccessPanelTest::BuildLevels(int savedLevel, int normalLevel) {
    for (int i = 0; i < 2; ++i) {
        auto level = GameObject::CreateDetached("L0" + std::to_string(i));
        level->AddComponent<LevelBehaviour>()->isGemLevel = i == 1;
        // Ownership of the template passes to the registry here, so the bonus flag has to be set
        // first and `level` must not be used after the move.
        engine::Resources::RegisterTemplate("Level/L0" + std::to_string(i), std::move(level));
    }
    PlayerPrefs::SetInt(TagIDs::SavedLevelNum, savedLevel);
    PlayerPrefs::SetInt(TagIDs::NormalLevelNum, normalLevel);
    GameObject* loader = Make("MyLevelManager");
    loader->SetActive(false);
    auto* levels = loader->AddComponent<MyLevelManager>();
    // Each field gets a material of its own, not one shared by the four, so a colour put on one
    // does not show on the others.
    for (auto* material : {&levels->borderMaterial, &levels->wallMaterial, &levels->sandMaterial,
                           &levels->backMaterial}) {
        *material = std::make_shared<engine::Material>();
    }
    // Every list ends up with kColorSetCount entries, so one colour set index below that count is
    // valid in all four.
    for (int k = 0; k < MyLevelManager::kColorSetCount; ++k) {
        for (auto* colors : {&levels->borderColors, &levels->wallColors, &levels->sandColors,
                             &levels->backColors}) {
            colors->push_back(engine::Color::white());
        }
    }
    loader->SetActive(true);
}

// The child is below its parent before it is returned, so components that callers add under a
// switched-off parent land on an object already inactive in the scene.
GameObject* SuccessPanelTest::MakeChild(const std::string& name, GameObject* parent) {
    GameObject* child = Make(name);
    child->SetParent(parent);
    return child;
}

// Returns the button component, as the panel fields take components; callers reach the object
// itself through gameObject().
engine::Button* SuccessPanelTest::MakeButton(const std::string& name, GameObject* parent) {
    GameObject* object = MakeChild(name, parent);
    object->AddComponent<engine::Image>();
    return object->AddComponent<engine::Button>();
}

// Leaves uiObject switched off on return. BuildScene switches it on only after both result panels
// are attached and assigned.
void SuccessPanelTest::BuildManager() {
    uiObject = Make("MyUIManager");
    uiObject->SetActive(false);
    // The fixture's unique_ptr keeps owning the coin template and the counter only gets a pointer
    // to it, so the template has to outlive the counter's use of it.
    coinTemplate = GameObject::CreateDetached("Coin");
    coinTemplate->AddComponent<engine::Image>();
    coinTemplate->AddComponent<CoinTween>();
    GameObject* counterObject = MakeChild("CoinTweenPanel", uiObject);
    // These two children are assigned to no field, unlike the number text, so their names and
    // their place are all that ties them to the counter.
    MakeChild("Coins", counterObject);
    MakeChild("BezierControlPoint", counterObject);
    counter = counterObject->AddComponent<CoinTweenPanel>();
    counter->coinPrefab = coinTemplate.get();
    counter->coinNumText = MakeChild("CoinNum", counterObject)->AddComponent<engine::Text>();
    mainPanel = MakeChild("MainPanel", uiObject);
    mainPanel->SetActive(false);
    chestPanel = MakeChild("ChestPanel", uiObject);
    // Starts switched off, so a test that later finds it active knows that it was opened during
    // the test.
    chestPanel->SetActive(false);
    ui = uiObject->AddComponent<MyUIManager>();
    ui->coinTweenPanel = counter;
    ui->coinEndTrans = MakeChild("CoinEnd", uiObject);
    ui->mainPanel = mainPanel;
    ui->chestPanel = chestPanel;
}

// Needs uiObject from BuildManager. The widgets of both kinds come first; a bonus panel then gets
// its reward button and returns early. Everything after that return is set for the normal panel
// alone, so tests must reach those fields through `normal`, not `bonus`.
SuccessPanel* SuccessPanelTest::BuildPanel(bool gemPanel) {
    GameObject* object = MakeChild(gemPanel ? "GemPanel" : "SuccessPanel", uiObject);
    object->SetActive(false);
    auto* panel = object->AddComponent<SuccessPanel>();
    panel->isGemPanel = gemPanel;
    panel->nextLevelButton = MakeButton("NextLevelButton", object);
    panel->backHomeButton = MakeButton("BackHomeButton", object);
    GameObject* badge = MakeChild("GemBadge", object);
    panel->obtainedGemNum = MakeChild("GemText", badge)->AddComponent<engine::Text>();
    panel->levelNum = MakeChild("LevelNum", object)->AddComponent<engine::Text>();
    panel->gemStartPos = MakeChild("GemStart", object);
    panel->truck = MakeChild("Truck", object);
    panel->parkGuidePanel = MakeChild("ParkGuide", object);
    panel->parkGuidePanel->SetActive(false);
    // Lists just the next and home buttons; the reward, replay and park buttons made below are not
    // added to it.
    panel->allBut = {panel->nextLevelButton, panel->backHomeButton};
    if (gemPanel) {
        panel->rewardADButton = MakeButton("RewardButton", object);
        return panel;
    }
    engine::Button* x2 = MakeButton("DoubleButton", object);
    // Without autoPlay the tween waits to be started, so the hidden state set below holds until
    // the offer is brought up.
    x2->gameObject().AddComponent<engine::TweenAnimation>()->autoPlay = false;
    x2->setInteractable(false);  // as the scene has it, hidden and locked
    x2->transform().setLocalScale(engine::Vector3::zero());
    panel->rewardADButtonDouble = x2;
    panel->replayButton = MakeButton("ReplayButton", object);
    panel->replayButtonImage = MakeChild("ReplayImage", &panel->replayButton->gameObject());
    panel->replayButtonImage->AddComponent<engine::TweenAnimation>()->autoPlay = false;
    panel->playgroundButton = MakeButton("ParkButton", object);
    panel->switchScenes = panel->playgroundButton->gameObject().AddComponent<SwitchScenes>();
    panel->switchScenes->targetSceneName = "AmusementPark";
    // The listener captures a handle and tests it before the call, so a click that outlives the
    // panel does nothing.
    engine::Handle<SuccessPanel> self(panel);
    panel->playgroundButton->onClick().AddListener([self] {  // bound in data in the game
        if (self) {
            self->GoToPlayground();
        }
    });

    GameObject* other = MakeChild("Other", object);
    panel->otherGroup = other->AddComponent<engine::CanvasGroup>();
    GameObject* outline = MakeChild("CarOutline", other);
    outline->AddComponent<engine::CanvasGroup>();
    panel->carOutlineImage = outline->AddComponent<engine::Image>();
    panel->carFillImage = MakeChild("CarFill", outline)->AddComponent<engine::Image>();
    panel->carProgressText = MakeChild("CarProgress", other)->AddComponent<engine::Text>();
    // Each picture is a separate sprite object, so tests can tell which one is shown by comparing
    // pointers. Valid indices are 0 and 1.
    for (int model = 0; model < 2; ++model) {
        panel->carOutlineSprite.push_back(std::make_shared<engine::Sprite>());
        panel->carFillSprite.push_back(std::make_shared<engine::Sprite>());
    }
    GameObject* newCar = MakeChild("NewCar", object);
    panel->newCarGroup = newCar->AddComponent<engine::CanvasGroup>();
    panel->getNewCarADButton = MakeButton("GetNewCarButton", newCar);
    panel->getNewCarADButton->gameObject().AddComponent<engine::Animator>()->setEnabled(false);
    panel->thanksButton = MakeButton("ThanksButton", newCar);
    panel->carRawImage = MakeChild("CarRawImage", object)->AddComponent<engine::RawImage>();

    // The reveal stands at the root of the scene, not below the panel, so switching the panel off
    // does not switch the reveal off with it.
    GameObject* reveal = Make("CarReveal");
    auto* showCar = reveal->AddComponent<ShowCar>();
    for (int model = 0; model < 2; ++model) {
        showCar->cars.emplace_back(MakeChild("Model" + std::to_string(model), reveal));
    }
    GameObject* camera = MakeChild("RevealCamera", reveal);
    auto* carCamera = camera->AddComponent<CarCamera>();
    carCamera->startPos = MakeChild("CameraStart", reveal);
    carCamera->endPos = MakeChild("CameraEnd", reveal);
    carCamera->endPos->transform().setPosition({0.0f, 2.0f, -5.0f});
    showCar->carCamera = carCamera;
    showCar->fx = MakeChild("RevealFx", reveal)->AddComponent<engine::ParticleSystem>();
    showCar->fx->Stop();
    panel->showcar = showCar;
    return panel;
}

// The panels need the manager's object as their parent, and the manager needs both panels before
// it is switched on, so these steps cannot be swapped. The two frames at the end let the new
// components start before a test opens a panel.
void SuccessPanelTest::BuildScene(int savedLevel, int normalLevel) {
    BuildLevels(savedLevel, normalLevel);
    BuildManager();
    normal = BuildPanel(false);
    bonus = BuildPanel(true);
    ui->successPanel = &normal->gameObject();
    ui->gemPanel = &bonus->gameObject();
    uiObject->SetActive(true);
    network = Make("Network")->AddComponent<adstest::FakeNetworkManager>();
    Make("ThreadedCallbackManager")->AddComponent<ThreadedCallbackManager>();
    Frames(2);
}

// Goes through the manager instead of activating the panel object, so the manager's own work on
// opening is tested too. The caller has to pass the kind that fits the running level; nothing here
// checks it.
void SuccessPanelTest::OpenResult(bool gemPanel) {
    if (gemPanel) {
        ui->OpenGemPanel();
    } else {
        ui->OpenSuccessPanel();
    }
}

int SuccessPanelTest::Gems() {
    return PlayerPrefs::GetInt(TagIDs::SavedGemNum, 0);
}

// Falls back to 1, not 0, when nothing was saved; after BuildLevels the key is set, so the
// fallback plays no part.
int SuccessPanelTest::Saved() {
    return PlayerPrefs::GetInt(TagIDs::SavedLevelNum, 1);
}

int SuccessPanelTest::Normal() {
    return PlayerPrefs::GetInt(TagIDs::NormalLevelNum, 1);
}

// Compares whole texts, so an event whose text merely begins with the name is not counted.
int SuccessPanelTest::Sent(const std::string& name) {
    const auto events = engine::SocialSdk::Instance().AppEventTexts();
    return static_cast<int>(std::count(events.begin(), events.end(), name));
}

// Matches the joined text exactly: status "Start" and name "5" count only "Progression:Start:5".
int SuccessPanelTest::Progressions(const std::string& status, const std::string& name) {
    const auto events = engine::GameAnalyticsSdk::Instance().EventTexts();
    return static_cast<int>(
        std::count(events.begin(), events.end(), "Progression:" + status + ":" + name));
}

// Not static like the other readers, because the reports are kept in the fixture's own `java`
// member. An entry joins the event and the saved level, as in "success:5".
int SuccessPanelTest::LevelEvents(const std::string& event) const {
    const auto events = java.tracking.LevelReports();
    return static_cast<int>(std::count(events.begin(), events.end(), event));
}

}  // namespace leveltest
