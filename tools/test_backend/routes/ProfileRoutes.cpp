/*
 * Lets the signed-in player read and change their profile, upload a photo and answer parent
 * requests; stored photos are served to anyone who has the id. Most handlers work on the player id
 * that the router took from the access token, so a request cannot name another player. Profile
 * answers are built by PlayerDataJson, which also turns the photo id written by the upload into
 * the address that the photo route serves. Parent requests are listed while pending and leave the
 * list once confirmed or cancelled.
 */
#include <httplib.h>

#include "tools/test_backend/auth/Crypto.h"
#include "tools/test_backend/routes/Input.h"
#include "tools/test_backend/routes/Players.h"
#include "tools/test_backend/routes/Router.h"
#include "tools/test_backend/routes/Routes.h"
#include "tools/test_backend/server/Backend.h"

namespace test_backend {

namespace {

Reply GetProfile(Call& c) {
  auto data = PlayerDataJson(c.backend, c.playerId);
  if (data.is_null()) return Refuse(404, "Player not found");
  return Ok(std::move(data));
}

// Serves both the short profile and the phone-only form: members that are present change.
Reply PutProfile(Call& c) {
  const auto firstName = OptionalText(c.body, "firstName");
  const auto lastName = OptionalText(c.body, "lastName");
  const auto birthYear = OptionalInt(c.body, "birthYear");
  const auto countryId = OptionalInt(c.body, "countryId");
  auto gender = OptionalText(c.body, "gender");
  // Checked before the update, so a bad name leaves the whole profile unchanged.
  if (gender) CheckGenderName(*gender);
  const auto phone = OptionalText(c.body, "phoneMobile");
  const auto email = OptionalText(c.body, "email");
  if (!firstName && !lastName && !birthYear && !countryId && !gender && !phone && !email) {
    throw BadRequest("The body holds no profile member to change");
  }
  auto& b = c.backend;
  // Carries an optional number as optional text, like the other parameters, and the SQL casts it
  // back: 1990 travels as "1990". An absent number becomes NULL, which makes COALESCE keep the
  // stored value.
  auto opt = [](const std::optional<int>& v) {
    return v ? std::optional<std::string>(std::to_string(*v)) : std::nullopt;
  };
  // A changed phone or email loses its confirmation, while sending the same value again keeps it.
  // SQLite evaluates all right-hand sides against the old row, so the comparisons see the old
  // phone and email even though the same statement replaces them.
  b.db.Prepare(
        "UPDATE players SET first_name = COALESCE(?1, first_name), last_name = COALESCE(?2, last_name), "
        "birth_year = COALESCE(CAST(?3 AS INTEGER), birth_year), "
        "country_id = COALESCE(CAST(?4 AS INTEGER), country_id), gender = COALESCE(?5, gender), "
        "phone_confirmed = CASE WHEN ?6 IS NOT NULL AND ?6 <> phone_mobile THEN 0 ELSE phone_confirmed END, "
        "phone_mobile = COALESCE(?6, phone_mobile), "
        "email_confirmed = CASE WHEN ?7 IS NOT NULL AND ?7 <> email THEN 0 ELSE email_confirmed END, "
        "email = COALESCE(?7, email) WHERE id = ?8")
      .Bind(1, firstName).Bind(2, lastName).Bind(3, opt(birthYear)).Bind(4, opt(countryId)).Bind(5, gender)
      .Bind(6, phone).Bind(7, email).Bind(8, c.playerId).Run();
  return Ok(PlayerDataJson(b, c.playerId), "Profile saved");
}

// Judges by the leading signature bytes, not by the type the client declared. A search with rfind
// limited to position 0 is a starts-with test, so shorter content simply fails to match.
std::optional<std::string> PictureType(const std::string& bytes) {
  if (bytes.rfind("\x89PNG\r\n\x1a\n", 0) == 0) return "image/png";
  if (bytes.rfind("\xFF\xD8\xFF", 0) == 0) return "image/jpeg";
  return std::nullopt;
}

Reply UploadPhoto(Call& c) {
  if (!c.req.is_multipart_form_data() || !c.req.has_file("file")) {
    throw BadRequest("A multipart body with the part 'file' is required");
  }
  const auto file = c.req.get_file_value("file");
  if (file.content.empty()) throw BadRequest("The part 'file' is empty");
  if (file.content.size() > c.backend.options.maxUploadBody) return Refuse(413, "The photo is too large");
  // Served back to other clients as a picture, so only pictures are kept.
  const auto type = PictureType(file.content);
  if (!type) throw BadRequest("The part 'file' is not a PNG or JPEG picture");
  auto& b = c.backend;
  // The id becomes part of the photo address and has to fit the route's pattern of 32 lower-case
  // hex digits. Each upload makes a new one, so the address changes with the picture.
  const std::string id = RandomHex(16);
  // Replaces the player's earlier photo. The three statements share a transaction so that photo_id
  // is not left pointing at a deleted row if a later one fails.
  Transaction tx(b.db);
  b.db.Prepare("DELETE FROM photos WHERE player_id = ?1").Bind(1, c.playerId).Run();
  b.db.Prepare("INSERT INTO photos(id, player_id, content_type, bytes) VALUES(?1, ?2, ?3, ?4)")
      .Bind(1, id).Bind(2, c.playerId).Bind(3, *type).BindBlob(4, file.content).Run();
  b.db.Prepare("UPDATE players SET photo_id = ?1 WHERE id = ?2").Bind(1, id).Bind(2, c.playerId).Run();
  tx.Commit();
  return Ok(nullptr, "Photo saved");
}

Reply GetPhoto(Call& c) {
  auto q = c.backend.db.Prepare("SELECT content_type, bytes FROM photos WHERE id = ?1");
  q.Bind(1, c.req.matches[1].str());
  if (!q.Step()) return Refuse(404, "No such photo");
  Reply r;
  // The type is the one detected at upload, and the bytes go out without an envelope.
  r.raw = RawBody{q.Text(0), q.Text(1)};
  return r;
}

Reply ListParentLinks(Call& c) {
  auto q = c.backend.db.Prepare(
      "SELECT id, first_name, last_name, people_id FROM relatives_requests WHERE player_id = ?1 AND state = 'pending' "
      "ORDER BY id");
  q.Bind(1, c.playerId);
  Json list = Json::array();
  while (q.Step()) {
    Json row;
    row["id"] = q.Int(0);
    row["firstName"] = q.Text(1);
    row["lastName"] = q.Text(2);
    row["peopleId"] = q.Int(3);
    list.push_back(std::move(row));
  }
  return Ok(std::move(list));
}

// Moves a request out of pending once. The conditions also cover a request of another player or
// one already settled; both change no row and get the same 404 as an unknown id.
Reply SettleParentLink(Call& c, const char* state) {
  const int id = RequireQueryInt(c.req, "id");
  auto& b = c.backend;
  b.db.Prepare("UPDATE relatives_requests SET state = ?1 WHERE id = ?2 AND player_id = ?3 AND state = 'pending'")
      .Bind(1, state).Bind(2, id).Bind(3, c.playerId).Run();
  // changes() reports on the latest write of this connection, so no other write may come between
  // the update and this query.
  auto q = b.db.Prepare("SELECT changes()");
  q.Step();
  if (q.Int(0) == 0) return Refuse(404, "No pending parent request with id " + std::to_string(id));
  return Ok();
}

}  // namespace

void AddProfileRoutes(Router& r) {
  r.Get("/people/profile", "people/profile", {DataKind::Object, true, false}, GetProfile);
  r.Put("/people/profile", "people/profile", {DataKind::Object, true, true}, PutProfile);
  // The JSON check stays off because the body is multipart; with it on, the router would refuse
  // the upload before the handler ran.
  r.Post("/photo/upload", "photo/upload", {DataKind::None, true, false}, UploadPhoto);
  r.Get(R"(/photos/([0-9a-f]{32}))", "photos", {DataKind::Object, false, false, false}, GetPhoto);
  r.Get("/relativesrequest", "relativesrequest", {DataKind::List, true, false}, ListParentLinks);
  // The id comes from the query string. The JSON flag still allows this call without a body, since
  // an empty one counts as an empty object.
  r.Post("/relativesrequest/confirm", "relativesrequest/confirm", {DataKind::None, true, true},
         [](Call& c) { return SettleParentLink(c, "confirmed"); });
  r.Post("/relativesrequest/cancel", "relativesrequest/cancel", {DataKind::None, true, true},
         [](Call& c) { return SettleParentLink(c, "cancelled"); });
}

}  // namespace test_backend
