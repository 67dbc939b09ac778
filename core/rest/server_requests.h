#pragma once
// The catalogue of backend operations: one awaitable operation per request, each a thin layer
// over a RestClient verb and an ApiUrl address.
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "core/rest/account_models.h"
#include "core/rest/api_url.h"
#include "core/rest/jsend.h"
#include "core/rest/play_models.h"
#include "core/rest/profile_models.h"
#include "core/rest/rest_client.h"
#include "engine/image/bitmap.h"

namespace core::rest {

// A media view type names its list: static constexpr const char* kViewTypeName = "SongView".
template <class T>
concept SngView = requires { { T::kViewTypeName } -> std::convertible_to<const char*>; };

class ServerRequests {
 public:
  template <class T>
  using Reply = engine::Task<Jsend<T>>;

  static Reply<std::optional<std::vector<LeaderboardData>>> GetLeaderboardAsync();
  static Reply<std::optional<std::vector<LeaderboardData>>> GetLeaderboardAsync(int page, int size);
  // TPage is the media page record of TResponse (its views and total count).
  template <SngView TResponse, class TPage>
  static Reply<TPage> GetSNG(int page, int size, engine::CancellationToken token) {
    return RestClient::GetAsync<TPage>(SngAddress(TResponse::kViewTypeName, page, size), token);
  }
  static Reply<std::optional<QuestView>> PostDailyRandomQuest();
  static Reply<std::optional<AuthorizationData>> LoginAsync(AuthData authData);
  static Reply<std::optional<AuthorizationData>> RegisterAsync(RegistrationData registrationData);
  static Reply<std::optional<AuthorizationData>> RegisterQuickAsync(QuickRegistrationData registrationData);
  static Reply<NoData> SetLoginPasswordAsync(NewLoginData newLoginData);
  // The envelope's data whatever its status: 0 offline or on a failed connection.
  static engine::Task<int> GetCoins();
  static Reply<std::optional<std::vector<ParentLinkData>>> GetParentLinks();
  static Reply<NoData> ConfirmParentLink(int parentLinkId);
  static Reply<NoData> DeclineParentLink(int parentLinkId);
  // data absent: no reward is due today.
  static Reply<std::optional<DailyRewardData>> RegisterDailyRewardSession();
  static Reply<int> SpinRoulette();
  static Reply<int> GetLootboxReward();
  static Reply<std::optional<AuthorizationData>> ConnectFacebook(FacebookConnectData connectData);
  static Reply<std::optional<AuthorizationData>> LoginFacebook(FacebookConnectData json);
  // Fail when the envelope carries no profile.
  static engine::Task<std::string> GetStudentNameAsync();
  static engine::Task<std::string> GetStudentPhotoPathAsync();
  static Reply<std::optional<AppVersionData>> GetAppVersionAsync();
  static Reply<std::optional<PlayerData>> GetPlayerProfileAsync();
  static Reply<std::optional<PlayerData>> PutPlayerProfileAsync(ShortPlayerData playerData);
  static Reply<std::optional<PlayerData>> PutPlayerPhoneAsync(PlayerPhoneData phoneData);
  static Reply<NoData> SendProfilePhotoAsync(std::vector<std::uint8_t> bytes, std::string fileName);
  // The envelope's data whatever its status: none offline, on a failed connection or when
  // the backend sent no list.
  static engine::Task<std::optional<std::vector<OutfitItemData>>> GetPurchasedItems();
  static engine::Task<bool> PurchaseItem(int itemId);
  // A width x height picture, or none: offline, failed, cancelled, a non-2xx reply, or bytes
  // that are no PNG or JPEG.
  static engine::Task<std::optional<engine::Bitmap>> GetAthletePhoto(std::string photoUrl, engine::CancellationToken token,
                                                                    int width, int height);

 private:
  static std::string SngAddress(const char* viewTypeName, int page, int size);
};

}  // namespace core::rest
