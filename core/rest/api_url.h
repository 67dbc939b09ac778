#pragma once
// Every backend address: the base address (a setting) followed by the entry's relative path,
// computed once on first use.
#include <map>
#include <string>

namespace core::rest {

class ApiUrl {
 public:
  static const std::string& BaseUrl();
  static const std::string& Registration();
  static const std::string& RegistrationQuick();
  static const std::string& SetLoginPassword();
  static const std::string& Signin();
  static const std::string& SigninFacebook();
  static const std::string& RefreshToken();
  static const std::string& Statistics();
  static const std::string& StatisticsMany();
  static const std::string& PlayerStatistic();
  static const std::string& UploadProfilePhoto();
  static const std::string& ConnectFacebook();
  static const std::string& ParentsLinkRequest();
  static const std::string& ConfirmParentLink();
  static const std::string& DeclineParentLink();
  static const std::string& DailyReward();
  static const std::string& AppVersion();
  static const std::string& PlayerProfile();
  static const std::string& PlayerPurchasedItems();
  static const std::string& PurchaseOutfitItem();
  static const std::string& SpinRoulette();
  static const std::string& Leaderboard();
  static const std::string& Quest();
  static const std::string& DailyQuests();
  static const std::string& PlayerQuests();
  static const std::string& RaiseStageQuest();
  static const std::string& QuestPrize();
  static const std::string& GetCoins();
  static const std::string& LootboxReward();

  // Media list address by media view type name ("AudioBookView", "SongView", "FilmView",
  // "SerialView"); empty for any other name.
  static const std::map<std::string, std::string>& sngUrl();
  static std::string SngUrlFor(const std::string& viewTypeName);

  // Tests: the next use reads the base address from the settings again.
  static void Reset();
};

}  // namespace core::rest
