/*
 * Serves the media catalogue as paged JSON, and cover pictures, films and songs as raw file bytes.
 * Each catalogue kind gets its own listing route, whose records have their "{base}" marks replaced
 * on a copy when they are sent. The file handlers take the name captured by the route pattern,
 * read the whole file into memory and return it as a raw body, which bypasses the JSON envelope.
 */
#include <filesystem>
#include <fstream>
#include <sstream>

#include <httplib.h>

#include "tools/test_backend/routes/Input.h"
#include "tools/test_backend/routes/Router.h"
#include "tools/test_backend/routes/Routes.h"
#include "tools/test_backend/server/Backend.h"

namespace test_backend {

namespace {

constexpr int kMaxPageSize = 100;

// Replaces "{base}" in every text of the record with the server's base address.
void FillBase(Json& value, const std::string& base) {
  if (value.is_string()) {
    auto text = value.get<std::string>();
    // The search resumes after the inserted address, so a base that itself held "{base}" could not
    // make the loop run forever.
    for (auto pos = text.find("{base}"); pos != std::string::npos; pos = text.find("{base}", pos + base.size())) {
      text.replace(pos, 6, base);
    }
    value = text;
  } else if (value.is_structured()) {
    for (auto& child : value) FillBase(child, base);
  }
}

Reply MediaPage(Call& c, const std::string& kind) {
  const int page = RequireQueryInt(c.req, "page");
  const int size = RequireQueryInt(c.req, "pageSize");
  if (page < 1) throw BadRequest("Query parameter 'page' must be 1 or more");
  if (size < 1 || size > kMaxPageSize) throw BadRequest("Query parameter 'pageSize' must be from 1 to 100");
  const auto& all = c.backend.catalogue.media[kind];
  Json views = Json::array();
  // Page 2 of size 10 starts at index 10 and stops before 20 or at the end of the list. A page
  // past the end gives empty views, while count still tells the full number of records.
  const std::size_t first = static_cast<std::size_t>(page - 1) * static_cast<std::size_t>(size);
  for (std::size_t i = first; i < all.size() && i < first + static_cast<std::size_t>(size); ++i) {
    Json view = all[i];
    FillBase(view, c.backend.baseUrl);
    views.push_back(std::move(view));
  }
  Json data;
  data["views"] = std::move(views);
  data["count"] = all.size();
  return Ok(std::move(data));
}

// Names are limited by the route pattern, so a request cannot leave the covers folder.
Reply Cover(Call& c) {
  const auto path = std::filesystem::path(c.backend.catalogue.coversDir) / c.req.matches[1].str();
  std::ifstream in(path, std::ios::binary);
  // With an empty folder setting the path would be just the file name, looked up in the working
  // directory, so that case is refused even if such a file opens.
  if (c.backend.catalogue.coversDir.empty() || !in) return Refuse(404, "No such cover");
  std::stringstream bytes;
  bytes << in.rdbuf();
  Reply r;
  r.raw = RawBody{"image/png", bytes.str()};
  return r;
}

// A film or a song. The server answers range requests itself (206 with the asked part), which
// is how players seek.
Reply MediaBody(Call& c) {
  const std::string name = c.req.matches[1].str();
  const auto path = std::filesystem::path(c.backend.catalogue.mediaDir) / name;
  std::ifstream in(path, std::ios::binary);
  if (c.backend.catalogue.mediaDir.empty() || !in) return Refuse(404, "No such media");
  std::stringstream bytes;
  bytes << in.rdbuf();
  Reply r;
  // The route admits only .mp4 and .mp3 names, so whatever is not a film here is a song.
  const bool film = name.size() > 4 && name.compare(name.size() - 4, 4, ".mp4") == 0;
  r.raw = RawBody{film ? "video/mp4" : "audio/mpeg", bytes.str()};
  return r;
}

}  // namespace

void AddMediaRoutes(Router& r) {
  for (const char* kind : Catalogue::kKinds) {
    const std::string k = kind;
    // The kind is captured by value because the handler runs long after this loop has ended.
    r.Get("/sng/" + k, "sng/" + k, {DataKind::Object, false, false}, [k](Call& c) { return MediaPage(c, k); });
  }
  // The last flag drops the api-version check, so a plain picture or media request with no special
  // headers works.
  r.Get(R"(/covers/([A-Za-z0-9_-]+\.png))", "covers", {DataKind::Object, false, false, false}, Cover);
  r.Get(R"(/media/([A-Za-z0-9_-]+\.(?:mp4|mp3)))", "media", {DataKind::Object, false, false, false}, MediaBody);
}

}  // namespace test_backend
