/*
 * Runs the level cycle from stored number to built level. Awake loads the templates and restores
 * the number, and Start relies on both when it builds the first level. A finished level goes
 * through LevelCompleted to the success panel, while TakeResult stores the outcome and NextLevel
 * moves the number in memory; a following InstantiateNewLevel then replaces the level on screen.
 * The level number decides both the template and the colour set, through LevelIndex. Gem grants
 * from the cross-promotion module arrive separately through a static handler.
 */
#include "levels/MyLevelManager.h"

#include <exception>
#include <string>

#include "core/TagIDs.h"
#include "cross_promotion/core/AdBridge.h"
#include "cross_promotion/network/HttpHandler.h"
#include "levels/BallsCountLevelManager.h"
#include "levels/CameraController.h"
#include "levels/LevelAnalytics.h"
#include "levels/LevelBehaviour.h"
#include "levels/terrain/LevelManager.h"
#include "levels/ui/CoinTweenPanel.h"
#include "levels/ui/GlobalUIManager.h"
#include "levels/ui/MyUIManager.h"
#include "platform/async/Task.h"
#include "platform/engine/Debug.h"
#include "platform/engine/PlayerPrefs.h"
#include "platform/engine/Resources.h"
#include "platform/engine/World.h"
#include "platform/render/GC.h"

namespace {

constexpr float kSuccessPanelDelay = 1.0f;
constexpr const char* kGameTag = "Game";

// The handle is a function-local static, so it exists from the first call on and can be read
// before any loader has run Awake.
engine::Handle<MyLevelManager>& Registered() {
    static engine::Handle<MyLevelManager> instance;
    return instance;
}

// The gem grant is lent as one delegate, made once and lent again by every new loader.
const CrossPromotion::AdBridge::AddDiamondsHandler& GemGrant() {
    static const CrossPromotion::AdBridge::AddDiamondsHandler grant =
        CrossPromotion::AdBridge::AddDiamondsHandler::Function(&MyLevelManager::HandleAddDiamonds);
    return grant;
}

}  // namespace

MyLevelManager* MyLevelManager::Instance() {
    return Registered().get();
}

// The newest loader takes over the registration unconditionally. Templates are loaded here so that
// Start finds _levelTotalNum already set.
void MyLevelManager::Awake() {
    Registered() = this;
    engine::DontDestroyOnLoad(gameObject());
    LoadTemplates();
    _levelNum = engine::PlayerPrefs::GetInt(TagIDs::SavedLevelNum, 0);
    // Zero stands for "nothing stored yet", so a new player starts at level 1 and that number is
    // written back at once.
    if (_levelNum == 0) {
        SetLevelNum(1);
    }
    LendGemGrant();
}

// Only templates that carry a LevelBehaviour count as levels, so other objects in the folder do
// not shift the numbering. Load order is level order: entry 0 is level 1. The list is cleared
// first, so a second call does not double it.
void MyLevelManager::LoadTemplates() {
    _levelList.clear();
    for (const engine::GameObject* level : engine::Resources::LoadAllTemplates(kLevelFolder)) {
        if (level && level->GetComponent<LevelBehaviour>()) {
            _levelList.emplace_back(level);
        }
    }
    _levelTotalNum = static_cast<int>(_levelList.size());
    if (_levelTotalNum == 0) {
        engine::Debug::LogErrorf("MyLevelManager: no level template under resource path \"{}\"",
                                 kLevelFolder);
    }
}

// A failure to lend the grant is logged and swallowed, so Awake still completes and the level can
// be played.
void MyLevelManager::LendGemGrant() {
    try {
        CrossPromotion::AdBridge::ConfigureAddDiamonds(GemGrant());
    } catch (const std::exception& error) {
        engine::Debug::LogError(std::string("[AdBridge] ConfigureAddDiamonds failed: ") +
                                error.what());
    }
}

void MyLevelManager::Start() {
    InstantiateNewLevel();
    if (engine::PlayerPrefs::GetInt(TagIDs::IsFirstPlay, 1) == 1) {
        // The flag is cleared before the event is sent, so "Install" goes out on the first start
        // only, while "Login" goes out on every Start.
        engine::PlayerPrefs::SetInt(TagIDs::IsFirstPlay, 0);
        LevelAnalytics::SendNamed("Install");
    }
    LevelAnalytics::SendNamed("Login");
}

void MyLevelManager::SetLevelNum(int value) {
    _levelNum = value;
    engine::PlayerPrefs::SetInt(TagIDs::SavedLevelNum, value);
}

// Maps the level number, which grows without limit, onto the templates. With 30 templates, level 1
// gives 0, level 30 gives 29 and level 31 gives 0 again. Without templates it returns 0, which is
// not a valid list index, so SetCurrentLevel checks the count first.
int MyLevelManager::LevelIndex() const {
    if (_levelTotalNum <= 0) {
        return 0;
    }
    // Kept in range even for a stored number below 1.
    const int index = (_levelNum - 1) % _levelTotalNum;
    // The C++ remainder keeps the sign of the dividend: a stored -1 with 30 templates gives -2,
    // which becomes 28.
    return index < 0 ? index + _levelTotalNum : index;
}

void MyLevelManager::ToggleGameObject() {
    if (engine::GameObject* game = engine::FindWithTag(kGameTag)) {
        game->SetActive(false);
        game->SetActive(true);
    }
}

// The full rebuild: terrain and the camera's balls are cleared before the old level goes, and the
// ball check values are refreshed only after the new level stands.
void MyLevelManager::InstantiateNewLevel() {
    ToggleGameObject();
    if (LevelManager* terrain = LevelManager::Instance()) {
        terrain->Clear();
    }
    if (CameraController* camera = CameraController::Instance()) {
        camera->RemoveAllBall();
    }
    DestroyCurrentLevel();
    engine::Debug::Log("重玩");
    SetCurrentLevel();
    InitializeBallsManagerCheckData();
    engine::GC::Collect();
}

// Unlike InstantiateNewLevel, this leaves the terrain manager and the camera's ball list alone.
// The play panel is closed during the swap and opened again once the new level is built.
void MyLevelManager::Replay() {
    MyUIManager* ui = MyUIManager::Instance();
    if (ui) {
        ui->ClosePlayPanel();
    }
    DestroyCurrentLevel();
    engine::Debug::Log("重玩");
    SetCurrentLevel();
    if (ui) {
        ui->OpenPlayPanel();
    }
    InitializeBallsManagerCheckData();
}

// Gem levels do not count as normal levels, so for them the stored count stays put. The member
// normalLevelNum receives the count as it was before this level; only the stored value moves on.
void MyLevelManager::AddNormalLevelNum() {
    normalLevelNum = engine::PlayerPrefs::GetInt(TagIDs::NormalLevelNum, 1);
    const LevelBehaviour* onScreen = engine::FindObjectOfType<LevelBehaviour>();
    if (onScreen && onScreen->isGemLevel) {
        return;
    }
    const int next = SaturatingInt::Add(normalLevelNum, 1);
    engine::PlayerPrefs::SetInt(TagIDs::NormalLevelNum, next);
    engine::Debug::Log("普通关卡数为：" + std::to_string(next));
}

void MyLevelManager::TakeResult(const std::function<void()>& payout) {
    engine::PlayerPrefs::Transaction([&] {
        AddNormalLevelNum();
        if (payout) {
            payout();
        }
        // Only the stored number advances; _levelNum keeps naming the level on screen. After level
        // 7 the store holds 8 and the member 7, and NextLevel then computes 8 again, so no level
        // is skipped.
        engine::PlayerPrefs::SetInt(TagIDs::SavedLevelNum, SaturatingInt::Add(_levelNum, 1));
    });
}

// The server report is started without waiting for its outcome, so a slow connection does not hold
// up the success panel, which follows after kSuccessPanelDelay.
void MyLevelManager::LevelCompleted() {
    if (MyUIManager* ui = MyUIManager::Instance()) {
        ui->ClosePlayPanel();
    }
    if (auto* server = CrossPromotion::Network::HttpHandler::Instance()) {
        engine::Forget(server->ReportLevel());
    }
    Invoke("OpenSuccessPanel", kSuccessPanelDelay, [this] { OpenSuccessPanel(); });
}

void MyLevelManager::OpenSuccessPanel() {
    if (MyUIManager* ui = MyUIManager::Instance()) {
        ui->OpenSuccessPanel();
    }
}

void MyLevelManager::DestroyCurrentLevel() {
    if (_currentLevel) {
        engine::DestroyImmediate(_currentLevel->gameObject());
    }
}

// Builds the template of the current number, then colours and labels it. It does not remove an
// existing level, so callers run DestroyCurrentLevel first. Without a usable template it logs and
// returns before touching colours or text.
void MyLevelManager::SetCurrentLevel() {
    if (_levelTotalNum <= 0) {
        engine::Debug::LogErrorf("MyLevelManager: no level template to build level {}", _levelNum);
        return;
    }
    const engine::GameObject* level = _levelList[static_cast<std::size_t>(LevelIndex())].get();
    if (!level) {
        engine::Debug::LogErrorf("MyLevelManager: the template of level {} is gone", _levelNum);
        return;
    }
    engine::GameObject* built =
        engine::Instantiate(*level, levelParent ? &levelParent->transform() : nullptr);
    _currentLevel = built ? built->GetComponent<LevelBehaviour>() : nullptr;
    ChangeColor();
    if (levelText) {
        levelText->setText("Level " + std::to_string(_levelNum));
    }
}

// Falls back to a scene search when the counting manager has not registered itself; a level
// without one is left alone.
void MyLevelManager::InitializeBallsManagerCheckData() {
    BallsCountLevelManager* counting = BallsCountLevelManager::instance();
    if (!counting) {
        counting = engine::FindObjectOfType<BallsCountLevelManager>();
    }
    if (counting) {
        counting->UpdateCheckValue();
    }
}

// The colour set of a template index; −1 leaves the materials as they are.
int MyLevelManager::ColorSetOf(int index) {
    // These three indices lie inside the ranges below and must be tested first: 5 would otherwise
    // get set 1, 13 set 2 and 21 set 3. Each later test relies on the earlier ones having
    // returned, so index 8 falls through to set 2 and index 30 to -1.
    if (index == 5 || index == 13 || index == 21) {
        return 6;
    }
    if (index < 4) {
        return 0;
    }
    if (index <= 7) {
        return 1;
    }
    if (index <= 13) {
        return 2;
    }
    if (index <= 22) {
        return 3;
    }
    if (index <= 27) {
        return 4;
    }
    if (index <= 29) {
        return 5;
    }
    return -1;
}

void MyLevelManager::ChangeColor() {
    const int set = ColorSetOf(LevelIndex());
    if (set >= 0) {
        ChangeMatColor(set);
    }
}

// The materials are shared, so a colour stays until the next call replaces it, even across levels.
void MyLevelManager::ChangeMatColor(int index) {
    Paint(borderMaterial, borderColors, index, "borderColors");
    Paint(wallMaterial, wallColors, index, "wallColors");
    Paint(sandMaterial, sandColors, index, "sandColors");
    Paint(backMaterial, backColors, index, "backColors");
}

void MyLevelManager::Paint(const std::shared_ptr<engine::Material>& material,
                           const std::vector<engine::Color>& colors, int set, const char* what) {
    if (!material) {
        return;
    }
    // A colour list may be shorter than the number of sets. The material then keeps its colour and
    // the log names the list.
    if (set < 0 || set >= static_cast<int>(colors.size())) {
        engine::Debug::LogErrorf("MyLevelManager: {} has no colour set {}", what, set);
        return;
    }
    material->setColor(colors[static_cast<std::size_t>(set)]);
}

// Static, so the lent delegate holds no loader and stays callable when a newer one takes over.
// Exceptions stop here and do not reach the module that called.
void MyLevelManager::HandleAddDiamonds(int amount) {
    if (amount <= 0) {
        engine::Debug::LogWarningf("[AdBridge] AddDiamonds amount invalid: {}", amount);
        return;
    }
    try {
        GrantGems(amount);
        engine::Debug::Logf("[AdBridge] Diamonds added: +{}", amount);
    } catch (const std::exception& error) {
        engine::Debug::LogError(std::string("[AdBridge] Exception in AddDiamonds handler: ") +
                                error.what());
    }
}

// Tries the routes in order and returns after the first one present, so a grant is paid through
// one route only. With neither a panel nor the hooks, the amount goes straight to the stored
// balance and is saved at once.
void MyLevelManager::GrantGems(int amount) {
    const MyUIManager* ui = MyUIManager::Instance();
    if (ui && ui->coinTweenPanel) {
        ui->coinTweenPanel->AddCoin(amount);
        return;
    }
    if (GlobalUIManager* hooks = GlobalUIManager::instance()) {
        hooks->addCoin.Invoke(amount);
        return;
    }
    CoinTweenPanel::CreditStored(amount);
    engine::PlayerPrefs::Save();
}
