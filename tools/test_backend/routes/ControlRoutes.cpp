/*
 * Lets a test steer the running backend over HTTP: inject faults, register Facebook tokens, set
 * coins, move the clock and read stored statistics. Handlers stay thin, checking input and passing
 * it to the hooks or straight to the backend's fault list and clock.
 */
#include <httplib.h>

#include "tools/test_backend/routes/Input.h"
#include "tools/test_backend/routes/Router.h"
#include "tools/test_backend/routes/Routes.h"
#include "tools/test_backend/server/Backend.h"
#include "tools/test_backend/server/TestHooks.h"

namespace test_backend {

namespace {

Reply SetFault(Call& c) {
  try {
    // FromJson reports bad input as invalid_argument, which is turned into BadRequest so it is
    // handled like other input errors.
    c.backend.faults.Set(Fault::FromJson(c.body));
  } catch (const std::invalid_argument& e) {
    throw BadRequest(e.what());
  }
  return Ok();
}

Reply Statistics(Call& c) {
  // Starting from an explicit array makes a player without statistics yield [] and not null.
  Json list = Json::array();
  for (const auto& s : hooks::Statistics(c.backend, RequireQueryInt(c.req, "playerId"))) {
    Json row;
    row["playerId"] = s.playerId;
    row["exerciseId"] = s.exerciseId;
    row["createdDate"] = s.createdDate;
    row["spentTime"] = s.spentTime;
    row["score"] = s.score;
    row["isRight"] = s.isRight;
    list.push_back(std::move(row));
  }
  return Ok(std::move(list));
}

}  // namespace

// Test-only endpoints; added only when the server is started with control enabled.
void AddControlRoutes(Router& r) {
  const Policy body{DataKind::None, false, true, false};
  r.Post("/_control/faults", "_control/faults", body, SetFault);
  // Removes the faults only; the recorded requests stay.
  r.Delete("/_control/faults", "_control/faults", body, [](Call& c) {
    c.backend.faults.Clear();
    return Ok();
  });
  r.Post("/_control/facebook", "_control/facebook", body, [](Call& c) {
    // C++ does not fix the order in which arguments are evaluated, so with both members absent
    // either one may be named.
    hooks::ConfigureFacebookToken(c.backend, RequireText(c.body, "token"), RequireText(c.body, "facebookId"));
    return Ok();
  });
  r.Post("/_control/coins", "_control/coins", body, [](Call& c) {
    if (!hooks::SetCoins(c.backend, RequireInt(c.body, "playerId"), RequireInt(c.body, "coins"))) {
      return Refuse(404, "No such player");
    }
    return Ok();
  });
  r.Post("/_control/relativesrequest", "_control/relativesrequest", {DataKind::Int, false, true, false}, [](Call& c) {
    return Ok(hooks::SeedParentLinkRequest(c.backend, RequireInt(c.body, "playerId"), RequireText(c.body, "firstName"),
                                           RequireText(c.body, "lastName"), RequireInt(c.body, "peopleId")));
  });
  r.Post("/_control/appversion", "_control/appversion", body, [](Call& c) {
    hooks::SetAppVersion(c.backend, RequireText(c.body, "version"));
    return Ok();
  });
  r.Post("/_control/clock", "_control/clock", body, [](Call& c) {
    // The amount is in seconds and relative to the current clock, so two calls with 60 move it by
    // 120. Tokens issued later use the moved time.
    c.backend.clock.Advance(RequireInt(c.body, "advanceSeconds"));
    return Ok();
  });
  r.Get("/_control/statistics", "_control/statistics", {DataKind::List, false, false, false}, Statistics);
}

}  // namespace test_backend
