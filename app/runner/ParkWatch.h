#pragma once
// For the headless run's log: prints what happens in the park as it happens, so a park run can
// be followed (and checked) without a screen. A sale or a payment moves its balances a little at
// every step, so those print once they are over: balls sold and the park money they brought, a
// pay spot's price drained from the park money. Spots going on sale, attractions opening,
// construction sites starting and finishing, gem spots ripening and being harvested, visitors
// walking in and out of the attractions, and the park's analytics events print when they happen.
#include <map>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include <fmt/format.h>

#include "core/TagIDs.h"
#include "park/BallShop.h"
#include "park/BuildingCtrl.h"
#include "park/BuildingMananger.h"
#include "park/ConstructionCtrl.h"
#include "park/DiamondProgress.h"
#include "park/MoneyManager.h"
#include "park/TouristAIBehaviour.h"
#include "park/UnlockTriggerCtrl.h"
#include "platform/engine/Debug.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/PlayerPrefs.h"
#include "platform/engine/Runtime.h"
#include "platform/engine/World.h"
#include "platform/sdk/GameAnalyticsSdk.h"

class ParkWatch {
  public:
    void Check(const engine::Runtime& runtime) {
        now_ = runtime.time().time;
        stamp_ = fmt::format("[frame {} t={:.2f}s] park: ", runtime.time().frameCount, now_);
        CheckEvents();
        BuildingMananger* attractions = BuildingMananger::Instance();
        if (attractions != manager_.get()) {
            // A new park scene: everything starts from what it shows now.
            manager_ = attractions;
            Forget();
            if (attractions) {
                opened_ = true;
            }
        }
        if (!attractions) {
            return;
        }
        CheckBalances();
        CheckSale();
        CheckSpots();
        CheckAttractions(*attractions);
        CheckSites();
        CheckGemSpots();
        CheckVisitors();
        if (opened_) {
            opened_ = false;
            Say(fmt::format("opened with {} balls and {} park money",
                            engine::PlayerPrefs::GetInt(TagIDs::AllBallNum, 0),
                            engine::PlayerPrefs::GetInt(TagIDs::PlaygroundMoneyNum, 0)));
        }
    }

  private:
    void Say(const std::string& what) const { engine::Debug::Log(stamp_ + what); }

    void Forget() {
        selling_ = false;
        spots_.clear();
        onSale_.clear();
        visitors_.clear();
        open_.clear();
        started_.clear();
        ripe_.clear();
        saleFrom_.reset();
        firstLook_ = true;
    }

    void CheckEvents() {
        const auto events = engine::GameAnalyticsSdk::Instance().EventTexts();
        if (events.size() < eventsSeen_) {
            eventsSeen_ = 0;  // the stand-in was reset
        }
        for (std::size_t i = eventsSeen_; i < events.size(); ++i) {
            constexpr std::string_view kBuilt = "Design:Build_park_";
            if (events[i].rfind(kBuilt, 0) == 0) {
                // Also a site that finished while the park was closed, which goes at once.
                Say("construction finished: " + events[i].substr(kBuilt.size()) + " built");
            } else if (events[i].rfind("Design:", 0) == 0) {
                Say("event " + events[i].substr(7));
            }
        }
        eventsSeen_ = events.size();
    }

    // A sale prints when it ends: every ball sold, or the avatar stepped off the shop.
    void CheckBalances() {
        const int balls = engine::PlayerPrefs::GetInt(TagIDs::AllBallNum, 0);
        const int money = engine::PlayerPrefs::GetInt(TagIDs::PlaygroundMoneyNum, 0);
        const BallShop* shop = engine::FindObjectOfType<BallShop>();
        const bool selling = shop && shop->IsSelling();
        if (selling && !selling_) {
            saleFrom_ = std::pair{lastBalls_, lastMoney_};
        } else if (!selling && selling_ && saleFrom_) {
            Say(fmt::format("balls sold: {} -> {}, park money {} -> {}", saleFrom_->first, balls,
                            saleFrom_->second, money));
            saleFrom_.reset();
        }
        selling_ = selling;
        lastBalls_ = balls;
        lastMoney_ = money;
    }

    // Spots join the sale table when they are revealed (a whole group at a time) and leave it
    // when they are bought.
    void CheckSale() {
        MoneyManager* money = MoneyManager::Instance();
        if (!money) {
            return;
        }
        std::set<std::string> onSale;
        std::string added;
        for (const auto& [spot, remaining] : money->BuildingOfMoneyDic().Entries()) {
            onSale.insert(spot);
            if (!onSale_.count(spot)) {
                added += fmt::format("{}{} ({})", added.empty() ? "" : ", ", spot, remaining);
            }
        }
        if (!added.empty()) {
            Say("on sale: " + added);
        }
        onSale_ = std::move(onSale);
    }

    // A payment prints when it ends: the avatar stepped off, the money ran out, or the spot
    // was bought (it goes at once, so the last step is seen from its own remaining price).
    void CheckSpots() {
        for (UnlockTriggerCtrl* spot : engine::FindObjectsOfType<UnlockTriggerCtrl>()) {
            spots_.try_emplace(spot->name(), SpotWatch{spot, spot->remainMoney, false});
        }
        for (auto& [name, watch] : spots_) {
            const UnlockTriggerCtrl* spot = watch.spot.get();
            if (!spot) {
                continue;
            }
            const bool paying = spot->IsPaying() && spot->gameObject().activeInHierarchy();
            if (paying && !watch.paying) {
                watch.from = spot->remainMoney;
            } else if (!paying && watch.paying && spot->remainMoney < watch.from) {
                Say(fmt::format("pay spot {}: paid {}, remaining {} -> {}, park money now {}", name,
                                watch.from - spot->remainMoney, watch.from, spot->remainMoney,
                                engine::PlayerPrefs::GetInt(TagIDs::PlaygroundMoneyNum, 0)));
            }
            watch.paying = paying;
        }
    }

    void CheckVisitors() {
        for (TouristAIBehaviour* visitor : engine::FindObjectsOfType<TouristAIBehaviour>()) {
            auto [it, added] = visitors_.try_emplace(visitor->GetInstanceID());
            VisitorWatch& watch = it->second;
            if (added) {
                watch.number = ++visitorCount_;
            }
            const TouristAIState state = visitor->touristAIState;
            if (!added && state == watch.state) {
                continue;
            }
            const std::string who = fmt::format("visitor {}", watch.number);
            switch (state) {
                case TouristAIState::MoveToTargetBuilding:
                    Say(fmt::format("{} walks to {}", who, visitor->targetName));
                    break;
                case TouristAIState::InBuilding:
                    Say(fmt::format("{} entered {}", who, visitor->targetName));
                    break;
                case TouristAIState::MoveToExit:
                    Say(fmt::format("{} left {}", who, visitor->targetName));
                    break;
                case TouristAIState::Out:
                    Say(fmt::format("{} left the park", who));
                    break;
            }
            watch.state = state;
        }
    }

    void CheckAttractions(const BuildingMananger& attractions) {
        std::set<std::string> open;
        for (const auto& building : attractions.buildings) {
            if (const BuildingCtrl* b = building.get()) {
                open.insert(b->name());
            }
        }
        if (firstLook_) {
            firstLook_ = false;
            std::string names;
            for (const auto& name : open) {
                names += (names.empty() ? "" : ", ") + name;
            }
            Say(fmt::format("{} attractions open{}{}", open.size(), names.empty() ? "" : ": ",
                            names));
        } else {
            for (const auto& name : open) {
                if (!open_.count(name)) {
                    Say(fmt::format("attraction {} unlocked ({} open)", name, open.size()));
                }
            }
        }
        open_ = std::move(open);
    }

    void CheckSites() {
        for (ConstructionCtrl* site : engine::FindObjectsOfType<ConstructionCtrl>()) {
            // A site counts as started at its first tick; one whose attraction was finished on
            // an earlier visit goes before that.
            if (site->remainingTimeSeconds > 0 && started_.insert(site->name()).second) {
                Say(fmt::format("construction {} started: {} s of {} left", site->name(),
                                site->remainingTimeSeconds, site->totalTimeSeconds));
            }
        }
    }

    void CheckGemSpots() {
        for (DiamondProgress* spot : engine::FindObjectsOfType<DiamondProgress>()) {
            const bool ripe = spot->IsRipe();
            const auto it = ripe_.find(spot->name());
            if (it == ripe_.end() || it->second != ripe) {
                if (ripe) {
                    Say(fmt::format("gem spot {} ripe: {} gems to collect", spot->name(),
                                    spot->diamondAmount));
                } else if (it != ripe_.end()) {
                    Say(fmt::format("gem spot {} harvested, ripening again ({} s)", spot->name(),
                                    spot->remainingTimeSeconds));
                } else {
                    Say(fmt::format("gem spot {} ripening: {} s left", spot->name(),
                                    spot->remainingTimeSeconds));
                }
            }
            ripe_[spot->name()] = ripe;
        }
    }

    double now_ = 0.0;
    std::string stamp_;
    engine::Handle<BuildingMananger> manager_;
    bool opened_ = false;
    bool firstLook_ = true;
    bool selling_ = false;
    int lastBalls_ = 0;
    int lastMoney_ = 0;
    std::optional<std::pair<int, int>> saleFrom_;
    struct SpotWatch {
        engine::Handle<UnlockTriggerCtrl> spot;
        int from = 0;
        bool paying = false;
    };
    struct VisitorWatch {
        int number = 0;
        TouristAIState state = TouristAIState::MoveToTargetBuilding;
    };
    std::map<std::int64_t, VisitorWatch> visitors_;
    int visitorCount_ = 0;
    std::map<std::string, SpotWatch> spots_;
    std::set<std::string> onSale_;
    std::set<std::string> open_;
    std::set<std::string> started_;
    std::map<std::string, bool> ripe_;
    std::size_t eventsSeen_ = 0;
};
