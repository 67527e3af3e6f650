/*
 * Builds a small park by hand from the game's own components, so that selling, unlocking,
 * construction, gem harvests and pop-up panels can be tested without loading a scene. The
 * attraction, trigger and panel builders assemble their objects while inactive, because activation
 * is what runs Awake, and Awake should find the references filled in. Tests then move a player
 * onto the triggers with Walk and read the outcome from saved preferences, recorded analytics
 * events and played sounds. Shared static state is cleared before and after each test, and Reopen
 * replaces the runtime over the same store to play a later visit.
 */
#include "tests/park/ParkTest.h"

#include <memory>

#include "ads/BaseAdsManager.h"
#include "ads/ThreadedCallbackManager.h"
#include "core/MyEventCenter.h"
#include "core/NewSFXManager.h"
#include "core/TagIDs.h"
#include "core/VibratorManager.h"
#include "levels/ui/CoinTween.h"
#include "levels/ui/CoinTweenPanel.h"
#include "park/BackMainSceneButton.h"
#include "park/BallPool.h"
#include "park/BuildingCtrl.h"
#include "park/BuildingMananger.h"
#include "park/FakeMoneyPool.h"
#include "park/MenuButtonParkTipsCtrl.h"
#include "park/PlayerMoveTips.h"
#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioOutput.h"
#include "platform/audio/AudioSource.h"
#include "platform/engine/PlayerPrefs.h"
#include "platform/engine/PreferenceStore.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/render/Animator.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/render/TextMesh.h"
#include "platform/sdk/EventAnalyticsSdk.h"
#include "platform/sdk/GameAnalyticsSdk.h"
#include "platform/sdk/SocialSdk.h"
#include "platform/ui/Button.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Image.h"
#include "tests/support/GameTypes.h"

namespace parktest {

using engine::GameObject;

ParkTest::ParkTest() {
    enginetest::RegisterGameTypes();
    ResetShared();
    UseShippedAssets();  // the pay spots' ring material
}

ParkTest::~ParkTest() {
    ResetShared();
}

// These singletons and SDK recorders live outside the runtime, so a new runtime alone would not
// clear them. Being static, the function also serves fixtures that do not derive from this one. A
// class in the park that gains static state needs its reset added here, or one test's leftovers
// reach the next.
void ParkTest::ResetShared() {
    MyEventCenter::ResetForTests();
    BaseAdsManager::ResetForTests();
    ThreadedCallbackManager::ResetForTests();
    VibratorManager::ResetForTests();
    PlayerMoveTips::ResetForTests();
    BackMainSceneButton::ResetForTests();
    DiamondProgress::ResetForTests();
    MenuButtonParkTipsCtrl::setClose(false);
    engine::GameAnalyticsSdk::Instance().Reset();
    engine::SocialSdk::Instance().Reset();
    engine::EventAnalyticsSdk::Instance().Reset();
}

void ParkTest::Reopen() {
    // Taken before the runtime goes, so the saved values stay alive and can be handed to the next
    // one.
    const std::shared_ptr<engine::PreferenceStore> store = engine::PlayerPrefs::store();
    runtime.reset();  // the old park is torn down: its objects are destroyed, as at a quit
    // Comes after the teardown so that anything the dying objects did to the shared state is wiped
    // as well. Every object pointer obtained earlier, including the fixture's own such as car,
    // money and panels, is dangling from here on; a test has to build its park again.
    ResetShared();
    engine::RuntimeOptions options;
    options.assetsDir = GAME_ASSETS_DIR;
    options.preferences = store;
    runtime = std::make_unique<engine::Runtime>(options);
}

// The body is kinematic so that gravity and collisions do not move the player; its position
// changes only when a test sets it. The tag is set because trigger scripts commonly tell the
// player by it.
GameObject* ParkTest::MakePlayer(engine::Vector3 at) {
    GameObject* player = Make("Player");
    player->setTag("Player");
    player->transform().setPosition(at);
    player->AddComponent<engine::Rigidbody>()->setIsKinematic(true);
    player->AddComponent<engine::BoxCollider>()->setSize({0.5f, 2.0f, 0.5f});
    return player;
}

// Jumps straight to the target, so triggers lying between the two points are not touched. The two
// frames, 0.04 seconds in all, give the triggers at the old and new places time to respond.
void ParkTest::Walk(GameObject* player, engine::Vector3 to) {
    player->transform().setPosition(to);
    Frames(2, 0.02f);
}

// Call this once per runtime, before the objects that trade with the managers. Parts are created
// before the components that refer to them: the car before the ball manager, the label before the
// UI.
void ParkTest::MakeEconomy() {
    attractions = Make("BuildingMananger")->AddComponent<BuildingMananger>();

    GameObject* carObject = Make("Car");
    car = carObject->AddComponent<CarBall>();
    for (int i = 0; i < 3; ++i) {
        GameObject* ball = Make("CarBall" + std::to_string(i));
        ball->SetParent(carObject);
        car->balls.emplace_back(ball);
    }
    GameObject* ballObject = Make("BallManager");
    // Kept inactive until carball is set, so that Awake does not run with the reference still
    // null; the UI object below follows the same pattern.
    ballObject->SetActive(false);
    balls = ballObject->AddComponent<BallManager>();
    balls->carball = car;
    ballObject->SetActive(true);

    GameObject* label = Make("MoneyText");
    moneyLabel = label->AddComponent<engine::Text>();
    GameObject* uiObject = Make("PlaygroundUI");
    uiObject->SetActive(false);
    ui = uiObject->AddComponent<PlaygroundUI>();
    ui->moneyNumText = moneyLabel;
    uiObject->SetActive(true);

    money = Make("MoneyManager")->AddComponent<MoneyManager>();
    gems = Make("DiamondManager")->AddComponent<DiamondManager>();
    data = Make("PlaygroundDataManager")->AddComponent<PlaygroundDataManager>();

    // The second argument only passes a type: it is a null pointer from which Pool is deduced, and
    // it is never dereferenced. Each pool gets one inactive template, "BallPoolItem" for
    // "BallPool", and a count of one, set before the pool is activated.
    const auto pool = [this](const std::string& name, auto* typed) {
        using Pool = std::remove_pointer_t<decltype(typed)>;
        GameObject* flying = Make(name + "Item");
        flying->SetActive(false);
        GameObject* poolObject = Make(name);
        poolObject->SetActive(false);
        auto* p = poolObject->AddComponent<Pool>();
        p->templates = {flying};
        p->objectsCount = 1;
        poolObject->SetActive(true);
    };
    pool("BallPool", static_cast<BallPool*>(nullptr));
    pool("FakeMoneyPool", static_cast<FakeMoneyPool*>(nullptr));

    GameObject* sfx = Make("ParkSFX");
    sfx->SetActive(false);
    sfx->AddComponent<engine::AudioSource>();
    auto* player = sfx->AddComponent<NewSFXManager>();
    // The clips are named c0 to c5 after their index in the list, so a test can ask OneShots for
    // "c2" to learn whether the third entry was played.
    for (int i = 0; i < 6; ++i) {
        player->clip_list.push_back(
            std::make_shared<engine::AudioClip>("c" + std::to_string(i), 0.5f));
    }
    sfx->SetActive(true);
}

// Returned active, so a test that wants the attraction hidden until it is bought must deactivate
// it itself.
GameObject* ParkTest::MakeAttraction(const std::string& name) {
    GameObject* attraction = Make(name);
    attraction->SetActive(false);
    auto* building = attraction->AddComponent<BuildingCtrl>();
    GameObject* entrance = Make("TouristTarget");
    entrance->SetParent(attraction);
    building->touristAITargetPos = entrance;
    auto* animator = attraction->AddComponent<engine::Animator>();
    // Gives the animator two named states to work with in place of a shipped animation controller.
    animator->setStates({{"Idle"}, {"Appear"}});
    building->animator = {animator};
    attraction->SetActive(true);
    return attraction;
}

// Returned inactive on purpose: the caller adds its component, fills in the fields and then
// activates the object. The box reaches 1 to each side and the player's 0.25, so with both centred
// and unscaled they overlap while the distance along x and along z stays below 1.25.
GameObject* ParkTest::MakeTriggerObject(const std::string& name, engine::Vector3 at) {
    GameObject* object = Make(name);
    object->SetActive(false);
    object->transform().setPosition(at);
    auto* box = object->AddComponent<engine::BoxCollider>();
    box->setIsTrigger(true);
    box->setSize({2.0f, 1.0f, 2.0f});
    return object;
}

BallShop* ParkTest::MakeShop(engine::Vector3 at) {
    GameObject* object = MakeTriggerObject("BallShop", at);
    auto* shop = object->AddComponent<BallShop>();
    object->SetActive(true);
    return shop;
}

// The group may be null, which leaves the spot a root object. The label, ring and padlock are
// plain child objects that stand in for the shipped artwork.
UnlockTriggerCtrl* ParkTest::MakeSpot(const std::string& name, GameObject* building, int price,
                                      engine::Vector3 at, GameObject* group, bool first, bool ad) {
    GameObject* object = MakeTriggerObject(name, at);
    if (group) {
        object->SetParent(group, true);
    }
    GameObject* label = Make("Price");
    label->SetParent(object);
    GameObject* ring = Make("Ring");
    ring->SetParent(object);
    GameObject* padlock = Make("Lock");
    padlock->SetParent(object);
    auto* spot = object->AddComponent<UnlockTriggerCtrl>();
    spot->building = building;
    spot->unlockMoney = price;
    spot->isFirstTrigger = first;
    spot->isAD = ad;
    spot->moneyText = label->AddComponent<engine::TextMesh>();
    spot->fill = ring->AddComponent<engine::SpriteRenderer>();
    spot->lockImage = padlock;
    object->SetActive(true);
    return spot;
}

// The building is passed in as it is; whether it starts hidden is up to the test.
ConstructionCtrl* ParkTest::MakeSite(const std::string& name, GameObject* building, int seconds,
                                     engine::Vector3 at) {
    GameObject* object = MakeTriggerObject(name, at);
    GameObject* ring = Make("Ring");
    ring->SetParent(object);
    auto* site = object->AddComponent<ConstructionCtrl>();
    site->building = building;
    site->totalTimeSeconds = seconds;
    site->fill = ring->AddComponent<engine::SpriteRenderer>();
    object->SetActive(true);
    return site;
}

// The gem models and the gauge are separate children, so the spot can show or hide one without the
// other.
DiamondProgress* ParkTest::MakeGemSpot(const std::string& name, int seconds, int amount,
                                       engine::Vector3 at) {
    GameObject* object = MakeTriggerObject(name, at);
    GameObject* gemModels = Make("Gems");
    gemModels->SetParent(object);
    GameObject* gauge = Make("Progress");
    gauge->SetParent(object);
    auto* spot = object->AddComponent<DiamondProgress>();
    spot->totalTimeSeconds = seconds;
    spot->diamondAmount = amount;
    spot->diamond = gemModels;
    spot->progress = gauge;
    spot->fill = gauge->AddComponent<engine::Image>();
    // The same collider that MakeTriggerObject added, so switching it through this field affects
    // the very trigger the player walks into.
    spot->trigger = object->GetComponent<engine::BoxCollider>();
    object->SetActive(true);
    return spot;
}

// The button object itself is left active; under an inactive panel it becomes active in the scene
// only when that panel is shown.
engine::Button* ParkTest::MakeButton(const std::string& name, GameObject* parent) {
    GameObject* object = Make(name);
    object->SetParent(parent);
    object->AddComponent<engine::Image>();
    return object->AddComponent<engine::Button>();
}

void ParkTest::MakePanels() {
    // The template lives outside the scene and is owned by the fixture. The counter below receives
    // only a raw pointer, so coinTemplate must stay alive as long as coins can be made from it.
    coinTemplate = GameObject::CreateDetached("Coin");
    coinTemplate->AddComponent<engine::Image>();
    coinTemplate->AddComponent<CoinTween>();
    GameObject* counterObject = Make("CoinTweenPanel");
    counterObject->SetActive(false);
    counterObject->setTag("DiamondUI");
    Make("Coins")->SetParent(counterObject);
    Make("BezierControlPoint")->SetParent(counterObject);
    counter = counterObject->AddComponent<CoinTweenPanel>();
    counter->isPlayground = true;
    counter->coinPrefab = coinTemplate.get();
    counterObject->SetActive(true);

    // Builds a panel with the parts common to all kinds and returns it still inactive, so none is
    // on show at the start. The body serves both as background and as the place where the flying
    // gems set out.
    const auto panel = [this](const std::string& name, PanelType type) {
        GameObject* object = Make(name);
        object->SetActive(false);
        object->AddComponent<engine::Image>();
        GameObject* body = Make("Bg");
        body->SetParent(object);
        body->AddComponent<engine::CanvasGroup>();
        auto* p = object->AddComponent<PopPanel>();
        p->panelType = type;
        p->bg = body;
        p->timerFill = Make("TimerFill")->AddComponent<engine::Image>();
        p->timerFill->gameObject().SetParent(body);
        p->timerText = Make("TimerText")->AddComponent<engine::Text>();
        p->timerText->gameObject().SetParent(body);
        p->gemNumText = Make("GemNum")->AddComponent<engine::Text>();
        p->gemNumText->gameObject().SetParent(body);
        p->closeButton = MakeButton("Close", body);
        p->diamondStartPos = body;
        // Only the buttons of the panel's own kind are created; the button fields of the other
        // kinds are left unset.
        switch (type) {
            case PanelType::FastCollectGem:
                p->adButton_FastCollectGem = MakeButton("AdCollect", body);
                break;
            case PanelType::FastBuild:
                p->adButton_FastBuild = MakeButton("AdBuild", body);
                break;
            case PanelType::CollectGem:
                p->button_CollectGem = MakeButton("Collect", body);
                p->adButton_DoubleGem = MakeButton("Double", body);
                break;
        }
        // Awake runs when the panel first shows; the test reads the panel before that.
        return p;
    };
    // Activated only after all three panels are assigned, so the manager's Awake can already reach
    // them.
    GameObject* managerObject = Make("PopPanelManager");
    managerObject->SetActive(false);
    panels = managerObject->AddComponent<PopPanelManager>();
    panels->collectGemPanel = panel("CollectGemPanel", PanelType::CollectGem);
    panels->fastCollectGemPanel = panel("FastCollectGemPanel", PanelType::FastCollectGem);
    panels->fastBuildPanel = panel("FastBuildPanel", PanelType::FastBuild);
    managerObject->SetActive(true);
}

// This count and the two below come from the saved preferences, not from the managers' fields or
// labels, so they show what a later run would find.
int ParkTest::Balls() {
    return Key(TagIDs::AllBallNum);
}

int ParkTest::Money() {
    return Key(TagIDs::PlaygroundMoneyNum);
}

int ParkTest::Gems() {
    return Key(TagIDs::SavedGemNum);
}

int ParkTest::Key(const std::string& key, int defaultValue) {
    return engine::PlayerPrefs::GetInt(key, defaultValue);
}

// Matches the whole text, so the id "A:B" counts "Design:A:B" but not "Design:A:B:C". The count
// covers what was recorded since the last ResetShared.
int ParkTest::DesignEvents(const std::string& id) {
    int count = 0;
    for (const auto& text : engine::GameAnalyticsSdk::Instance().EventTexts()) {
        count += text == "Design:" + id ? 1 : 0;
    }
    return count;
}

// Counts only sounds started through PlayOneShot; a clip played in another way does not appear
// here.
int ParkTest::OneShots(const std::string& clip) const {
    int count = 0;
    for (const auto& e : engine::AudioOutput::Current().EventsOf("PlayOneShot")) {
        count += e.clip == clip ? 1 : 0;
    }
    return count;
}

}  // namespace parktest
