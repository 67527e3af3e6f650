#pragma once
// The level scene's level loader. It keeps the level number, picks the template of that number
// (levels past the last template wrap round to the first), tears the previous level down,
// builds the next one, paints the shared terrain materials with the level's colour set, and
// lends the cross-promotion module its gem grant. Kept across scene loads; the newest level
// scene's loader is the Instance.
#include <functional>
#include <memory>
#include <string_view>
#include <vector>

#include "core/SaturatingInt.h"
#include "platform/engine/Component.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Handle.h"
#include "platform/math/Color.h"
#include "platform/render/Material.h"
#include "platform/ui/Text.h"

class LevelBehaviour;

class MyLevelManager : public engine::Component {
  public:
    static constexpr std::string_view kTypeName = "MyLevelManager";
    static constexpr const char* kLevelFolder = "Level";
    static constexpr int kColorSetCount = 7;

    // The level scene's loader once it is created, or none.
    static MyLevelManager* Instance();

    // ---- editor values ----
    engine::Handle<engine::Text> levelText;  // "Level <n>", when set
    engine::Handle<engine::GameObject> levelParent;
    std::shared_ptr<engine::Material> borderMaterial;
    std::shared_ptr<engine::Material> wallMaterial;
    std::shared_ptr<engine::Material> sandMaterial;
    std::shared_ptr<engine::Material> backMaterial;
    // Entry k of each array belongs to colour set k.
    std::vector<engine::Color> borderColors;
    std::vector<engine::Color> wallColors;
    std::vector<engine::Color> sandColors;
    std::vector<engine::Color> backColors;

    // ---- state ----
    std::vector<engine::Handle<const engine::GameObject>> _levelList;  // templates, in load order
    int _levelTotalNum = 0;
    engine::Handle<LevelBehaviour> _currentLevel;
    int _levelNum = 0;  // from 1; mirrors "SavedLevelNum"
    int normalLevelNum = 1;

    int LevelNum() const { return _levelNum; }
    void SetLevelNum(int value);
    // The template index of the current level number.
    int LevelIndex() const;

    // Tears the current level down and builds the level of the current number.
    void InstantiateNewLevel();
    // The start overlay's lighter restart: the current level again, with the play panel.
    void Replay();
    // The level after this one; when the result has stored it already (TakeResult), only the
    // level on screen catches up.
    void NextLevel() { SetLevelNum(SaturatingInt::Add(LevelNum(), 1)); }
    void AddNormalLevelNum();
    // A level's result as one durable step: the normal-level count (AddNormalLevelNum), what
    // `payout` stores and the number of the next level are committed together, so a game
    // killed at any moment has either none of them or all. The level on screen stays until
    // NextLevel.
    void TakeResult(const std::function<void()>& payout);
    void LevelCompleted();
    void OpenSuccessPanel();
    void DestroyCurrentLevel();
    void SetCurrentLevel();
    void InitializeBallsManagerCheckData();
    void ChangeColor();
    void ChangeMatColor(int index);

    // The gem grant lent to the cross-promotion module.
    static void HandleAddDiamonds(int amount);

    void Awake() override;
    void Start() override;

  private:
    void LoadTemplates();
    void LendGemGrant();
    static void ToggleGameObject();
    static void SendStartEvents();
    static int ColorSetOf(int index);
    static void Paint(const std::shared_ptr<engine::Material>& material,
                      const std::vector<engine::Color>& colors, int set, const char* what);
    static void GrantGems(int amount);
};
