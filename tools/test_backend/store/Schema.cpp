/*
 * Configures a connection and creates the backend's tables in one batch. The CREATE statements
 * carry IF NOT EXISTS, so running this on a filled file keeps its rows, but a column added here
 * does not reach a table that already exists.
 */
#include "tools/test_backend/store/Schema.h"

#include "tools/test_backend/store/Database.h"

namespace test_backend {

void CreateSchema(Database& db) {
  db.Exec("PRAGMA journal_mode=WAL");
  // With WAL this syncs at checkpoints instead of at each commit, so a power cut can lose the
  // latest commits without corrupting the file.
  db.Exec("PRAGMA synchronous=NORMAL");
  // SQLite does not store this setting, so each new connection needs it. It has no effect inside
  // an open transaction, so do not call this function within a Transaction.
  db.Exec("PRAGMA foreign_keys=ON");
  // login and facebook_id are unique but may be NULL, and SQLite treats NULLs as distinct, so many
  // players can lack either one. The key on player_items refuses the same item twice for a player,
  // and the one on visits allows a single row per player and date.
  db.Exec(R"sql(
CREATE TABLE IF NOT EXISTS players (
  id INTEGER PRIMARY KEY,
  people_id INTEGER NOT NULL DEFAULT 0,
  user_id INTEGER NOT NULL DEFAULT 0,
  login TEXT UNIQUE,
  password_hash TEXT,
  role TEXT NOT NULL DEFAULT 'Player',
  first_name TEXT NOT NULL DEFAULT '',
  last_name TEXT NOT NULL DEFAULT '',
  middle_name TEXT NOT NULL DEFAULT '',
  birth_year INTEGER NOT NULL DEFAULT 0,
  country_id INTEGER NOT NULL DEFAULT 0,
  gender TEXT NOT NULL DEFAULT 'Unknown',
  phone_mobile TEXT NOT NULL DEFAULT '998',
  phone_confirmed INTEGER NOT NULL DEFAULT 0,
  email TEXT NOT NULL DEFAULT '',
  email_confirmed INTEGER NOT NULL DEFAULT 0,
  photo_id TEXT,
  is_tas_ix INTEGER NOT NULL DEFAULT 0,
  facebook_id TEXT UNIQUE,
  last_login INTEGER,
  blocked INTEGER NOT NULL DEFAULT 0,
  coins INTEGER NOT NULL DEFAULT 0
);
CREATE TABLE IF NOT EXISTS access_tokens (
  token_hash TEXT PRIMARY KEY,
  player_id INTEGER NOT NULL REFERENCES players(id),
  expires_at INTEGER NOT NULL
);
CREATE TABLE IF NOT EXISTS refresh_tokens (
  token_hash TEXT PRIMARY KEY,
  player_id INTEGER NOT NULL REFERENCES players(id),
  expires_at INTEGER NOT NULL,
  used INTEGER NOT NULL DEFAULT 0
);
CREATE TABLE IF NOT EXISTS photos (
  id TEXT PRIMARY KEY,
  player_id INTEGER NOT NULL REFERENCES players(id),
  content_type TEXT NOT NULL,
  bytes BLOB NOT NULL
);
CREATE TABLE IF NOT EXISTS relatives_requests (
  id INTEGER PRIMARY KEY,
  player_id INTEGER NOT NULL REFERENCES players(id),
  first_name TEXT NOT NULL,
  last_name TEXT NOT NULL,
  people_id INTEGER NOT NULL,
  state TEXT NOT NULL DEFAULT 'pending'
);
CREATE TABLE IF NOT EXISTS statistics (
  id INTEGER PRIMARY KEY,
  player_id INTEGER NOT NULL REFERENCES players(id),
  exercise_id INTEGER NOT NULL,
  created_date TEXT NOT NULL,
  spent_time INTEGER NOT NULL,
  score INTEGER NOT NULL,
  is_right INTEGER NOT NULL
);
CREATE INDEX IF NOT EXISTS statistics_player ON statistics(player_id);
CREATE TABLE IF NOT EXISTS visits (
  id INTEGER PRIMARY KEY,
  player_id INTEGER NOT NULL REFERENCES players(id),
  visit_date TEXT NOT NULL,
  series_day INTEGER NOT NULL,
  UNIQUE(player_id, visit_date)
);
CREATE TABLE IF NOT EXISTS items (
  id INTEGER PRIMARY KEY,
  name TEXT NOT NULL,
  price INTEGER NOT NULL
);
CREATE TABLE IF NOT EXISTS player_items (
  player_id INTEGER NOT NULL REFERENCES players(id),
  item_id INTEGER NOT NULL REFERENCES items(id),
  PRIMARY KEY(player_id, item_id)
);
CREATE TABLE IF NOT EXISTS settings (
  name TEXT PRIMARY KEY,
  value TEXT NOT NULL
);
)sql");
}

}  // namespace test_backend
