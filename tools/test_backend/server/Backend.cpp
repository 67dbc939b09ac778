#include "tools/test_backend/server/Backend.h"

#include "tools/test_backend/store/Schema.h"

namespace test_backend {

Backend::Backend(ServerOptions opts)
    : options(std::move(opts)),
      db(options.dbPath),
      hasher(options.passwordIterations),
      tokens(options.accessTokenLifetime, options.refreshTokenLifetime),
      random(options.randomSeed) {
  CreateSchema(db);
  if (!options.seedPath.empty()) catalogue = Catalogue::Load(options.seedPath);
  Transaction tx(db);
  for (const auto& item : catalogue.items) {
    db.Prepare("INSERT INTO items(id, name, price) VALUES(?1, ?2, ?3) "
               "ON CONFLICT(id) DO UPDATE SET name = excluded.name, price = excluded.price")
        .Bind(1, item.id).Bind(2, item.name).Bind(3, item.price).Run();
  }
  db.Prepare("INSERT INTO settings(name, value) VALUES('appVersion', ?1) ON CONFLICT(name) DO NOTHING")
      .Bind(1, catalogue.appVersion).Run();
  tx.Commit();
}

}  // namespace test_backend
