/*
 * Keeps one record in memory and writes the whole of it to the preference store. Awake runs Init,
 * which has to load before it checks the day, because the check reads the loaded stamp. Without a
 * record the readers answer false or empty values and the setters do nothing, while
 * ClearArchiveData makes one. The single-field setters change memory only, so their values reach
 * the store with a later save, such as the one on pause or quit.
 */
#include "cross_promotion/archive/ArchiveManager.h"

#include <algorithm>
#include <exception>

#include "platform/engine/PlayerPrefs.h"
#include "platform/engine/WallClock.h"

namespace CrossPromotion::Archive {

namespace {

std::int64_t NowSeconds() {
    return engine::WallClock::Current()->UnixSeconds();
}

// Compares year, then month, then day, and ignores the time, so two moments of one day give false.
// For 31 December against 1 January of the next year the year decides: true, although month 12 is
// greater than 1.
bool EarlierDay(const engine::LocalDateTime& a, const engine::LocalDateTime& b) {
    if (a.year != b.year) {
        return a.year < b.year;
    }
    if (a.month != b.month) {
        return a.month < b.month;
    }
    return a.day < b.day;
}

}  // namespace

void ArchiveManager::Awake() {
    Init();
}

void ArchiveManager::OnApplicationPause(bool paused) {
    // Saves on entering the pause, since a mobile system may end a paused app without a quit call.
    if (paused) {
        SaveArchiveData();
    }
}

void ArchiveManager::OnApplicationQuit() {
    SaveArchiveData();
}

void ArchiveManager::Init() {
    LoadArchiveData();
    CheckAndResetDailyData();
}

// Empty stored text and a record that fails to parse both lead to a new record, so _archiveData
// holds a value once this returns normally.
void ArchiveManager::LoadArchiveData() {
    const std::string stored = engine::PlayerPrefs::GetString(ARCHIVE_DATA_KEY, "");
    if (!stored.empty()) {
        try {
            _archiveData = ArchiveData::FromJson(stored);
            return;
        } catch (const std::exception&) {
            // An unreadable record is replaced by a fresh one below.
        }
    }
    CreateNewArchiveData();
}

// Saved at once so that the next start finds this stamp even if the process ends without a pause
// or quit.
void ArchiveManager::CreateNewArchiveData() {
    ArchiveData fresh;
    fresh.archiveTime = NowSeconds();
    _archiveData = std::move(fresh);
    SaveArchiveData();
}

void ArchiveManager::CheckAndResetDailyData() {
    if (!_archiveData) {
        return;
    }
    try {
        const auto clock = engine::WallClock::Current();
        // Only a stamp from a day before today resets. One made at 23:55 does so at 00:05, ten
        // minutes later; one from this morning does not, nor does one that lies ahead because the
        // clock was set back.
        if (EarlierDay(clock->ToLocal(_archiveData->archiveTime), clock->LocalNow())) {
            ResetDailyData();
        }
    } catch (const std::exception&) {
        // A stamp outside the calendar (a broken record) resets the day.
        ResetDailyData();
    }
}

// Clears the list but keeps the user's profile. The stamp has to move together with the list, or
// each later check would find an old day and clear it again.
void ArchiveManager::ResetDailyData() {
    if (!_archiveData) {
        return;
    }
    _archiveData->archiveTime = NowSeconds();
    _archiveData->dailyAlreadyPromotionList.clear();
    SaveArchiveData();
}

void ArchiveManager::SaveArchiveData() {
    if (!_archiveData) {
        return;
    }
    try {
        engine::PlayerPrefs::SetString(ARCHIVE_DATA_KEY, _archiveData->ToJson());
        engine::PlayerPrefs::Save();
    } catch (const std::exception&) {
        // The record in memory stays as it is; the next save tries again.
    }
}

// Unlike ResetDailyData, this also drops the user's profile and works when no record exists yet.
void ArchiveManager::ClearArchiveData() {
    // A cleared record is a new one: it carries today's stamp like any record made now.
    _archiveData = ArchiveData{};
    _archiveData->archiveTime = NowSeconds();
    SaveArchiveData();
}

UserInfo ArchiveManager::LoadUserInfo() const {
    UserInfo info;
    if (_archiveData) {
        info.name = _archiveData->userName;
        info.phone = _archiveData->userPhone;
        info.nation = _archiveData->userNation;
        info.email = _archiveData->userEmail;
        info.address = _archiveData->userAddress;
    }
    return info;
}

// Overwrites all five fields, so an empty one in `info` erases the stored value. A null `info`
// changes nothing.
void ArchiveManager::SaveUserInfo(const UserInfo* info) {
    if (!info || !_archiveData) {
        return;
    }
    _archiveData->userName = info->name;
    _archiveData->userPhone = info->phone;
    _archiveData->userNation = info->nation;
    _archiveData->userEmail = info->email;
    _archiveData->userAddress = info->address;
    SaveArchiveData();
}

// The match is exact, including upper and lower case. An empty name is never found.
bool ArchiveManager::IsGameAlreadyPromotion(const std::string& gamePkgName) const {
    if (!_archiveData || gamePkgName.empty()) {
        return false;
    }
    const auto& list = _archiveData->dailyAlreadyPromotionList;
    return std::find(list.begin(), list.end(), gamePkgName) != list.end();
}

// The lookup keeps the list free of duplicates and spares a write when the game is already listed.
void ArchiveManager::AddGameAlreadyPromotion(const std::string& gamePkgName) {
    if (!_archiveData || gamePkgName.empty() || IsGameAlreadyPromotion(gamePkgName)) {
        return;
    }
    _archiveData->dailyAlreadyPromotionList.push_back(gamePkgName);
    SaveArchiveData();
}

std::string ArchiveManager::UserName() const {
    return _archiveData ? _archiveData->userName : std::string();
}
std::string ArchiveManager::UserPhone() const {
    return _archiveData ? _archiveData->userPhone : std::string();
}
std::string ArchiveManager::UserNation() const {
    return _archiveData ? _archiveData->userNation : std::string();
}
std::string ArchiveManager::UserEmail() const {
    return _archiveData ? _archiveData->userEmail : std::string();
}
std::string ArchiveManager::UserAddress() const {
    return _archiveData ? _archiveData->userAddress : std::string();
}
// Without a record the value is dropped. To change the whole profile and store it in one call, use
// SaveUserInfo.
void ArchiveManager::SetUserName(std::string value) {
    if (_archiveData) {
        _archiveData->userName = std::move(value);
    }
}
void ArchiveManager::SetUserPhone(std::string value) {
    if (_archiveData) {
        _archiveData->userPhone = std::move(value);
    }
}
void ArchiveManager::SetUserNation(std::string value) {
    if (_archiveData) {
        _archiveData->userNation = std::move(value);
    }
}
void ArchiveManager::SetUserEmail(std::string value) {
    if (_archiveData) {
        _archiveData->userEmail = std::move(value);
    }
}
void ArchiveManager::SetUserAddress(std::string value) {
    if (_archiveData) {
        _archiveData->userAddress = std::move(value);
    }
}

}  // namespace CrossPromotion::Archive
