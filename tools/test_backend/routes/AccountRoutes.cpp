/*
 * Implements sign-up, sign-in, token refresh, Facebook linking and the terms page. Handlers read
 * members through the Input helpers, which throw BadRequest for malformed bodies, and return
 * Refuse for well-formed requests that cannot be granted. Where a player is created, linked or
 * signed in, the writes and IssueFor share one Transaction, committed only after all of them have
 * succeeded.
 */
#include <optional>

#include "tools/test_backend/routes/Input.h"
#include "tools/test_backend/routes/Players.h"
#include "tools/test_backend/routes/Router.h"
#include "tools/test_backend/routes/Routes.h"
#include "tools/test_backend/server/Backend.h"

namespace test_backend {

namespace {

// Writes the last login as well as the tokens, so callers open a Transaction first. Token times
// come from the backend's clock, which the control routes can move forward.
Json IssueFor(Backend& b, int playerId) {
  TouchLastLogin(b, playerId);
  return b.tokens.Issue(b.db, playerId, b.clock.Now());
}

// Looks the token up in a map held by the backend; nothing is asked of Facebook itself.
std::optional<std::string> FacebookAccount(Backend& b, const std::string& token) {
  auto it = b.facebookTokens.find(token);
  if (it == b.facebookTokens.end()) return std::nullopt;
  return it->second;
}

Reply SignIn(Call& c) {
  const auto login = RequireText(c.body, "login");
  const auto password = RequireText(c.body, "password");
  auto& b = c.backend;
  auto q = b.db.Prepare("SELECT id, password_hash FROM players WHERE login = ?1");
  q.Bind(1, login);
  // An unknown login, a null hash and a wrong password give the same answer. The order matters:
  // the row and its hash must exist before Verify reads them.
  if (!q.Step() || q.IsNull(1) || !PasswordHasher::Verify(password, q.Text(1))) {
    return Refuse(401, "Invalid login or password");
  }
  const int id = static_cast<int>(q.Int(0));
  Transaction tx(b.db);
  auto data = IssueFor(b, id);
  tx.Commit();
  return Ok(std::move(data));
}

Reply SignUp(Call& c) {
  NewPlayer p;
  p.login = RequireText(c.body, "login");
  const auto password = RequireText(c.body, "password");
  p.gender = CheckGenderName(OptionalText(c.body, "gender").value_or("Unknown"));
  p.birthYear = OptionalInt(c.body, "birthYear").value_or(0);
  // The request member is named continentId, but its value is stored as countryId.
  p.countryId = OptionalInt(c.body, "continentId").value_or(0);
  // Only player accounts are made here; a caller cannot pick another role.
  if (OptionalText(c.body, "userRole").value_or("Player") != "Player") {
    throw BadRequest("Member 'userRole' must be Player");
  }
  auto& b = c.backend;
  // The login is checked before the costly hashing, and both come before the transaction so it is
  // not held open meanwhile.
  if (LoginTaken(b, *p.login)) return Refuse(409, "Login is already taken");
  p.passwordHash = b.hasher.Hash(password);
  Transaction tx(b.db);
  auto data = IssueFor(b, InsertPlayer(b, p));
  tx.Commit();
  return Ok(std::move(data));
}

Reply SignUpQuick(Call& c) {
  static constexpr const char* kGenders[] = {"Unknown", "Male", "Female"};
  // Gender is a number here, while SignUp takes a name: 2 selects "Female" and an absent member
  // gives "Unknown". The range check also guards the array index.
  const int gender = OptionalInt(c.body, "gender").value_or(0);
  if (gender < 0 || gender > 2) throw BadRequest("Member 'gender' must be 0, 1 or 2");
  // No login or password is set, so the player is reached through the issued tokens until
  // SetAuthData adds them.
  NewPlayer p;
  p.gender = kGenders[gender];
  auto& b = c.backend;
  Transaction tx(b.db);
  auto data = IssueFor(b, InsertPlayer(b, p));
  tx.Commit();
  return Ok(std::move(data));
}

Reply SetAuthData(Call& c) {
  const auto login = RequireText(c.body, "login");
  const auto password = RequireText(c.body, "newPassword");
  const auto confirm = RequireText(c.body, "confirmNewPassword");
  if (password != confirm) return Refuse(400, "The passwords do not match");
  auto& b = c.backend;
  if (LoginTaken(b, login, c.playerId)) return Refuse(409, "Login is already taken");
  // One UPDATE stores login and hash together, so neither can change without the other and no
  // explicit Transaction is needed.
  b.db.Prepare("UPDATE players SET login = ?1, password_hash = ?2 WHERE id = ?3")
      .Bind(1, login).Bind(2, b.hasher.Hash(password)).Bind(3, c.playerId).Run();
  return Ok();
}

Reply SignInFacebook(Call& c) {
  auto& b = c.backend;
  const auto account = FacebookAccount(b, RequireText(c.body, "accessToken"));
  if (!account) return Refuse(401, "Facebook sign-in failed");
  Transaction tx(b.db);
  // The lookup sits inside the transaction with the insert, so finding or creating the player is
  // one unit. A first sign-in creates the player, and a later one with the same account finds it.
  auto id = PlayerByFacebookId(b, *account);
  if (!id) {
    NewPlayer p;
    p.facebookId = *account;
    id = InsertPlayer(b, p);
  }
  auto data = IssueFor(b, *id);
  tx.Commit();
  return Ok(std::move(data));
}

Reply ConnectFacebook(Call& c) {
  auto& b = c.backend;
  const auto account = FacebookAccount(b, RequireText(c.body, "accessToken"));
  if (!account) return Refuse(401, "Facebook sign-in failed");
  const auto owner = PlayerByFacebookId(b, *account);
  // Linking an account the caller already owns is allowed and simply yields new tokens.
  if (owner && *owner != c.playerId) return Refuse(409, "This Facebook account is linked to another player");
  Transaction tx(b.db);
  b.db.Prepare("UPDATE players SET facebook_id = ?1 WHERE id = ?2").Bind(1, *account).Bind(2, c.playerId).Run();
  auto data = IssueFor(b, c.playerId);
  tx.Commit();
  return Ok(std::move(data));
}

Reply Refresh(Call& c) {
  auto& b = c.backend;
  auto data = b.tokens.Rotate(b.db, RequireText(c.body, "refreshToken"), b.clock.Now());
  // Every reason for an empty result gets the same 401, so the client cannot tell them apart.
  if (!data) return Refuse(401, "The refresh token is unknown, used or expired");
  return Ok(std::move(*data));
}

// The full terms of use that the start page's link opens in a browser (so no api-version).
Reply TermsPage(Call&) {
  Reply r;
  r.raw = RawBody{"text/html; charset=utf-8", R"(<!doctype html>
<html><head><meta charset="utf-8"><title>Kids Lessons</title></head><body>
<h1>Условия использования</h1>
<p>Приложение собирает только данные, нужные для учёбы: логин, результаты уроков и сведения профиля.
Родители могут удалить аккаунт в любой момент.</p>
<h1>Foydalanish shartlari</h1>
<p>Ilova faqat o'qish uchun kerakli ma'lumotlarni to'playdi: login, dars natijalari va profil ma'lumotlari.
Ota-onalar akkauntni istalgan vaqtda o'chirishi mumkin.</p>
<h1>Terms of use</h1>
<p>The app keeps only what learning needs: the login, lesson results and profile details.
Parents can delete the account at any time.</p>
</body></html>
)"};
  return r;
}

}  // namespace

void AddAccountRoutes(Router& r) {
  // Routes whose handlers read c.playerId have the second flag set to true. The second argument of
  // each registration is the path without outer slashes, the form NormaliseEndpoint gives to
  // faults.
  const Policy open{DataKind::Object, false, true};
  const Policy signedIn{DataKind::Object, true, true};
  r.Get("/terms", "terms", {DataKind::Object, false, false, false}, TermsPage);
  r.Post("/auth/signin/", "auth/signin", open, SignIn);
  r.Post("/auth/signin/facebook/", "auth/signin/facebook", open, SignInFacebook);
  r.Post("/auth/signup", "auth/signup", open, SignUp);
  r.Post("/auth/signup/quick", "auth/signup/quick", open, SignUpQuick);
  r.Post("/auth/setauthdata", "auth/setauthdata", {DataKind::None, true, true}, SetAuthData);
  r.Post("/auth/refresh/", "auth/refresh", open, Refresh);
  r.Post("/people/connect/facebook", "people/connect/facebook", signedIn, ConnectFacebook);
}

}  // namespace test_backend
