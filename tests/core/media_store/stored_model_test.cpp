/*
 * Drives the per-kind media store through its count and page calls and checks what is left in its
 * static state. A successful count fixes the total, the page size and one false flag for each
 * page; a page call then sets its flag while the request runs, and a stored page keeps it set.
 * Failure, cancellation or being offline clears the flag again, so a later call can retry. The
 * counts have to come first, because a page call before them sends nothing. The state is shared
 * between tests, so the fixture resets it around each one.
 */
#include <string>
#include <vector>

#include "media_fixture.h"

namespace core::media_store::test {
namespace {

using Store = sngStoreModels;

// Returns the ids of one stored page in the container's own order, so comparing the result also
// checks the order of the items. A missing Views, a missing page and an empty page all give an
// empty list; tests that need to tell them apart look at Views or HasPage.
template <class TView>
std::vector<std::string> Ids(const StoredModel<TView>& m, int page) {
  std::vector<std::string> out;
  if (!m.Views || !m.Views->count(page)) return out;
  for (const auto& [id, view] : m.Views->at(page)) {
    // The key and the id inside the view have to agree, and this is checked on every page that a
    // test lists.
    EXPECT_EQ(id, view.id);
    out.push_back(id);
  }
  return out;
}

// Both ends are included: Numbered("song-", 1, 5) gives song-1 to song-5. A from above to gives an
// empty list.
std::vector<std::string> Numbered(const std::string& prefix, int from, int to) {
  std::vector<std::string> out;
  for (int i = from; i <= to; ++i) out.push_back(prefix + std::to_string(i));
  return out;
}

class StoredModelTest : public MediaFixture {};

// Every kind counts once with page 1 of size 1; the flags are the total over the size, rounded up.
TEST_F(StoredModelTest, CountsEachKindOnceAndSizesTheFlags) {
  Run(Store::CountFilms({}, 25));
  Run(Store::CountSerials({}, 2));
  Run(Store::CountSongs({}, 1));
  Run(Store::CountAudioBooks({}, 4));
  struct Case {
    const char* kind;
    bool counted;
    int count;
    int pageSize;
    std::optional<std::vector<bool>> flags;
  };
  // The rows copy the state after all four counts have finished. Their order has to match the
  // three arrays of expected values below.
  const Case cases[] = {
      {"films", Store::Films._counted, Store::Films.Count, Store::Films._pageSize, Store::Films.AvailablePages},
      {"serials", Store::Serials._counted, Store::Serials.Count, Store::Serials._pageSize, Store::Serials.AvailablePages},
      {"songs", Store::Songs._counted, Store::Songs.Count, Store::Songs._pageSize, Store::Songs.AvailablePages},
      {"audiobooks", Store::AudioBooks._counted, Store::AudioBooks.Count, Store::AudioBooks._pageSize,
       Store::AudioBooks.AvailablePages},
  };
  const int counts[] = {62, 3, 5, 4};
  const int sizes[] = {25, 2, 1, 4};
  // Rounded up: 62 / 25 gives 3 flags, 3 / 2 gives 2, 5 / 1 gives 5 and 4 / 4 gives 1.
  const size_t flags[] = {3, 2, 5, 1};
  for (size_t i = 0; i < 4; ++i) {
    SCOPED_TRACE(cases[i].kind);
    EXPECT_TRUE(cases[i].counted);
    EXPECT_EQ(cases[i].count, counts[i]);
    EXPECT_EQ(cases[i].pageSize, sizes[i]);
    // Stops the test before the optional is dereferenced on the next line.
    ASSERT_TRUE(cases[i].flags.has_value());
    EXPECT_EQ(*cases[i].flags, std::vector<bool>(flags[i], false));
  }
  EXPECT_FALSE(Store::Films.Views.has_value());

  // A second count, even with another size, sends nothing and changes nothing.
  ArmProbe("sng/film");
  // The view type given to Untouched has to belong to the armed endpoint, here FilmView for
  // sng/film, or its own request would miss the marker.
  Run(Store::CountFilms({}, 1));
  EXPECT_TRUE(Untouched<FilmView>());
  EXPECT_EQ(Store::Films.AvailablePages->size(), 3u);
  EXPECT_EQ(Store::Films._pageSize, 25);
}

TEST_F(StoredModelTest, EmptyKindHasNoPagesAndNeverAsks) {
  // Replaces the backend that SetUp started and points the app at the new one, so it has to run
  // before the first count.
  StartBackend(WriteSeed(R"({"media": {"film": []}})"));
  Run(Store::CountFilms({}, 25));
  EXPECT_EQ(Store::Films.Count, 0);
  // A count of zero still sets the flags, as an empty vector. This differs from a failed count,
  // which leaves them unset.
  ASSERT_TRUE(Store::Films.AvailablePages.has_value());
  EXPECT_TRUE(Store::Films.AvailablePages->empty());
  ArmProbe("sng/film");
  Run(Store::GetFilms({}, 1));
  EXPECT_TRUE(Untouched<FilmView>());
  EXPECT_FALSE(Store::Films.Views.has_value());
}

TEST_F(StoredModelTest, PagesLoadOnceInServerOrder) {
  // Before a count no page is asked for.
  ArmProbe("sng/song");
  Run(Store::GetSongs({}, 1));
  EXPECT_TRUE(Untouched<SongView>());

  Run(Store::CountSongs({}, 25));
  Run(Store::GetSongs({}, 1));
  EXPECT_EQ(Ids(Store::Songs, 1), Numbered("song-", 1, 5));
  // Five songs at 25 a page make a single flag, and it stays true once the page is stored.
  EXPECT_EQ(*Store::Songs.AvailablePages, std::vector<bool>{true});
  const SongView* song = Store::Songs.Views->at(1).Find("song-1");
  ASSERT_NE(song, nullptr);
  EXPECT_EQ(song->cover, server().BaseUrl() + "covers/song-1.png");
  ASSERT_EQ(song->audioFiles.size(), 2u);
  EXPECT_EQ(song->audioFiles[1].Link, server().BaseUrl() + "media/song-b.mp3");

  // A loaded page, a page out of range and page 0 send nothing.
  for (int page : {1, 2, 0, -1}) {
    SCOPED_TRACE(page);
    // Armed anew on each pass, because Untouched uses up the marker and clears the faults. With
    // one flag, page 2 would mean index 1, page 0 index -1 and page -1 index -2, all outside the
    // vector.
    ArmProbe("sng/song");
    Run(Store::GetSongs({}, page));
    EXPECT_TRUE(Untouched<SongView>());
  }
  EXPECT_EQ(Store::Songs.Views->size(), 1u);
  EXPECT_EQ(Ids(Store::Songs, 1), Numbered("song-", 1, 5));
}

// Page 2 of a kind is asked with page number 2 and the fixed page size 25.
TEST_F(StoredModelTest, SecondPageUsesPageNumberAndFixedSize) {
  std::string films;
  // Builds {"id": "f1"} to {"id": "f26"} with a comma before each item but the first. One item
  // more than a full page gives the second page exactly one film.
  for (int i = 1; i <= 26; ++i) films += (i > 1 ? "," : "") + std::string(R"({"id": "f)") + std::to_string(i) + "\"}";
  StartBackend(WriteSeed(R"({"media": {"film": [)" + films + "]}}"));
  Run(Store::CountFilms({}, 25));
  ASSERT_EQ(Store::Films.AvailablePages->size(), 2u);
  // Page 2 is loaded before page 1 to show that pages are independent: only its own flag, at index
  // 1, turns true.
  Run(Store::GetFilms({}, 2));
  EXPECT_EQ(Ids(Store::Films, 2), std::vector<std::string>{"f26"});
  EXPECT_FALSE(Store::Films.HasPage(1));
  EXPECT_EQ(*Store::Films.AvailablePages, (std::vector<bool>{false, true}));
  Run(Store::GetFilms({}, 1));
  EXPECT_EQ(Ids(Store::Films, 1), Numbered("f", 1, 25));
}

TEST_F(StoredModelTest, FailedCountIsAskedAgain) {
  test_backend::Fault f;
  // The count uses the same endpoint as the pages, so a fault placed here reaches it.
  f.endpoint = "sng/serial";
  f.status = "Error";
  f.times = 1;
  server().InjectFault(f);
  Run(Store::CountSerials({}, 25));
  EXPECT_FALSE(Store::Serials._counted);
  EXPECT_FALSE(Store::Serials.AvailablePages.has_value());
  EXPECT_EQ(Store::Serials.Count, 0);

  Run(Store::CountSerials({}, 25));
  EXPECT_TRUE(Store::Serials._counted);
  EXPECT_EQ(Store::Serials.Count, 3);
}

// Whatever way a page request fails, its flag is cleared, nothing enters Views, and the next
// request for the page is sent and stores it.
TEST_F(StoredModelTest, PageThatFailsOnceIsAskedAgainLater) {
  struct Case {
    const char* name;
    test_backend::Fault fault;
    bool throws;
  };
  // Presets the endpoint and a single use, then lets each row edit only what makes its failure
  // different.
  auto fault = [](auto edit) {
    test_backend::Fault f;
    f.endpoint = "sng/film";
    f.times = 1;
    edit(f);
    return f;
  };
  const Case cases[] = {
      {"status Error", fault([](auto& f) { f.status = "Error"; }), false},
      {"Success without data", fault([](auto& f) { f.status = "Success"; }), false},
      {"not JSON", fault([](auto& f) { f.body = test_backend::Fault::Body::NonJson; }), true},
      {"truncated page", fault([](auto& f) { f.body = test_backend::Fault::Body::Truncated; }), true},
      {"connection dropped", fault([](auto& f) { f.dropConnection = true; }), false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Without the reset, the second pass would find films counted and page 1 loaded, send nothing
    // and leave its fault unused.
    sngStoreModels::Reset();
    Run(Store::CountFilms({}, 25));
    // Injected after the count, which asks the same endpoint and would otherwise consume the
    // one-shot fault.
    server().InjectFault(c.fault);
    auto task = Store::GetFilms({}, 1);
    // Pumped by hand instead of through Run, which reads the result at once and would throw before
    // the check below.
    ASSERT_TRUE(Pump(task));
    if (c.throws) {
      EXPECT_ANY_THROW(task.Result());
    } else {
      EXPECT_NO_THROW(task.Result());
    }
    EXPECT_EQ(*Store::Films.AvailablePages, (std::vector<bool>{false, false, false}));
    EXPECT_FALSE(Store::Films.HasPage(1));

    Run(Store::GetFilms({}, 1));
    EXPECT_EQ(Ids(Store::Films, 1), Numbered("film-", 1, 25));
    EXPECT_EQ(*Store::Films.AvailablePages, (std::vector<bool>{true, false, false}));
  }
}

TEST_F(StoredModelTest, CancelledPageClearsItsFlag) {
  Run(Store::CountAudioBooks({}, 25));
  test_backend::Fault slow;
  slow.endpoint = "sng/audiobook";
  slow.delay = std::chrono::milliseconds(600);
  slow.times = 1;
  server().InjectFault(slow);
  engine::CancellationSource cancel;
  auto task = Store::GetAudioBooks(cancel.Token(), 1);
  // Lets the request get under way while the delayed reply is still outstanding.
  host.Step(2);
  EXPECT_EQ(*Store::AudioBooks.AvailablePages, std::vector<bool>{true});  // in flight
  // A request for the page in flight completes at once without a request.
  auto again = Store::GetAudioBooks({}, 1);
  // Completed does not mean stored: the page is still in flight and Views is still unset.
  EXPECT_TRUE(again.IsCompleted());
  cancel.Cancel();
  ASSERT_TRUE(Pump(task));
  // Cancelling ends the task normally, without an exception for the caller to handle.
  EXPECT_EQ(task.Exception(), nullptr);
  EXPECT_EQ(*Store::AudioBooks.AvailablePages, std::vector<bool>{false});
  EXPECT_FALSE(Store::AudioBooks.Views.has_value());

  Run(Store::GetAudioBooks({}, 1));
  EXPECT_EQ(Ids(Store::AudioBooks, 1), Numbered("audiobook-", 1, 4));
}

// Offline nothing is sent; the page is asked again once the network is back.
TEST_F(StoredModelTest, OfflinePageIsAskedAgainOnline) {
  // Counted while still online, because without flags the page call would stop before it reached
  // the offline check.
  Run(Store::CountFilms({}, 25));
  engine::Reachability::SetOverride(engine::NetworkReachability::NotReachable);
  Run(Store::GetFilms({}, 1));
  EXPECT_EQ(toasts, 1);
  EXPECT_EQ(*Store::Films.AvailablePages, (std::vector<bool>{false, false, false}));
  engine::Reachability::SetOverride(engine::NetworkReachability::ReachableViaLocalAreaNetwork);
  Run(Store::GetFilms({}, 1));
  EXPECT_EQ(Ids(Store::Films, 1).size(), 25u);
}

TEST_F(StoredModelTest, PageRepeatingAnIdNeverEntersViews) {
  StartBackend(WriteSeed(R"({"media": {"film": [{"id": "a"}, {"id": "b"}, {"id": "a"}]}})"));
  Run(Store::CountFilms({}, 25));
  auto task = Store::GetFilms({}, 1);
  ASSERT_TRUE(Pump(task));
  // The repeated "a" rejects the whole page, not just the third item, so "b" is not stored either.
  // The flag is cleared as for other failures.
  EXPECT_THROW(task.Result(), MediaPageError);
  EXPECT_FALSE(Store::Films.Views.has_value());
  EXPECT_EQ(*Store::Films.AvailablePages, std::vector<bool>{false});
}

TEST_F(StoredModelTest, MediaPagesWriteNoLogLine) {
  engine::LogCapture log;
  Run(Store::CountSerials({}, 25));
  Run(Store::GetSerials({}, 1));
  EXPECT_EQ(Ids(Store::Serials, 1), Numbered("serial-", 1, 3));
  EXPECT_EQ(Store::Serials.Views->at(1).Find("serial-2")->series.size(), 3u);
  // The streamed text is evaluated only when the check fails, so front() is not called on an empty
  // log.
  EXPECT_TRUE(log.Lines().empty()) << log.Texts().front();
}

// A fresh engine starts with an empty store.
TEST_F(StoredModelTest, NewEngineEmptiesTheStore) {
  Run(Store::CountFilms({}, 25));
  // Fills the count, the flags and Views, so that each has something to lose when the second
  // engine comes and goes.
  Run(Store::GetFilms({}, 1));
  { engine::HeadlessHost fresh; }
  EXPECT_FALSE(Store::Films._counted);
  EXPECT_FALSE(Store::Films.AvailablePages.has_value());
  EXPECT_FALSE(Store::Films.Views.has_value());
}

// A reply to a request made before the store was emptied is dropped.
TEST_F(StoredModelTest, ReplyArrivingAfterResetIsDropped) {
  Run(Store::CountFilms({}, 25));
  test_backend::Fault slow;
  slow.endpoint = "sng/film";
  slow.delay = std::chrono::milliseconds(300);
  slow.times = 1;
  server().InjectFault(slow);
  auto task = Store::GetFilms({}, 1);
  host.Step(2);
  sngStoreModels::Reset();
  // The reply now meets a store whose flags are unset, so there is no entry left for it to set or
  // clear.
  ASSERT_TRUE(Pump(task));
  EXPECT_NO_THROW(task.Result());
  EXPECT_FALSE(Store::Films.AvailablePages.has_value());
  EXPECT_FALSE(Store::Films.Views.has_value());
}

}  // namespace
}  // namespace core::media_store::test
