// The serial page's episodes, the audio page's tracks and downloads, the player's close.
#include <cmath>
#include <filesystem>
#include <iterator>

#include "app/media_library/audio_first_download_button.h"
#include "engine/content/resources.h"
#include "engine/audio_stream/audio_stream_player.h"
#include "engine/ui/ui_screen.h"
#include "tests/app/media_library/media_fixture.h"

namespace app::media_library::test {
namespace {

nlohmann::json Episode(const std::string& id, const std::string& title) {
  return {{"id", id}, {"title", title}, {"numSer", id.substr(id.size() - 1)}, {"year", 2020}, {"country", "UZ"},
          {"duration", "00:07:00"}, {"screenShot", "{base}covers/film-2.png"}, {"videoFile", "{base}media/film-sky.mp4"}};
}

TEST_F(MediaFixture, SerialEpisodesStopAtAnUntitledOneAndASerialWithoutEpisodesPlaysNothing) {
  Serve({{"serial",
          {{{"id", "s1"}, {"title", "Colour Town"}, {"poster", "{base}covers/serial-1.png"},
            {"series", {Episode("e1", "Red"), Episode("e2", "Blue"), Episode("e3", ""), Episode("e4", "Green")}}},
           {{"id", "s2"}, {"title", "Empty"}, {"series", nlohmann::json::array()}}}}});
  OpenList("Сериалы", 2);
  List()->UpdateContent(0);
  Settle();
  Click(Card(0)->gameObject());
  ASSERT_TRUE(PumpUntil([] { return engine::GameObject::FindObjectOfType<SerialContentController>() != nullptr; }));
  auto* page = engine::GameObject::FindObjectOfType<SerialContentController>();
  ASSERT_EQ(page->SeriesContainer->childCount(), 2u) << "episodes up to the untitled one";
  EXPECT_EQ(page->SeriesContainer->children()[1]->GetComponent<SerieController>()->Name->text(), "2 Blue");
  EXPECT_EQ(page->Year->text(), "2020");
  EXPECT_EQ(page->firstSerieId, "e1");
  // A second fill replaces the cards.
  auto view = *core::media_store::sngStoreModels::Serials.Views->at(1).Find("s1");
  (void)page->SetContent(view);
  host.Step(2);
  EXPECT_EQ(page->SeriesContainer->childCount(), 2u);

  List()->Run([] { return List()->LoadSecondGate("s2"); });
  host.Step(2);
  page = engine::GameObject::FindObjectOfType<SerialContentController>();
  ASSERT_NE(page, nullptr);
  EXPECT_EQ(page->Id, "s2");
  EXPECT_EQ(page->firstSerieId, "");
  EXPECT_EQ(page->SeriesContainer->childCount(), 0u);
  page->LoadContent();
  List()->Run([] { return List()->LoadThirdGate("nope", "s1"); });  // an episode the serial lacks
  host.Step(3);
  EXPECT_EQ(engine::GameObject::FindObjectOfType<engine::VideoPlayer>(), nullptr);
}

TEST_F(MediaFixture, TheFilmPlayerClosesASecondAfterTheSliderReaches98Percent) {
  Serve({{"film", Films(3)}});
  OpenList("Мультфильмы", 3);
  List()->Run([] { return List()->LoadThirdGate("f1", "f1"); });
  ASSERT_TRUE(PumpUntil([] {
    auto* p = engine::GameObject::FindObjectOfType<engine::VideoPlayer>();
    return p && p->isPlaying();
  }));
  auto* controller = engine::GameObject::FindObjectOfType<VideoController>();
  engine::Ref<engine::GameObject> player(controller->gameObject());
  EXPECT_FALSE(Launcher()->mainScreen->activeSelf());
  // The player's slider takes no press until its film is prepared, then takes them.
  auto* shipped = engine::Resources::Load<engine::GameObject>("Media/Video Player");
  ASSERT_NE(shipped, nullptr);
  ASSERT_NE(shipped->GetComponentInChildren<VideoController>(true), nullptr);
  EXPECT_TRUE(shipped->GetComponentInChildren<VideoController>(true)->isBlocked) << "blocked before the film is prepared";
  EXPECT_FALSE(controller->isBlocked) << "a prepared film's slider takes presses";
  // Blocked: presses on the slider change nothing.
  controller->Blocking(true);
  controller->OnPointerDown();
  EXPECT_FALSE(controller->slide);
  EXPECT_TRUE(controller->player->isPlaying());
  controller->Blocking(false);
  // A skip while paused lands without playing.
  controller->player->Pause();
  const int64_t before = controller->player->frame();
  controller->NextOrPrevious(1);
  host.Step(2);
  EXPECT_FALSE(controller->slide);
  EXPECT_FALSE(controller->player->isPlaying());
  EXPECT_EQ(controller->player->frame(), before + 30);
  // The slider dragged to the end: the player goes a second later, far from the film's end.
  controller->progress->setValue(0.99f);
  controller->OnPointerDown();
  controller->OnPointerUp();
  host.Step(30);
  EXPECT_TRUE(player) << "not before a second";
  PumpUntil([&player] { return !player; }, 60);
  EXPECT_FALSE(player);
  EXPECT_TRUE(Launcher()->mainScreen->activeSelf());
}

TEST(VideoControllerText, HourFieldsAreABlankUnderAnHour) {
  EXPECT_EQ(VideoController::FormatTime(0, 3, 25, 0, 45, 10), " 03:25 /  45:10");
  EXPECT_EQ(VideoController::FormatTime(1, 3, 25, 1, 45, 10), "01:03:25 / 01:45:10");
  EXPECT_EQ(VideoController::FormatTime(0, 0, 0, 0, 0, 0), " 00:00 /  00:00");
}

nlohmann::json Book(const std::string& link) {
  return {{"id", "b1"}, {"name", "Kolobok"}, {"author", "Folk"}, {"description", "A round<br />bun<br />rolls"},
          {"cover", "{base}covers/audiobook-1.png"},
          {"audioFiles",
           {{{"id", "t1"}, {"parentId", "b1"}, {"name", "One"}, {"Link", link}},
            {{"id", "t2"}, {"parentId", "b1"}, {"name", "Two"}, {"Link", "{base}media/song-b.mp3"}},
            {{"id", "t3"}, {"parentId", "b1"}, {"name", "Three"}, {"Link", "{base}media/song-a.mp3"}}}}};
}

TEST_F(MediaFixture, AudioPageRowsAndATrackDownloadedOnceThenPlayedFromTheQueue) {
  Serve({{"audiobook", {Book("{base}media/song-a.mp3")}}});
  OpenList("Аудиокниги", 1);
  List()->UpdateContent(0);
  Settle();
  Click(Card(0)->gameObject());
  ASSERT_TRUE(PumpUntil([] { return engine::GameObject::FindObjectOfType<AudioContentController>() != nullptr; }));
  auto* page = engine::GameObject::FindObjectOfType<AudioContentController>();
  EXPECT_EQ(page->description->text(), "A round bun rolls");
  ASSERT_EQ(page->audioContentHolder->childCount(), 3u);
  auto* audio = static_cast<AudioContent*>(List());
  ASSERT_TRUE(audio->firstAudioContent);
  EXPECT_EQ(audio->firstAudioContent->Id, "t1");
  auto* player = page->GetComponent<engine::AudioStreamPlayer>();
  auto* first = page->GetComponentInChildren<audioFirstDownloadButton>();
  ASSERT_NE(first, nullptr);

  Click(first->gameObject());  // the first track
  EXPECT_TRUE(audio->firstAudioContent->playButton->activeSelf());
  ASSERT_TRUE(PumpUntil([player] { return player->isPlaying(); }));
  host.Step();
  EXPECT_FALSE(first->gameObject()->activeSelf()) << "the button goes once a track is loaded";
  ASSERT_EQ(player->entries().size(), 1u);
  EXPECT_EQ(player->entries()[0].displayName, "Audiobooks");
  const std::string file = player->currentClip()->file;
  EXPECT_EQ(std::filesystem::path(file).parent_path(), engine::AudioStreamPlayer::CacheFolder());

  // The third track has the same address: it plays from the queue without a download.
  player->Stop();
  test_backend::Fault probe;
  probe.endpoint = "media";
  probe.httpStatus = 418;
  backend->InjectFault(probe);
  List()->Run([] { return List()->LoadThirdGate("t3", "b1"); });
  host.Step(2);
  EXPECT_TRUE(player->isPlaying());
  EXPECT_EQ(player->entries().size(), 1u);
  backend->ClearFaults();
}

// A download that fails, is cut short or is no sound is reported, never cached, never played;
// the next ask fetches it again.
TEST_F(MediaFixture, BadDownloadsAreReportedAndNotKept) {
  Serve({{"audiobook", {Book("{base}media/song-a.mp3")}}});
  OpenList("Аудиокниги", 1);
  List()->UpdateContent(0);
  Settle();
  Click(Card(0)->gameObject());
  ASSERT_TRUE(PumpUntil([] { return engine::GameObject::FindObjectOfType<AudioContentController>() != nullptr; }));
  auto* player = engine::GameObject::FindObjectOfType<engine::AudioStreamPlayer>();
  std::vector<std::string> reasons;
  player->downloadFailed.AddListener([&](std::string, std::string why) { reasons.push_back(why); });
  auto fault = [](auto edit) {
    test_backend::Fault f;
    f.endpoint = "media";
    f.times = 1;
    edit(f);
    return f;
  };
  const struct {
    const char* name;
    test_backend::Fault fault;
  } cases[] = {
      {"not found", fault([](auto& f) { f.httpStatus = 404; })},
      {"cut short", fault([](auto& f) { f.dropConnection = true; })},
      {"a page, not sound", fault([](auto& f) { f.body = test_backend::Fault::Body::NonJson; })},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    reasons.clear();
    backend->InjectFault(c.fault);
    List()->Run([] { return List()->LoadThirdGate("t1", "b1"); });
    ASSERT_TRUE(PumpUntil([&] { return !reasons.empty(); }));
    ASSERT_EQ(player->entries().size(), 1u);
    EXPECT_TRUE(player->entries()[0].failed);
    EXPECT_FALSE(player->entries()[0].clip);
    EXPECT_FALSE(player->isPlaying());
    EXPECT_FALSE(player->HasLoadedClip());
    std::error_code ec;
    EXPECT_TRUE(!std::filesystem::exists(engine::AudioStreamPlayer::CacheFolder(), ec) ||
                std::filesystem::is_empty(engine::AudioStreamPlayer::CacheFolder(), ec))
        << "nothing half-written stays in the cache";
  }
  List()->Run([] { return List()->LoadThirdGate("t1", "b1"); });
  ASSERT_TRUE(PumpUntil([player] { return player->isPlaying(); }));
  EXPECT_TRUE(player->HasLoadedClip());
}

// Vertical room between two stacked texts' boxes, in canvas units (negative: they overlap).
float Gap(const engine::Component& upper, const engine::Component& lower) {
  auto* a = dynamic_cast<engine::RectTransform*>(upper.transform());
  auto* b = dynamic_cast<engine::RectTransform*>(lower.transform());
  engine::Vector3 ca[4], cb[4];
  a->GetWorldCorners(ca);
  b->GetWorldCorners(cb);
  return (ca[0].y - cb[1].y) / std::abs(a->lossyScale().y);
}

// The film and serial pages' texts each keep a band of their own, the description a little apart
// from the line above it and from the film's play button, at a 16:9, a 19.5:9 and a 4:3 screen.
TEST_F(MediaFixture, FilmPageTextsStandApartAtEveryShape) {
  constexpr float kMinGap = 10;
  const engine::Vector2 shapes[] = {{1280, 720}, {1560, 720}, {960, 720}};
  Serve({{"film", Films(3)}});
  OpenList("Мультфильмы", 3);
  Click(Card(0)->gameObject());
  ASSERT_TRUE(PumpUntil([] { return engine::GameObject::FindObjectOfType<VideoContentController>() != nullptr; }));
  for (const engine::Vector2& shape : shapes) {
    engine::UiScreen::SetSize(shape.x, shape.y);
    host.Step(2);
    auto* film = engine::GameObject::FindObjectOfType<VideoContentController>();
    ASSERT_NE(film, nullptr);
    const engine::Text* column[] = {film->Name.get(), film->Year.get(), film->Country.get(), film->Duration.get(),
                                    film->Categories.get(), film->Description.get()};
    for (size_t i = 0; i + 1 < std::size(column); ++i)
      EXPECT_GE(Gap(*column[i], *column[i + 1]), 0.f)
          << "film page at " << shape.x << "x" << shape.y << ": " << column[i]->gameObject()->name() << " over "
          << column[i + 1]->gameObject()->name();
    EXPECT_GE(Gap(*film->Categories, *film->Description), kMinGap) << "the description runs into the category";
    EXPECT_GE(Gap(*film->Description, *film->Play), kMinGap) << "the description runs down to the play button";
  }
  engine::UiScreen::Reset();
}

TEST_F(MediaFixture, SerialPageTextsStandApartAtEveryShape) {
  constexpr float kMinGap = 10;
  const engine::Vector2 shapes[] = {{1280, 720}, {1560, 720}, {960, 720}};
  Serve({{"serial",
          {{{"id", "s1"}, {"title", "Colour Town"}, {"poster", "{base}covers/serial-1.png"},
            {"series", {Episode("e1", "Red")}}}}}});
  OpenList("Сериалы", 1);
  Click(Card(0)->gameObject());
  ASSERT_TRUE(PumpUntil([] { return engine::GameObject::FindObjectOfType<SerialContentController>() != nullptr; }));
  for (const engine::Vector2& shape : shapes) {
    engine::UiScreen::SetSize(shape.x, shape.y);
    host.Step(2);
    auto* serial = engine::GameObject::FindObjectOfType<SerialContentController>();
    ASSERT_NE(serial, nullptr);
    const engine::Text* column[] = {serial->Category.get(), serial->Year.get(), serial->Country.get(),
                                    serial->Duration.get(), serial->Description.get()};
    for (size_t i = 0; i + 1 < std::size(column); ++i)
      EXPECT_GE(Gap(*column[i], *column[i + 1]), 0.f)
          << "serial page at " << shape.x << "x" << shape.y << ": " << column[i]->gameObject()->name() << " over "
          << column[i + 1]->gameObject()->name();
    EXPECT_GE(Gap(*serial->Duration, *serial->Description), kMinGap) << "the description runs into the duration";
  }
  engine::UiScreen::Reset();
}

}  // namespace
}  // namespace app::media_library::test
