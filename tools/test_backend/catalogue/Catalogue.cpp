/*
 * Reads a JSON seed file whole and turns it into a Catalogue, throwing at the first fault it
 * meets. Every section is optional, and an absent one keeps its default or stays empty. Items are
 * reduced to three typed fields, while media views are kept as complete JSON records with only
 * their id checked.
 */
#include "tools/test_backend/catalogue/Catalogue.h"

#include <filesystem>
#include <fstream>
#include <limits>
#include <sstream>
#include <stdexcept>

namespace test_backend {

Catalogue Catalogue::Load(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) throw std::runtime_error("cannot read seed file '" + path + "'");
  std::stringstream text;
  text << in.rdbuf();
  // The final false turns off parser exceptions, so bad syntax comes back as a discarded value
  // that fail reports with the file name.
  auto root = nlohmann::ordered_json::parse(text.str(), nullptr, false);
  auto fail = [&](const std::string& what) { throw std::runtime_error("seed file '" + path + "': " + what); };
  if (root.is_discarded() || !root.is_object()) fail("not a JSON object");

  Catalogue c;
  // A seed at "data/seed.json" gives "data/covers". Whether the folder exists is not checked here.
  c.coversDir = (std::filesystem::path(path).parent_path() / "covers").string();
  c.mediaDir = (std::filesystem::path(path).parent_path() / "media").string();
  if (root.contains("appVersion")) {
    if (!root["appVersion"].is_string()) fail("'appVersion' must be a text");
    c.appVersion = root["appVersion"].get<std::string>();
  }
  if (root.contains("items")) {
    if (!root["items"].is_array()) fail("'items' must be a list");
    for (const auto& it : root["items"]) {
      // Each contains test must come before its lookup, since indexing a const object with an
      // absent key is undefined.
      if (!it.is_object() || !it.contains("id") || !it["id"].is_number_integer() || !it.contains("name") ||
          !it["name"].is_string() || !it.contains("price") || !it["price"].is_number_integer()) {
        fail("every item needs a whole-number 'id', a text 'name' and a whole-number 'price'");
      }
      c.items.push_back({it["id"].get<int>(), it["name"].get<std::string>(), it["price"].get<int>()});
    }
  }
  // Indexing creates an empty list for each kind, so the map holds all four even without a media
  // section.
  for (const char* kind : kKinds) c.media[kind];
  if (root.contains("media")) {
    const auto& media = root["media"];
    if (!media.is_object()) fail("'media' must be an object");
    for (const char* kind : kKinds) {
      if (!media.contains(kind)) continue;
      if (!media[kind].is_array()) fail(std::string("'media.") + kind + "' must be a list");
      for (const auto& view : media[kind]) {
        if (!view.is_object() || !view.contains("id") || !view["id"].is_string()) {
          fail(std::string("every '") + kind + "' view needs a text 'id'");
        }
        c.media[kind].push_back(view);
      }
    }
  }
  return c;
}

}  // namespace test_backend
