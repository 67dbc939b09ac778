/*
 * Lists a player's items and sells new ones for coins. A purchase checks the item and its
 * ownership first, then takes the coins and records the item in one transaction.
 */
#include <charconv>

#include "tools/test_backend/routes/Router.h"
#include "tools/test_backend/routes/Routes.h"
#include "tools/test_backend/server/Backend.h"

#include <httplib.h>

namespace test_backend {

namespace {

// The price goes out as text, so a stored 50 is sent as "50".
Json ItemJson(std::int64_t id, const std::string& name, std::int64_t price) {
  Json item;
  item["id"] = id;
  item["name"] = name;
  item["price"] = std::to_string(price);
  return item;
}

Reply PurchasedItems(Call& c) {
  auto q = c.backend.db.Prepare(
      "SELECT i.id, i.name, i.price FROM player_items o JOIN items i ON i.id = o.item_id WHERE o.player_id = ?1 "
      "ORDER BY i.id");
  q.Bind(1, c.playerId);
  Json list = Json::array();
  while (q.Step()) list.push_back(ItemJson(q.Int(0), q.Text(1), q.Int(2)));
  return Ok(std::move(list));
}

// Coins are taken only when the player has enough and does not own the item yet.
Reply Buy(Call& c) {
  // The route pattern also matches an empty id, which therefore gets the error below.
  const std::string text = c.req.matches[1].str();
  int itemId = 0;
  auto [p, ec] = std::from_chars(text.data(), text.data() + text.size(), itemId);
  if (text.empty() || ec != std::errc() || p != text.data() + text.size()) {
    throw BadRequest("The item id must be a whole number");
  }
  auto& b = c.backend;
  auto item = b.db.Prepare("SELECT name, price FROM items WHERE id = ?1");
  item.Bind(1, itemId);
  if (!item.Step()) return Refuse(404, "No item with id " + std::to_string(itemId));
  const std::string name = item.Text(0);
  const std::int64_t price = item.Int(1);
  auto owned = b.db.Prepare("SELECT 1 FROM player_items WHERE player_id = ?1 AND item_id = ?2");
  owned.Bind(1, c.playerId).Bind(2, itemId);
  if (owned.Step()) return Refuse(409, "The item is already bought");
  Transaction tx(b.db);
  // Testing and taking the coins in one statement leaves no gap between them. With 40 coins and a
  // price of 50 no row matches and nothing is taken.
  b.db.Prepare("UPDATE players SET coins = coins - ?1 WHERE id = ?2 AND coins >= ?1")
      .Bind(1, price).Bind(2, c.playerId).Run();
  // changes() reports the latest write on this connection, so it must be read before the INSERT.
  auto changed = b.db.Prepare("SELECT changes()");
  changed.Step();
  // Returns without Commit, before any ownership row is written.
  if (changed.Int(0) == 0) return Refuse(402, "Not enough coins");
  b.db.Prepare("INSERT INTO player_items(player_id, item_id) VALUES(?1, ?2)").Bind(1, c.playerId).Bind(2, itemId).Run();
  tx.Commit();
  return Ok(ItemJson(itemId, name, price));
}

}  // namespace

void AddItemRoutes(Router& r) {
  r.Get("/item/player/", "item/player", {DataKind::List, true, false}, PurchasedItems);
  // The name "item/buy" leaves out the id, so it is the same for every item.
  r.Post(R"(/item/buy/([^/]*))", "item/buy", {DataKind::Object, true, true}, Buy);
}

}  // namespace test_backend
