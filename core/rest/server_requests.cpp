/*
 * Maps each backend operation to one RestClient verb, an ApiUrl address and the types of its body
 * and reply. Most methods simply return the verb's task, so the envelope reaches the caller
 * unchanged and its status must be checked before its data. A few await the reply and reduce it to
 * a bare value, which drops the status or turns missing data into an exception. Nothing is cached
 * here: each call is a new request, and failures thrown by the verbs pass through.
 */
#include "core/rest/server_requests.h"

#include <stdexcept>

#include "engine/core/log.h"
#include "engine/image/image_codec.h"
#include "engine/image/image_ops.h"

namespace core::rest {

namespace {
// The base must not carry a query yet, since "?" is added unconditionally: "x/" with page 1 and
// size 10 gives "x/?page=1&pageSize=10". Neither number is range-checked.
std::string Paged(const std::string& base, int page, int size) {
  return base + "?page=" + std::to_string(page) + "&pageSize=" + std::to_string(size);
}
}  // namespace

// Only builds the address; nothing is sent.
std::string ServerRequests::SngAddress(const char* viewTypeName, int page, int size) {
  return Paged(ApiUrl::SngUrlFor(viewTypeName), page, size);
}

ServerRequests::Reply<std::optional<std::vector<LeaderboardData>>> ServerRequests::GetLeaderboardAsync() {
  // The short form asks for the first page, ten rows long.
  return GetLeaderboardAsync(1, 10);
}

ServerRequests::Reply<std::optional<std::vector<LeaderboardData>>> ServerRequests::GetLeaderboardAsync(int page, int size) {
  return RestClient::GetAsync<std::optional<std::vector<LeaderboardData>>>(Paged(ApiUrl::Leaderboard() + "/", page, size));
}

ServerRequests::Reply<std::optional<QuestView>> ServerRequests::PostDailyRandomQuest() {
  // The operation takes no input, so an empty NoData stands in as the body PostAsync requires. The
  // optional reply leaves room for an envelope without a quest.
  return RestClient::PostAsync<NoData, std::optional<QuestView>>(ApiUrl::DailyQuests(), NoData::Empty());
}

// Hands back the authorization data without caching it or setting the header, unlike the refresh
// in RestClient; the caller has to do both before later requests count as signed in. The same goes
// for the registrations and the Facebook calls below.
ServerRequests::Reply<std::optional<AuthorizationData>> ServerRequests::LoginAsync(AuthData authData) {
  return RestClient::PostAsync<AuthData, std::optional<AuthorizationData>>(ApiUrl::Signin(), std::move(authData));
}

ServerRequests::Reply<std::optional<AuthorizationData>> ServerRequests::RegisterAsync(RegistrationData registrationData) {
  return RestClient::PostAsync<RegistrationData, std::optional<AuthorizationData>>(ApiUrl::Registration(),
                                                                                   std::move(registrationData));
}

ServerRequests::Reply<std::optional<AuthorizationData>> ServerRequests::RegisterQuickAsync(
    QuickRegistrationData registrationData) {
  return RestClient::PostAsync<QuickRegistrationData, std::optional<AuthorizationData>>(ApiUrl::RegistrationQuick(),
                                                                                        registrationData);
}

// The reply carries no data, so its status is the only sign of whether the change was accepted.
ServerRequests::Reply<NoData> ServerRequests::SetLoginPasswordAsync(NewLoginData newLoginData) {
  return RestClient::PostAsync<NewLoginData, NoData>(ApiUrl::SetLoginPassword(), std::move(newLoginData));
}

engine::Task<int> ServerRequests::GetCoins() {
  Jsend<int> reply = co_await RestClient::GetAsync<int>(ApiUrl::GetCoins());
  // The status is dropped: offline, the default envelope holds 0, which looks the same as a
  // balance of 0. A caller that must tell them apart needs the envelope.
  co_return reply.data;
}

ServerRequests::Reply<std::optional<std::vector<ParentLinkData>>> ServerRequests::GetParentLinks() {
  return RestClient::GetAsync<std::optional<std::vector<ParentLinkData>>>(ApiUrl::ParentsLinkRequest());
}

ServerRequests::Reply<NoData> ServerRequests::ConfirmParentLink(int parentLinkId) {
  // The number is appended with no separator, so the ApiUrl text must already end where the id
  // begins; DeclineParentLink and PurchaseItem rely on the same.
  return RestClient::PostAsync<NoData, NoData>(ApiUrl::ConfirmParentLink() + std::to_string(parentLinkId), NoData::Empty());
}

ServerRequests::Reply<NoData> ServerRequests::DeclineParentLink(int parentLinkId) {
  return RestClient::PostAsync<NoData, NoData>(ApiUrl::DeclineParentLink() + std::to_string(parentLinkId), NoData::Empty());
}

ServerRequests::Reply<std::optional<DailyRewardData>> ServerRequests::RegisterDailyRewardSession() {
  return RestClient::PostAsync<NoData, std::optional<DailyRewardData>>(ApiUrl::DailyReward(), NoData::Empty());
}

// A plain int cannot be absent: offline the data is 0, so read the status before treating it as a
// spin result. GetLootboxReward behaves alike.
ServerRequests::Reply<int> ServerRequests::SpinRoulette() {
  return RestClient::PostAsync<NoData, int>(ApiUrl::SpinRoulette(), NoData::Empty());
}

ServerRequests::Reply<int> ServerRequests::GetLootboxReward() { return RestClient::GetAsync<int>(ApiUrl::LootboxReward()); }

ServerRequests::Reply<std::optional<AuthorizationData>> ServerRequests::ConnectFacebook(FacebookConnectData connectData) {
  return RestClient::PostAsync<FacebookConnectData, std::optional<AuthorizationData>>(ApiUrl::ConnectFacebook(),
                                                                                      std::move(connectData));
}

ServerRequests::Reply<std::optional<AuthorizationData>> ServerRequests::LoginFacebook(FacebookConnectData json) {
  return RestClient::PostAsync<FacebookConnectData, std::optional<AuthorizationData>>(ApiUrl::SigninFacebook(),
                                                                                      std::move(json));
}

engine::Task<std::string> ServerRequests::GetStudentNameAsync() {
  Jsend<std::optional<PlayerData>> reply = co_await GetPlayerProfileAsync();
  // Offline the envelope has no profile, so this throws with "No Internet Connection" in the
  // message instead of returning an empty name.
  if (!reply.data) throw std::runtime_error("the profile reply carries no profile (" + reply.status + ")");
  // The space is always added, so an empty last name leaves it trailing.
  co_return reply.data->firstName + " " + reply.data->lastName;
}

// Loads the whole profile again; a caller that wants both name and photo saves a request by using
// GetPlayerProfileAsync once. The path may be an empty string.
engine::Task<std::string> ServerRequests::GetStudentPhotoPathAsync() {
  Jsend<std::optional<PlayerData>> reply = co_await GetPlayerProfileAsync();
  if (!reply.data) throw std::runtime_error("the profile reply carries no profile (" + reply.status + ")");
  co_return reply.data->photoPath;
}

ServerRequests::Reply<std::optional<AppVersionData>> ServerRequests::GetAppVersionAsync() {
  return RestClient::GetAsync<std::optional<AppVersionData>>(ApiUrl::AppVersion());
}

ServerRequests::Reply<std::optional<PlayerData>> ServerRequests::GetPlayerProfileAsync() {
  return RestClient::GetAsync<std::optional<PlayerData>>(ApiUrl::PlayerProfile());
}

ServerRequests::Reply<std::optional<PlayerData>> ServerRequests::PutPlayerProfileAsync(ShortPlayerData playerData) {
  return RestClient::PutAsync<ShortPlayerData, std::optional<PlayerData>>(ApiUrl::PlayerProfile(), std::move(playerData));
}

// Same address and verb as PutPlayerProfileAsync; only the smaller body sets the two apart.
ServerRequests::Reply<std::optional<PlayerData>> ServerRequests::PutPlayerPhoneAsync(PlayerPhoneData phoneData) {
  return RestClient::PutAsync<PlayerPhoneData, std::optional<PlayerData>>(ApiUrl::PlayerProfile(), std::move(phoneData));
}

ServerRequests::Reply<NoData> ServerRequests::SendProfilePhotoAsync(std::vector<std::uint8_t> bytes, std::string fileName) {
  engine::MultipartPart part;
  // The form field's name, which is part of the wire format; the picture's own name travels in
  // fileName.
  part.name = "file";
  part.fileName = std::move(fileName);
  part.data.assign(bytes.begin(), bytes.end());
  std::vector<engine::MultipartPart> parts;
  parts.push_back(std::move(part));
  // This method is no coroutine and its locals end on return, so the parts are moved into
  // PostFileAsync, which takes them by value and keeps them while it is suspended.
  return RestClient::PostFileAsync(ApiUrl::UploadProfilePhoto(), std::move(parts));
}

engine::Task<std::optional<std::vector<OutfitItemData>>> ServerRequests::GetPurchasedItems() {
  auto reply = co_await RestClient::GetAsync<std::optional<std::vector<OutfitItemData>>>(ApiUrl::PlayerPurchasedItems());
  // Without the status, nullopt covers a failed request as well as a reply without a list, while
  // an empty vector means the backend sent a list with no items.
  co_return std::move(reply.data);
}

engine::Task<bool> ServerRequests::PurchaseItem(int itemId) {
  engine::Log::Info("Purchasing item id: " + std::to_string(itemId));
  auto reply = co_await RestClient::PostAsync<NoData, std::optional<OutfitItemData>>(
      ApiUrl::PurchaseOutfitItem() + std::to_string(itemId), NoData::Empty());
  // False covers being offline as well as a refusal by the backend. A time-out or an unreadable
  // reply throws instead, and then it is unknown whether the purchase went through.
  co_return reply.status == RestClient::SuccessStatus;
}

// Downloads, decodes, then scales, and answers nullopt if any of the three fails, so the caller
// needs only one fallback. The size is passed on as given, with no ratio worked out from the
// source: a 200x100 picture asked for at 50x50 comes out squeezed.
engine::Task<std::optional<engine::Bitmap>> ServerRequests::GetAthletePhoto(std::string photoUrl,
                                                                           engine::CancellationToken token, int width,
                                                                           int height) {
  auto reply = co_await RestClient::DownloadFileBytesAsync(photoUrl, token);
  // Also the way out for a cancelled or timed-out download, which arrives as a status and not as
  // an exception.
  if (reply.status != RestClient::SuccessStatus) co_return std::nullopt;
  engine::ImageResult decoded = engine::DecodeImage(reply.data);
  // A 2xx reply can still hold something other than a picture, so the bytes are judged by decoding
  // them.
  if (!decoded.Ok()) {
    engine::Log::Warningf("picture at {} is no PNG or JPEG: {}", RestClient::LoggableAddress(photoUrl), decoded.error);
    co_return std::nullopt;
  }
  engine::ImageResult scaled = engine::ResizeBilinear(*decoded.value, width, height);
  // Checked before the value is taken, because a failed resize has only an error to offer.
  if (!scaled.Ok()) {
    engine::Log::Warningf("picture at {} cannot be scaled to {}x{}: {}", RestClient::LoggableAddress(photoUrl), width, height,
                          scaled.error);
    co_return std::nullopt;
  }
  co_return std::move(*scaled.value);
}

}  // namespace core::rest
