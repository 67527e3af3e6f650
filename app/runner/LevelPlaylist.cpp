/*
 * Plays levels 1 to N in sequence, each with its own touch script, and prints one result line per
 * level. Check is called after each engine step and drives a small state machine: wait for the
 * level to be built, play it, wait for its result to be collected, then go on to the next or stop.
 * Start resets the per-level values that Report later prints, so Report has to come before the
 * next Start. Script errors are copied out of each player before it is replaced.
 */
#include "app/runner/LevelPlaylist.h"

#include <fmt/format.h>

#include <cstdio>

#include "app/runner/RunnerOptions.h"
#include "core/TagIDs.h"
#include "levels/BallsCountLevelManager.h"
#include "levels/FinishTruck.h"
#include "levels/MyLevelManager.h"
#include "levels/ui/MyUIManager.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/PlayerPrefs.h"
#include "platform/engine/Time.h"
#include "platform/engine/World.h"

namespace {

bool Shown(const engine::Handle<engine::GameObject>& panel) {
    const engine::GameObject* object = panel.get();
    return object && object->activeInHierarchy();
}

int Gems() {
    return engine::PlayerPrefs::GetInt(TagIDs::SavedGemNum, 0);
}

}  // namespace

LevelPlaylist::LevelPlaylist(const std::filesystem::path& assets, int count) {
    // All scripts are loaded up front, so a missing one stops the run before any level is played.
    for (int level = 1; level <= count; ++level) {
        const std::filesystem::path script =
            assets / "touch" / fmt::format("level{:02}.json", level);
        if (!std::filesystem::exists(script)) {
            throw UsageError(fmt::format("--levels {}: there is no script for level {} ({})", count,
                                         level, script.string()));
        }
        scripts_.push_back(engine::TouchScript::Load(script));
    }
}

void LevelPlaylist::Check(const engine::Runtime& runtime) {
    if (finished()) {
        return;
    }
    TakeErrors();
    const double now = runtime.time().time;
    MyLevelManager* levels = MyLevelManager::Instance();
    LevelBehaviour* built = levels ? levels->_currentLevel.get() : nullptr;
    // A level is new when its object differs from the one last started; before the first Start,
    // any built level counts.
    const bool newLevel = built && built != playing_.get();
    switch (state_) {
        case State::WaitingForLevel:
            if (newLevel && levels->LevelNum() == current_) {
                Start(*built, now);
            }
            return;
        case State::Collecting:
            // A result panel alone is not reported as a win. The next level being built shows that
            // the player moved on, and the gem total is read at that moment.
            if (newLevel) {
                Report(bonus_ ? "won (bonus)"
                              : fmt::format("won, {} star{}", stars_, stars_ == 1 ? "" : "s"));
                if (current_ == static_cast<int>(scripts_.size())) {
                    state_ = State::Done;
                    finger_.reset();
                    return;
                }
                ++current_;
                // Starts in the same frame if the built level is already the expected one;
                // otherwise its script waits for a later check.
                if (levels->LevelNum() == current_) {
                    Start(*built, now);
                } else {
                    state_ = State::WaitingForLevel;
                }
            } else if (now > deadline_) {
                Report("not won: the result was never collected");
                state_ = State::Failed;
            }
            return;
        case State::Playing:
            break;
        case State::Done:
        case State::Failed:
            return;
    }
    const MyUIManager* ui = MyUIManager::Instance();
    if (const FinishTruck* truck = engine::FindObjectOfType<FinishTruck>()) {
        // Refreshed while the level is played, so the last count seen remains for the report once
        // the truck is gone.
        balls_ = truck->isGemLevel ? truck->ballNum : truck->obtainBallNum;
    }
    // Tested before the losing panels and the deadline, so a win shown in the same frame takes
    // precedence.
    if (ui && (Shown(ui->successPanel) || Shown(ui->gemPanel))) {
        stars_ = engine::PlayerPrefs::GetInt(TagIDs::StarsNum, 0);
        state_ = State::Collecting;
        return;
    }
    const BallsCountLevelManager* counting = BallsCountLevelManager::instance();
    if (counting && Shown(counting->replayLevelInterface)) {
        Report("lost: no ball left");
        state_ = State::Failed;
    } else if (counting && Shown(counting->noBallsMoveReplayUI)) {
        Report("lost: the balls stopped moving");
        state_ = State::Failed;
    } else if (now > deadline_) {
        Report(fmt::format("not won within {:.0f} s", kLevelSeconds));
        state_ = State::Failed;
    }
}

void LevelPlaylist::Start(LevelBehaviour& level, double now) {
    playing_ = &level;
    levelName_ = level.gameObject().name();
    bonus_ = level.isGemLevel;
    stars_ = 0;
    balls_ = 0;
    gemsAtStart_ = Gems();
    deadline_ = now + kLevelSeconds;
    TakeErrors();
    // The new player's error list starts from the beginning. If the old count of, say, 3 were
    // kept, its first three errors would be skipped.
    errorsTaken_ = 0;
    finger_ = std::make_unique<engine::TouchScriptPlayer>(
        scripts_[static_cast<std::size_t>(current_ - 1)]);
    finger_->Play();
    state_ = State::Playing;
}

// Must run before current_ moves on. Gems are shown as a signed change since Start: from 20 to 35
// prints "+15 gems".
void LevelPlaylist::Report(const std::string& outcome) {
    TakeErrors();
    std::printf("level %d (%s): %s, %+d gems, %d ball%s\n", current_, Name().c_str(),
                outcome.c_str(), Gems() - gemsAtStart_, balls_, balls_ == 1 ? "" : "s");
    std::fflush(stdout);
}

// Copies only the errors added since the last call, so it can be called every frame without
// duplicates.
void LevelPlaylist::TakeErrors() {
    if (!finger_) {
        return;
    }
    const auto& found = finger_->errors();
    for (std::size_t i = errorsTaken_; i < found.size(); ++i) {
        errors_.push_back(found[i]);
    }
    errorsTaken_ = found.size();
}

std::string LevelPlaylist::Name() const {
    return levelName_.empty() ? "not built" : levelName_;
}

std::optional<std::string> LevelPlaylist::Unfinished() const {
    if (finished()) {
        return std::nullopt;
    }
    return fmt::format("level {} ({}): not won: the run ended first", current_, Name());
}
