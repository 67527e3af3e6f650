#pragma once
// The park money ("PlaygroundMoneyNum", never negative) and the sale table: pay-spot object name
// -> price still to pay, for the spots that are on sale now. Every change of the table re-runs
// the affordability check, which tells the guidance arrow and the back button which spots the
// money can finish paying. One per park.
#include <memory>
#include <string>
#include <string_view>

#include "park/ObservableDictionary.h"
#include "platform/engine/Component.h"
#include "platform/engine/Handle.h"

class MoneyManager : public engine::Component {
  public:
    static constexpr std::string_view kTypeName = "MoneyManager";
    template <class TKey, class TValue>
    using ObservableDictionary = ::ObservableDictionary<TKey, TValue>;
    using SaleTable = ObservableDictionary<std::string, int>;

    static MoneyManager* Instance() { return instance_.get(); }

    int moneyNum = 0;
    bool isInitialized = false;

    MoneyManager() = default;
    // A copy starts without a table: the original's entries are not its own.
    MoneyManager(const MoneyManager& other);

    int MoneyNum() const { return moneyNum; }
    // Stores (a negative value as 0), shows and saves the money.
    void SetMoneyNum(int value);
    // The sale table, created on first use with the affordability check subscribed.
    SaleTable& BuildingOfMoneyDic();
    // A spot is affordable when its remaining price is strictly below the money.
    void CheckAllBuildingList();

    void Awake() override;
    void Start() override;
    void OnDestroy() override;

  private:
    static inline engine::Handle<MoneyManager> instance_;
    std::unique_ptr<SaleTable> buildingOfMoneyDic_;
};
