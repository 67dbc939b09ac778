/*
 * Builds the shared state at startup: opens the database, creates the schema, loads the catalogue
 * and fills the tables from it. Restarting on a kept database refreshes the items but leaves the
 * stored app version and players alone.
 */
#include "tools/test_backend/server/Backend.h"

#include "tools/test_backend/routes/Players.h"
#include "tools/test_backend/server/Clock.h"
#include "tools/test_backend/store/Schema.h"

namespace test_backend {

// The other members read options, not opts, which has been moved from by then. This works because
// options is declared first in the struct.
Backend::Backend(ServerOptions opts)
    : options(std::move(opts)),
      db(options.dbPath),
      hasher(options.passwordIterations),
      tokens(options.accessTokenLifetime, options.refreshTokenLifetime),
      random(options.randomSeed) {
  CreateSchema(db);
  if (!options.seedPath.empty()) catalogue = Catalogue::Load(options.seedPath);
  // Also covers the classmates seeded below, so a failure partway does not leave a half-filled
  // database.
  Transaction tx(db);
  for (const auto& item : catalogue.items) {
    db.Prepare("INSERT INTO items(id, name, price) VALUES(?1, ?2, ?3) "
               "ON CONFLICT(id) DO UPDATE SET name = excluded.name, price = excluded.price")
        .Bind(1, item.id).Bind(2, item.name).Bind(3, item.price).Run();
  }
  db.Prepare("INSERT INTO settings(name, value) VALUES('appVersion', ?1) ON CONFLICT(name) DO NOTHING")
      .Bind(1, catalogue.appVersion).Run();
  if (!options.classmatesPath.empty()) SeedClassmates(Classmates::Load(options.classmatesPath));
  tx.Commit();
}

// Into a new database only: a kept one has its classmates already.
void Backend::SeedClassmates(Classmates loaded) {
  auto q = db.Prepare("SELECT COUNT(*) FROM players");
  q.Step();
  if (q.Int(0) == 0) {
    const std::string date = FormatIsoUtc(clock.Now());
    for (const auto& p : loaded.players) {
      NewPlayer np;
      np.login = p.login;
      const int id = InsertPlayer(*this, np);
      db.Prepare("INSERT INTO statistics(player_id, exercise_id, created_date, spent_time, score, is_right) "
                 "VALUES(?1, 0, ?2, ?3, ?4, 1)")
          .Bind(1, id).Bind(2, date).Bind(3, p.spentTime).Bind(4, p.score).Run();
    }
  }
  // Assigned last on purpose: InsertPlayer copies the parent requests found here, so seeded
  // classmates get none. It happens for a kept database too, so players who register later still
  // receive them.
  classmates = std::move(loaded);
}

}  // namespace test_backend
