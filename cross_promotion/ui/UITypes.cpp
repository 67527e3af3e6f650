#include "cross_promotion/ui/UITypes.h"

#include <array>
#include <string>

#include "cross_promotion/ui/NetProfitMessagePanel.h"
#include "cross_promotion/ui/UIFieldCodecs.h"
#include "cross_promotion/ui/UIManager.h"
#include "platform/engine/TypeRegistry.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"

namespace {

constexpr std::array<std::string_view, 3> kShowTypeNames = {"FLOAT", "SIDEBAR", "BANNER"};

// Every panel carries the name of the template it is.
template <class T>
engine::TypeRegistry::Builder<T> Panel(engine::TypeRegistry& registry) {
    auto builder = registry.Component<T>(std::string(T::kTypeName));
    UIPanelName T::*panelName = &T::panelName;
    builder.Field("panelName", panelName);
    return builder;
}

}  // namespace

std::span<const std::string_view> EnumNames(CrossPromotionShowType) {
    return kShowTypeNames;
}

void RegisterCrossPromotionUITypes() {
    using namespace CrossPromotion;
    using namespace CrossPromotion::UI;
    engine::TypeRegistry& registry = engine::TypeRegistry::Instance();
    registry.Component<UIManager>(std::string(UIManager::kTypeName))
        .Field("mianCanvasRootRect", &UIManager::mianCanvasRootRect);
    Panel<NetProfitMessagePanel>(registry)
        .Field("okButton", &NetProfitMessagePanel::okButton)
        .Field("nonProductInfo", &NetProfitMessagePanel::nonProductInfo)
        .Field("closeButton", &NetProfitMessagePanel::closeButton)
        .Field("rewardItem", &NetProfitMessagePanel::rewardItem)
        .Field("ruleDescription", &NetProfitMessagePanel::ruleDescription)
        .Field("buyConfirmTxt", &NetProfitMessagePanel::buyConfirmTxt);
}
