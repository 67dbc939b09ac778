#include <string>

#include "engine/content/resources.h"
#include "engine/image/image_codec.h"
#include "engine/image/image_ops.h"
#include "engine/net/http_client.h"
#include "media_fixture.h"

namespace core::media_store::test {
namespace {

using Sprites = CachedSprites;

class CachedSpritesTest : public MediaFixture {};

TEST_F(CachedSpritesTest, MediaPictureIsA160SquareSpriteCachedByKindAndId) {
  auto first = Run(Sprites::SngGetSprite(SngKind::Film, "film-1", Cover("film-1")));
  ASSERT_TRUE(first);
  EXPECT_EQ(first->rect, (engine::Rect{0, 0, 160, 160}));
  EXPECT_EQ(first->pivot, engine::Vector2(0.0f, 0.5f));
  ASSERT_TRUE(first->texture);
  EXPECT_EQ(first->texture->width, 160);
  EXPECT_EQ(first->texture->height, 160);
  EXPECT_FALSE(Sprites::Loading());

  // The texture holds the scaled cover with its rows bottom first.
  auto bytes = Run(rest::RestClient::DownloadFileBytesAsync(Cover("film-1"), {}));
  auto scaled = engine::ResizeBilinear(*engine::DecodeImage(bytes.data).value, 160, 160);
  ASSERT_TRUE(scaled.Ok());
  const auto& px = first->texture->pixels;
  ASSERT_EQ(px.size(), 160u * 160u * 4u);
  for (int y : {0, 37, 159}) {
    const engine::Rgba want = scaled.value->At(5, y);
    const size_t at = (static_cast<size_t>(159 - y) * 160 + 5) * 4;
    EXPECT_EQ((engine::Rgba{px[at], px[at + 1], px[at + 2], px[at + 3]}), want) << "row " << y;
  }

  // The same kind and id: the cached picture, no download, Loading untouched.
  ArmProbe("covers");
  auto again = Sprites::SngGetSprite(SngKind::Film, "film-1", Cover("film-1"));
  ASSERT_TRUE(again.IsCompleted());
  EXPECT_FALSE(Sprites::Loading());
  EXPECT_EQ(again.Result().get(), first.get());
  EXPECT_TRUE(CoverUntouched("film-1"));

  // The same id in another kind is another picture.
  auto song = Run(Sprites::SngGetSprite(SngKind::Song, "film-1", Cover("song-1")));
  ASSERT_TRUE(song);
  EXPECT_NE(song.get(), first.get());
  EXPECT_EQ(Sprites::sngdb().size(), 2u);
  EXPECT_EQ(Sprites::sngdb().at({SngKind::Film, "film-1"}).get(), first.get());
  EXPECT_EQ(Sprites::sngdb().at({SngKind::Song, "film-1"}).get(), song.get());
}

TEST_F(CachedSpritesTest, LoadingIsSetWhileADownloadRuns) {
  auto task = Sprites::SngGetSprite(SngKind::Serie, "serial-1-1", Cover("serial-1-1"));
  EXPECT_TRUE(Sprites::Loading());
  ASSERT_TRUE(Pump(task));
  EXPECT_TRUE(task.Result());
  EXPECT_FALSE(Sprites::Loading());
}

// A picture that cannot be had gives none, caches nothing and is asked for again next time.
TEST_F(CachedSpritesTest, FailedOrUndecodableDownloadIsNeverCached) {
  struct Case {
    const char* name;
    std::string link;
  };
  const Case cases[] = {
      {"bytes that are no image", server().BaseUrl() + "sng/film?page=1&pageSize=1"},
      {"missing cover (404)", server().BaseUrl() + "covers/none.png"},
      {"nobody listening", "http://127.0.0.1:1/covers/film-2.png"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    auto none = Run(Sprites::SngGetSprite(SngKind::Film, "film-2", c.link));
    EXPECT_FALSE(none);
    EXPECT_FALSE(Sprites::Loading());
    EXPECT_TRUE(Sprites::sngdb().empty());
    auto photo = Run(Sprites::GetSprite("42", c.link));
    EXPECT_FALSE(photo);
    EXPECT_TRUE(Sprites::db().empty());
  }
  auto good = Run(Sprites::SngGetSprite(SngKind::Film, "film-2", Cover("film-2")));
  EXPECT_TRUE(good);
  EXPECT_EQ(Sprites::sngdb().size(), 1u);
}

TEST_F(CachedSpritesTest, CancelledDownloadGivesNoPicture) {
  test_backend::Fault slow;
  slow.endpoint = "covers";
  slow.delay = std::chrono::milliseconds(600);
  slow.times = 1;
  server().InjectFault(slow);
  engine::CancellationSource cancel;
  auto task = Sprites::SngGetSprite(SngKind::AudioBook, "audiobook-1", Cover("audiobook-1"), cancel.Token());
  host.Step(2);
  cancel.Cancel();
  ASSERT_TRUE(Pump(task));
  EXPECT_FALSE(task.Result());
  EXPECT_FALSE(Sprites::Loading());
  EXPECT_TRUE(Sprites::sngdb().empty());
}

TEST_F(CachedSpritesTest, PhotoIsKeyedByPlayerAndAddress) {
  auto a = Run(Sprites::GetSprite("42", Cover("song-1")));
  ASSERT_TRUE(a);
  ArmProbe("covers");
  auto same = Run(Sprites::GetSprite("42", Cover("song-1")));
  EXPECT_EQ(same.get(), a.get());
  EXPECT_TRUE(CoverUntouched("song-1"));

  // A new address for the player replaces the cached photo.
  auto b = Run(Sprites::GetSprite("42", Cover("song-2")));
  ASSERT_TRUE(b);
  EXPECT_NE(b.get(), a.get());
  ASSERT_EQ(Sprites::db().size(), 1u);
  EXPECT_EQ(Sprites::db().at("42").link, Cover("song-2"));
  EXPECT_EQ(Sprites::db().at("42").sprite.get(), b.get());

  // Another player with the same address has its own entry.
  auto other = Run(Sprites::GetSprite("7", Cover("song-2")));
  EXPECT_NE(other.get(), b.get());
  EXPECT_EQ(Sprites::db().size(), 2u);
}

// Two requests for one picture at once: both get a picture, the table keeps the first.
TEST_F(CachedSpritesTest, ConcurrentRequestsKeepTheFirstPicture) {
  auto one = Sprites::SngGetSprite(SngKind::Song, "song-3", Cover("song-3"));
  auto two = Sprites::SngGetSprite(SngKind::Song, "song-3", Cover("song-3"));
  ASSERT_TRUE(Pump(one));
  ASSERT_TRUE(Pump(two));
  engine::Ref<engine::Sprite> a = one.Result();
  engine::Ref<engine::Sprite> b = two.Result();
  ASSERT_TRUE(a);
  ASSERT_TRUE(b);
  EXPECT_NE(a.get(), b.get());
  ASSERT_EQ(Sprites::sngdb().size(), 1u);
  const engine::Sprite* kept = Sprites::sngdb().begin()->second.get();
  EXPECT_TRUE(kept == a.get() || kept == b.get());
  // Later requests get the kept one.
  EXPECT_EQ(Run(Sprites::SngGetSprite(SngKind::Song, "song-3", Cover("song-3"))).get(), kept);
}

TEST_F(CachedSpritesTest, ReleaseDestroysMediaPicturesAndKeepsPhotos) {
  auto cover = Run(Sprites::SngGetSprite(SngKind::Film, "film-3", Cover("film-3")));
  auto photo = Run(Sprites::GetSprite("42", Cover("film-4")));
  ASSERT_TRUE(cover);
  ASSERT_TRUE(photo);
  engine::Ref<engine::Texture2D> texture = cover->texture;
  const size_t before = engine::Resources::RuntimeAssetCount();

  auto release = Sprites::SngReleaseSpriteMemory();
  ASSERT_TRUE(release.IsCompleted());
  EXPECT_FALSE(cover);  // destroyed at once, even though we still hold a handle
  EXPECT_FALSE(texture);
  EXPECT_TRUE(Sprites::sngdb().empty());
  EXPECT_TRUE(photo);
  EXPECT_EQ(Sprites::db().size(), 1u);
  cover.reset();
  texture.reset();
  engine::Resources::UnloadUnusedAssets();
  EXPECT_EQ(engine::Resources::RuntimeAssetCount(), before - 2);

  // The next request downloads it again.
  ArmProbe("covers");
  auto again = Run(Sprites::SngGetSprite(SngKind::Film, "film-3", Cover("film-3")));
  EXPECT_FALSE(again);  // the marker answered instead of the picture: a download was made
  auto fresh = Run(Sprites::SngGetSprite(SngKind::Film, "film-3", Cover("film-3")));
  EXPECT_TRUE(fresh);
}

}  // namespace
}  // namespace core::media_store::test
