#pragma once

#include <map>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

namespace test_backend {

struct CatalogueItem {
  int id = 0;
  std::string name;
  int price = 0;
};

// The read-only seed: app version, outfit items, the four media lists and their cover pictures.
// File form: {"appVersion": "1.0", "items": [{"id", "name", "price"}],
//             "media": {"film": [...], "serial": [...], "song": [...], "audiobook": [...]}}.
// Texts in media records may hold "{base}", replaced by the server's base address when served.
struct Catalogue {
  std::string appVersion = "1.0";
  std::vector<CatalogueItem> items;
  std::map<std::string, std::vector<nlohmann::ordered_json>> media;  // kind -> views in server order
  std::string coversDir;                                             // "<seed folder>/covers"
  std::string mediaDir;                                              // "<seed folder>/media": films and songs

  static constexpr const char* kKinds[] = {"film", "serial", "song", "audiobook"};

  // Throws std::runtime_error naming the file and the fault.
  static Catalogue Load(const std::string& path);
};

}  // namespace test_backend
