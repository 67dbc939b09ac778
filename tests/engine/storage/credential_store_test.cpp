/*
 * Checks that credential stores behave alike whichever backend holds the values, and that tokens
 * leave the preferences without being lost on the way. One parameterized test drives the memory
 * and file backends through the shared interface, and further tests look at what the file backend
 * leaves on disk. The migration test moves entries out of PlayerPrefs into a store that can be
 * told to refuse writes. Folder-based tests start from the empty folder and unloaded PlayerPrefs
 * of TempFolderTest, while the keyring tests depend on the session bus and skip themselves when it
 * does not suit them.
 */
#include "engine/storage/credential_store.h"

#include <sys/stat.h>
#include <unistd.h>

#include <functional>

#include "engine/core/log.h"
#include "engine/storage/credential_migration.h"
#include "engine/storage/file_credential_store.h"
#include "engine/storage/file_io.h"
#include "engine/storage/memory_credential_store.h"
#include "engine/storage/secret_service_credential_store.h"
#include "temp_folder.h"

namespace engine {
namespace {

// Distinctive enough that finding it as a substring of a log line or of the preference file shows
// that the token itself got there.
constexpr const char* kToken = "eyJhbGciOi.s3cr3t-t0ken";

using Factory = std::function<std::unique_ptr<CredentialStore>()>;

class Credentials : public storage_test::TempFolderTest, public ::testing::WithParamInterface<const char*> {
 protected:
  // A parameter other than "memory" falls through to the file store, so a new backend name needs a
  // branch of its own here. The parameter is a C string; wrapping it in std::string makes ==
  // compare the text instead of the pointers.
  std::unique_ptr<CredentialStore> Make() {
    if (std::string(GetParam()) == "memory") return std::make_unique<MemoryCredentialStore>();
    return std::make_unique<FileCredentialStore>();
  }
};

TEST_P(Credentials, GetSetHasDelete) {
  auto store = Make();
  // Capture begins before the first store call, so the loop at the end sees what these operations
  // logged.
  LogCapture log;
  EXPECT_EQ(store->Get("AccessToken"), "");
  EXPECT_FALSE(store->Has("AccessToken"));
  EXPECT_TRUE(store->Delete("AccessToken"));  // deleting a missing key is fine
  ASSERT_TRUE(store->Set("AccessToken", kToken));
  ASSERT_TRUE(store->Set("Scheme", "Bearer"));
  // A second Set on the same key replaces the value, and the change of case shows that values are
  // kept exactly as given.
  ASSERT_TRUE(store->Set("Scheme", "bearer"));
  EXPECT_EQ(store->Get("AccessToken"), kToken);
  EXPECT_EQ(store->Get("Scheme"), "bearer");
  // Get returns an empty string both for an absent key and for an empty value, so only Has can
  // tell the two apart.
  ASSERT_TRUE(store->Set("RefreshToken", ""));
  EXPECT_TRUE(store->Has("RefreshToken"));  // present though empty
  ASSERT_TRUE(store->Delete("AccessToken"));
  EXPECT_FALSE(store->Has("AccessToken"));
  EXPECT_EQ(store->Get("Scheme"), "bearer");
  for (const auto& line : log.Texts()) EXPECT_EQ(line.find(kToken), std::string::npos) << line;
}

INSTANTIATE_TEST_SUITE_P(Backends, Credentials, ::testing::Values("memory", "file"));

using FileCredentials = storage_test::TempFolderTest;

TEST_F(FileCredentials, WrittenThroughPrivateAndApartFromPreferences) {
  {
    // The store is gone before the file is examined and no save call is made, so Set or the
    // destructor must have brought the value to disk.
    FileCredentialStore store;
    ASSERT_TRUE(store.Set("AccessToken", kToken));
  }
  const auto path = Dir() / FileCredentialStore::kFileName;
  struct stat st {};
  ASSERT_EQ(::stat(path.c_str(), &st), 0);
  // The mask strips the file type bits from st_mode; 0600 leaves read and write to the owner and
  // nothing to group or others.
  EXPECT_EQ(st.st_mode & 0777, 0600u);
  // A second instance shares no members with the first, so the token has to come from the file.
  FileCredentialStore again;
  EXPECT_EQ(again.Get("AccessToken"), kToken);
  EXPECT_FALSE(std::filesystem::exists(PlayerPrefs::FilePath()));
}

TEST_F(FileCredentials, DamagedFileIsKeptAsideAndTheStoreWorksOn) {
  const auto path = Dir() / FileCredentialStore::kFileName;
  // The object is never closed, which makes the text invalid JSON.
  ASSERT_TRUE(WriteFileAtomic(path, std::string_view("{\"AccessToken\": 3"), 0600));
  FileCredentialStore store;
  // Capture starts after the store is built, so the message has to come from the Get below, not
  // from the constructor.
  LogCapture log;
  EXPECT_EQ(store.Get("AccessToken"), "");
  EXPECT_TRUE(log.ContainsSubstring("damaged"));
  // The damaged bytes are kept unchanged under a numbered name, which frees the original name for
  // the Set that follows.
  EXPECT_EQ(ReadFileText(Dir() / "credentials.json.corrupt-1").text, "{\"AccessToken\": 3");
  EXPECT_TRUE(store.Set("Scheme", "Bearer"));
  EXPECT_EQ(FileCredentialStore().Get("Scheme"), "Bearer");
}

TEST_F(FileCredentials, LooseModeIsTightened) {
  const auto path = Dir() / FileCredentialStore::kFileName;
  // Mode 0644 lets group and others read the file. The test only calls Get, so the mode must be
  // tightened without waiting for a write.
  ASSERT_TRUE(WriteFileAtomic(path, std::string_view("{\"Scheme\": \"Bearer\"}"), 0644));
  FileCredentialStore store;
  EXPECT_EQ(store.Get("Scheme"), "Bearer");
  struct stat st {};
  ASSERT_EQ(::stat(path.c_str(), &st), 0);
  EXPECT_EQ(st.st_mode & 0777, 0600u);
}

// A store whose writes can be made to fail.
class FlakyStore final : public CredentialStore {
 public:
  bool failSets = false;
  MemoryCredentialStore inner;
  std::string Get(const std::string& k) override { return inner.Get(k); }
  // With failSets on, the && stops before inner is touched, so a refused write leaves no partial
  // entry behind.
  bool Set(const std::string& k, const std::string& v) override { return !failSets && inner.Set(k, v); }
  bool Has(const std::string& k) override { return inner.Has(k); }
  bool Delete(const std::string& k) override { return inner.Delete(k); }
};

TEST_F(FileCredentials, PreferenceEntriesMoveOnceAndSurviveAFailedStore) {
  // Two of these four keys exist in the preferences, hence the count of 2 below. "Quality" is
  // stored but not listed, so it has to stay where it is.
  const std::vector<std::string> keys = {"Scheme", "AccessToken", "RefreshToken", "AccessTokenExpirationDate"};
  PlayerPrefs::SetString("AccessToken", kToken);
  PlayerPrefs::SetString("Scheme", "Bearer");
  PlayerPrefs::SetInt("Quality", 2);
  // Puts the token into the preference file first; without this, the search of the file text near
  // the end would prove nothing.
  ASSERT_TRUE(PlayerPrefs::Save());

  FlakyStore store;
  store.failSets = true;
  // An entry may be deleted from the preferences only after the store has accepted it. Here both
  // writes are refused, so nothing counts as moved.
  EXPECT_EQ(MoveCredentialsFromPrefs(store, keys), 0u);
  EXPECT_EQ(PlayerPrefs::GetString("AccessToken"), kToken);  // nothing lost

  store.failSets = false;
  EXPECT_EQ(MoveCredentialsFromPrefs(store, keys), 2u);
  EXPECT_EQ(store.Get("AccessToken"), kToken);
  EXPECT_EQ(store.Get("Scheme"), "Bearer");
  // A listed key that is absent from the preferences is skipped and must not turn up in the store
  // as an empty entry.
  EXPECT_FALSE(store.Has("RefreshToken"));
  PlayerPrefs::Unload();  // the deletion was saved
  EXPECT_FALSE(PlayerPrefs::HasKey("AccessToken"));
  EXPECT_EQ(PlayerPrefs::GetInt("Quality"), 2);
  // Searching the raw text would also find a token left under another key, which HasKey cannot
  // show.
  EXPECT_EQ(ReadFileText(PlayerPrefs::FilePath()).text.find(kToken), std::string::npos);
  EXPECT_EQ(MoveCredentialsFromPrefs(store, keys), 0u);
}

// Runs against a real Secret Service when the session has one (the test script starts a
// private bus with an unlocked keyring); skipped otherwise.
TEST(SecretServiceCredentials, StoresInTheKeyring) {
  // The keyring is shared by the whole session, so the process id keeps the entries of test runs
  // going on at the same time apart.
  const std::string app = "kids-lessons-test-" + std::to_string(::getpid());
  auto store = SecretServiceCredentialStore::Open(app, std::chrono::milliseconds(3000));
  if (!store) GTEST_SKIP() << "no Secret Service on this session bus";
  ASSERT_TRUE(store->Set("AccessToken", kToken));
  EXPECT_TRUE(store->Has("AccessToken"));
  EXPECT_EQ(store->Get("AccessToken"), kToken);
  ASSERT_TRUE(store->Set("AccessToken", "second"));
  EXPECT_EQ(store->Get("AccessToken"), "second");
  // Another app's entries are separate.
  auto other = SecretServiceCredentialStore::Open(app + "-other", std::chrono::milliseconds(3000));
  // Stops here on a null result, because the next line dereferences it.
  ASSERT_TRUE(other);
  EXPECT_FALSE(other->Has("AccessToken"));
  EXPECT_TRUE(store->Delete("AccessToken"));
  EXPECT_FALSE(store->Has("AccessToken"));
  EXPECT_EQ(store->Get("AccessToken"), "");
}

TEST(SecretServiceCredentials, NoBusMeansNoStoreWithinTheTimeout) {
  // A bus address that leads nowhere must give up quickly, never hang.
  const char* saved = std::getenv("DBUS_SESSION_BUS_ADDRESS");
  // Past this line the variable is known to have been unset, so unsetenv below restores the
  // environment as it was.
  if (saved) GTEST_SKIP() << "a session bus is set for this process; libsecret keeps one connection";
  ::setenv("DBUS_SESSION_BUS_ADDRESS", "unix:path=/nonexistent/kl-bus", 1);
  // The steady clock is not moved by changes to the system time, which could distort the measured
  // span.
  const auto start = std::chrono::steady_clock::now();
  auto store = SecretServiceCredentialStore::Open("kids-lessons-test", std::chrono::milliseconds(500));
  const auto took = std::chrono::steady_clock::now() - start;
  ::unsetenv("DBUS_SESSION_BUS_ADDRESS");
  EXPECT_EQ(store, nullptr);
  // The bound is six times the 500 ms timeout, so a slow machine still passes while a call that
  // ignores the timeout does not.
  EXPECT_LT(took, std::chrono::seconds(3));
}

}  // namespace
}  // namespace engine
