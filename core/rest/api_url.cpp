/*
 * Builds the whole table of backend addresses the first time one is asked for and answers later
 * calls from it. The accessors go through Get(), which joins the base address from the settings
 * with fixed relative paths. A changed setting therefore has no effect until Reset() empties the
 * slot and the next call builds the table again.
 */
#include "core/rest/api_url.h"

#include <optional>

#include "engine/core/log.h"
#include "engine/settings/settings.h"

namespace core::rest {

namespace {
// Holds finished addresses, base included, so the accessors can return references instead of
// joining text on every call.
struct Table {
  std::string base, registration, registrationQuick, setLoginPassword, signin, signinFacebook, refreshToken, statistics,
      statisticsMany, playerStatistic, uploadProfilePhoto, connectFacebook, parentsLinkRequest, confirmParentLink,
      declineParentLink, dailyReward, appVersion, playerProfile, playerPurchasedItems, purchaseOutfitItem, spinRoulette,
      leaderboard, quest, dailyQuests, playerQuests, raiseStageQuest, questPrize, getCoins, lootboxReward;
  std::map<std::string, std::string> sng;
};

// The optional tells "not built yet" from a built table and lets Reset() go back to the first
// state.
std::optional<Table>& Slot() {
  static std::optional<Table> t;
  return t;
}

const Table& Get() {
  auto& slot = Slot();
  if (!slot) {
    Table t;
    t.base = engine::Settings::Current().backendBaseUrl;
    // The paths below start without '/', so the base has to end with one. A base ending in "api"
    // would otherwise give "apiauth/signup" instead of "api/auth/signup". An empty base becomes
    // "/".
    if (t.base.empty() || t.base.back() != '/') {
      engine::Log::Errorf("backend base address \"{}\" does not end with '/'; one is added", t.base);
      t.base += '/';
    }
    // Refers to the base inside t, so it may be used only until t is moved into the slot.
    const std::string& b = t.base;
    t.registration = b + "auth/signup";
    t.registrationQuick = b + "auth/signup/quick";
    t.setLoginPassword = b + "auth/setauthdata";
    // The closing '/' belongs to the entry, so text appended to it starts a new path segment.
    t.signin = b + "auth/signin/";
    t.signinFacebook = b + "auth/signin/facebook/";
    t.refreshToken = b + "auth/refresh/";
    t.statistics = b + "statistic";
    t.statisticsMany = b + "statistics/many";
    t.playerStatistic = b + "statistic/player/";
    t.uploadProfilePhoto = b + "photo/upload";
    t.connectFacebook = b + "people/connect/facebook";
    t.parentsLinkRequest = b + "relativesrequest";
    // Ends in an open query value: the id goes straight after '=', as in "confirm?id=42".
    t.confirmParentLink = b + "relativesrequest/confirm?id=";
    t.declineParentLink = b + "relativesrequest/cancel?id=";
    t.dailyReward = b + "playervisit";
    t.appVersion = b + "appversion/current";
    t.playerProfile = b + "people/profile";
    t.playerPurchasedItems = b + "item/player/";
    t.purchaseOutfitItem = b + "item/buy/";
    t.spinRoulette = b + "roulette/spin";
    t.leaderboard = b + "leaderboard/contest/player";
    t.quest = b + "quest";
    t.dailyQuests = b + "quest/random/daily";
    t.playerQuests = b + "quest/player";
    t.raiseStageQuest = b + "quest/raisestage";
    t.questPrize = b + "questprize";
    t.getCoins = b + "player/coins";
    t.lootboxReward = b + "player/lootbox";
    // The keys are matched exactly, including case, by SngUrlFor; a further media kind needs its
    // own entry here.
    t.sng = {{"AudioBookView", b + "sng/audiobook"},
             {"SongView", b + "sng/song"},
             {"FilmView", b + "sng/film"},
             {"SerialView", b + "sng/serial"}};
    // Stored only when complete: if building throws, the slot stays empty and the next call starts
    // over.
    slot = std::move(t);
  }
  return *slot;
}
}  // namespace

// Destroys the table, so references handed out by the accessors earlier must not be used after
// this.
void ApiUrl::Reset() { Slot().reset(); }

const std::string& ApiUrl::BaseUrl() { return Get().base; }
const std::string& ApiUrl::Registration() { return Get().registration; }
const std::string& ApiUrl::RegistrationQuick() { return Get().registrationQuick; }
const std::string& ApiUrl::SetLoginPassword() { return Get().setLoginPassword; }
const std::string& ApiUrl::Signin() { return Get().signin; }
const std::string& ApiUrl::SigninFacebook() { return Get().signinFacebook; }
const std::string& ApiUrl::RefreshToken() { return Get().refreshToken; }
const std::string& ApiUrl::Statistics() { return Get().statistics; }
const std::string& ApiUrl::StatisticsMany() { return Get().statisticsMany; }
const std::string& ApiUrl::PlayerStatistic() { return Get().playerStatistic; }
const std::string& ApiUrl::UploadProfilePhoto() { return Get().uploadProfilePhoto; }
const std::string& ApiUrl::ConnectFacebook() { return Get().connectFacebook; }
const std::string& ApiUrl::ParentsLinkRequest() { return Get().parentsLinkRequest; }
const std::string& ApiUrl::ConfirmParentLink() { return Get().confirmParentLink; }
const std::string& ApiUrl::DeclineParentLink() { return Get().declineParentLink; }
const std::string& ApiUrl::DailyReward() { return Get().dailyReward; }
const std::string& ApiUrl::AppVersion() { return Get().appVersion; }
const std::string& ApiUrl::PlayerProfile() { return Get().playerProfile; }
const std::string& ApiUrl::PlayerPurchasedItems() { return Get().playerPurchasedItems; }
const std::string& ApiUrl::PurchaseOutfitItem() { return Get().purchaseOutfitItem; }
const std::string& ApiUrl::SpinRoulette() { return Get().spinRoulette; }
const std::string& ApiUrl::Leaderboard() { return Get().leaderboard; }
const std::string& ApiUrl::Quest() { return Get().quest; }
const std::string& ApiUrl::DailyQuests() { return Get().dailyQuests; }
const std::string& ApiUrl::PlayerQuests() { return Get().playerQuests; }
const std::string& ApiUrl::RaiseStageQuest() { return Get().raiseStageQuest; }
const std::string& ApiUrl::QuestPrize() { return Get().questPrize; }
const std::string& ApiUrl::GetCoins() { return Get().getCoins; }
const std::string& ApiUrl::LootboxReward() { return Get().lootboxReward; }

const std::map<std::string, std::string>& ApiUrl::sngUrl() { return Get().sng; }

// Returns a copy, which stays valid after Reset(), unlike the references from the other accessors.
// An unknown name is logged and gives empty text, so the result has to be checked before a request
// is made from it.
std::string ApiUrl::SngUrlFor(const std::string& viewTypeName) {
  const auto& m = sngUrl();
  auto it = m.find(viewTypeName);
  if (it == m.end()) {
    engine::Log::Errorf("no media list address for \"{}\"", viewTypeName);
    return {};
  }
  return it->second;
}

}  // namespace core::rest
