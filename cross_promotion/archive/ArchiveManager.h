#pragma once
// The module's local state in one JSON string of the preference store ("archive_data"): the
// promoted games whose reward was granted today, and the delivery profile for redeeming goods.
// The daily reset compares the calendar day (device clock) of the record's stamp with today's;
// the stamp is set when the record is made or reset, not on every save, so a session that
// saves after midnight still lets the next start reset the list.
#include <optional>
#include <string>
#include <string_view>

#include "cross_promotion/archive/ArchiveData.h"
#include "cross_promotion/core/CP_MonoSingleton.h"
#include "cross_promotion/network/UserInfo.h"

namespace CrossPromotion::Archive {

class ArchiveManager : public Core::CP_MonoSingleton<ArchiveManager> {
  public:
    static constexpr std::string_view kTypeName = "CrossPromotion.Archive.ArchiveManager";
    static constexpr std::string_view ARCHIVE_DATA_KEY = "archive_data";

    void Awake() override;
    void OnApplicationPause(bool paused) override;
    void OnApplicationQuit() override;

    void Init();
    void LoadArchiveData();
    void CheckAndResetDailyData();
    void SaveArchiveData();
    void ResetDailyData();
    void ClearArchiveData();

    UserInfo LoadUserInfo() const;
    void SaveUserInfo(const UserInfo* info);

    bool IsGameAlreadyPromotion(const std::string& gamePkgName) const;
    void AddGameAlreadyPromotion(const std::string& gamePkgName);

    // The record's values ("" without a record); setting one does not save.
    std::string UserName() const;
    std::string UserPhone() const;
    std::string UserNation() const;
    std::string UserEmail() const;
    std::string UserAddress() const;
    void SetUserName(std::string value);
    void SetUserPhone(std::string value);
    void SetUserNation(std::string value);
    void SetUserEmail(std::string value);
    void SetUserAddress(std::string value);

    const std::optional<ArchiveData>& data() const { return _archiveData; }

  private:
    void CreateNewArchiveData();

    std::optional<ArchiveData> _archiveData;
};

}  // namespace CrossPromotion::Archive
