/*
 * Creates, finds and describes player rows for the account and profile handlers and for the
 * seeding at startup. A new row gets its two public numbers from its own id and a copy of the
 * configured parent requests. The functions open no transaction and take no lock, so a caller that
 * needs several steps to hold together must wrap them itself.
 */
#include "tools/test_backend/routes/Players.h"

#include "tools/test_backend/server/Backend.h"

namespace test_backend {

namespace {
constexpr int kPeopleIdBase = 100000;
constexpr int kUserIdBase = 500000;
}  // namespace

// Works in two steps because people_id and user_id derive from an id known only after the insert:
// id 7 gives 100007 and 500007.
int InsertPlayer(Backend& b, const NewPlayer& p) {
  b.db.Prepare("INSERT INTO players(login, password_hash, facebook_id, gender, birth_year, country_id) "
               "VALUES(?1, ?2, ?3, ?4, ?5, ?6)")
      .Bind(1, p.login).Bind(2, p.passwordHash).Bind(3, p.facebookId).Bind(4, p.gender).Bind(5, p.birthYear)
      .Bind(6, p.countryId).Run();
  // Must be read before the parent requests are inserted below, as those inserts would replace the
  // last id.
  const auto id = static_cast<int>(b.db.LastInsertId());
  b.db.Prepare("UPDATE players SET people_id = ?1, user_id = ?2 WHERE id = ?3")
      .Bind(1, kPeopleIdBase + id).Bind(2, kUserIdBase + id).Bind(3, id).Run();
  for (const auto& r : b.classmates.parentRequests)
    b.db.Prepare("INSERT INTO relatives_requests(player_id, first_name, last_name, people_id) VALUES(?1, ?2, ?3, ?4)")
        .Bind(1, id).Bind(2, r.firstName).Bind(3, r.lastName).Bind(4, r.peopleId).Run();
  return id;
}

// Passing a player's own id as the exception lets them submit the login they already have without
// a clash.
bool LoginTaken(Backend& b, const std::string& login, int exceptPlayerId) {
  auto q = b.db.Prepare("SELECT 1 FROM players WHERE login = ?1 AND id <> ?2");
  q.Bind(1, login).Bind(2, exceptPlayerId);
  return q.Step();
}

std::optional<int> PlayerByFacebookId(Backend& b, const std::string& facebookId) {
  auto q = b.db.Prepare("SELECT id FROM players WHERE facebook_id = ?1");
  q.Bind(1, facebookId);
  if (!q.Step()) return std::nullopt;
  return static_cast<int>(q.Int(0));
}

void TouchLastLogin(Backend& b, int playerId) {
  b.db.Prepare("UPDATE players SET last_login = ?1 WHERE id = ?2").Bind(1, b.clock.Now()).Bind(2, playerId).Run();
}

// Gives JSON null when the player does not exist, so callers can test for that. The column numbers
// follow the order of the SELECT list; a column added in the middle shifts all later ones.
Json PlayerDataJson(Backend& b, int playerId) {
  auto q = b.db.Prepare(
      "SELECT id, people_id, user_id, first_name, role, last_name, middle_name, birth_year, country_id, gender, "
      "phone_mobile, phone_confirmed, email, email_confirmed, photo_id, is_tas_ix, login, facebook_id, last_login, "
      "blocked, coins FROM players WHERE id = ?1");
  q.Bind(1, playerId);
  if (!q.Step()) return nullptr;
  Json d;
  d["playerId"] = q.Int(0);
  d["peopleId"] = q.Int(1);
  d["userId"] = q.Int(2);
  d["firstName"] = q.Text(3);
  d["role"] = q.Text(4);
  d["lastName"] = q.Text(5);
  d["middleName"] = q.Text(6);
  d["birthYear"] = q.Int(7);
  d["countryId"] = q.Int(8);
  d["gender"] = q.Text(9);
  d["phoneMobile"] = q.Text(10);
  d["phoneMobileConfirmed"] = q.Int(11) != 0;
  d["email"] = q.Text(12);
  d["emailConfirmed"] = q.Int(13) != 0;
  // The base address already ends with a slash, and the rest must match the photos route. A player
  // without a photo gets an empty text.
  d["photoPath"] = q.IsNull(14) ? std::string() : b.baseUrl + "photos/" + q.Text(14);
  d["isTasIx"] = q.Int(15) != 0;
  d["login"] = q.Text(16);
  d["facebookId"] = q.Text(17);
  // A player who has never signed in gets the year-one date instead of null, so the member is a
  // date text in both cases.
  d["lastLogin"] = q.IsNull(18) ? std::string("0001-01-01T00:00:00Z") : FormatIsoUtc(q.Int(18));
  d["blocked"] = q.Int(19) != 0;
  d["coins"] = q.Int(20);
  return d;
}

}  // namespace test_backend
