/*
 * Stores credentials through libsecret's blocking calls, each bounded by a Deadline that cancels
 * it when the time is up. Open() probes for a service with an unlocked default collection and
 * hands out a store only then. After that, each operation builds its own Deadline and attribute
 * table, makes one libsecret call and turns an error into a log line and a plain result. Get() and
 * Has() share one lookup.
 */
#include "engine/storage/secret_service_credential_store.h"

#include <libsecret/secret.h>

#include <condition_variable>
#include <mutex>
#include <thread>

#include "engine/core/log.h"

namespace engine {
namespace {

// Static, so the returned pointer stays valid. With SECRET_SCHEMA_NONE libsecret matches the
// schema name as well as the attributes, so renaming any of them would make items stored earlier
// impossible to find. The entry with the null name ends the attribute list.
const SecretSchema* Schema() {
  static const SecretSchema schema = {
      "org.kidslessons.Credential",
      SECRET_SCHEMA_NONE,
      {
          {"app", SECRET_SCHEMA_ATTRIBUTE_STRING},
          {"key", SECRET_SCHEMA_ATTRIBUTE_STRING},
          {nullptr, SECRET_SCHEMA_ATTRIBUTE_STRING},
      },
      0, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr};
  return &schema;
}

// A cancellable that a watchdog thread cancels when the time is up; the sync libsecret calls
// return with G_IO_ERROR_CANCELLED then.
class Deadline {
 public:
  explicit Deadline(std::chrono::milliseconds timeout)
      : cancellable_(g_cancellable_new()), watchdog_([this, timeout] {
          std::unique_lock lock(mutex_);
          // wait_for() returns false only if the time ran out with done_ still false, so a call
          // that finished in time is not cancelled. The predicate is tested before waiting, so a
          // destructor that runs before this thread gets here is noticed too.
          if (!cv_.wait_for(lock, timeout, [this] { return done_; })) g_cancellable_cancel(cancellable_);
        }) {}
  ~Deadline() {
    {
      // The inner scope releases the mutex before join(); the watchdog needs it to wake up, and
      // holding it would deadlock.
      std::lock_guard lock(mutex_);
      done_ = true;
    }
    cv_.notify_one();
    watchdog_.join();
    // Released after the join, since the watchdog may still be cancelling through this pointer
    // until then.
    g_object_unref(cancellable_);
  }
  // The watchdog holds a pointer to this object, so it must not be copied.
  Deadline(const Deadline&) = delete;
  Deadline& operator=(const Deadline&) = delete;

  GCancellable* Get() const { return cancellable_; }

 private:
  GCancellable* cancellable_;
  std::mutex mutex_;
  std::condition_variable cv_;
  bool done_ = false;
  // Must stay the last member: members are built in declaration order, and the thread uses the
  // mutex, condition variable and flag as soon as it starts.
  std::thread watchdog_;
};

class Attributes {
 public:
  // The table has no free functions and keeps bare pointers into both strings, so they must
  // outlive this object. Callers pass app_ and their own key parameter, which do.
  Attributes(const std::string& app, const std::string& key) : table_(g_hash_table_new(g_str_hash, g_str_equal)) {
    g_hash_table_insert(table_, const_cast<char*>("app"), const_cast<char*>(app.c_str()));
    g_hash_table_insert(table_, const_cast<char*>("key"), const_cast<char*>(key.c_str()));
  }
  ~Attributes() { g_hash_table_unref(table_); }
  Attributes(const Attributes&) = delete;
  Attributes& operator=(const Attributes&) = delete;
  GHashTable* Get() const { return table_; }

 private:
  GHashTable* table_;
};

// The error's text, then frees it. libsecret's messages never contain the secret.
std::string Take(GError* error) {
  // Set() can get here without an error object, when the store call returned false and nothing
  // more.
  if (!error) return "unknown error";
  std::string text = error->message ? error->message : "unknown error";
  g_error_free(error);
  return text;
}

}  // namespace

SecretServiceCredentialStore::SecretServiceCredentialStore(std::string app, std::chrono::milliseconds timeout)
    : app_(std::move(app)), timeout_(timeout) {}

std::unique_ptr<SecretServiceCredentialStore> SecretServiceCredentialStore::Open(
    const std::string& app, std::chrono::milliseconds timeout) {
  // One deadline spans both calls below: with 2000 ms, a first call of 1500 ms leaves 500 ms for
  // the second.
  Deadline deadline(timeout);
  GError* error = nullptr;
  SecretService* service = secret_service_get_sync(SECRET_SERVICE_NONE, deadline.Get(), &error);
  if (!service) {
    Log::Infof("No Secret Service: {}", Take(error));
    return nullptr;
  }
  // Writes go to the default collection; without one, or with it locked, they would fail or
  // wait on an unlock prompt, so such a service does not count.
  SecretCollection* collection =
      secret_collection_for_alias_sync(service, SECRET_COLLECTION_DEFAULT, SECRET_COLLECTION_NONE, deadline.Get(), &error);
  g_object_unref(service);
  if (!collection) {
    // A null collection without an error means that no default collection is set up.
    Log::Infof("Secret Service without a default collection: {}", error ? Take(error) : std::string("none"));
    return nullptr;
  }
  const bool locked = secret_collection_get_locked(collection);
  g_object_unref(collection);
  if (locked) {
    Log::Info("Secret Service default collection is locked");
    return nullptr;
  }
  // The constructor is private, out of reach of make_unique, hence the plain new.
  return std::unique_ptr<SecretServiceCredentialStore>(new SecretServiceCredentialStore(app, timeout));
}

SecretServiceCredentialStore::Lookup SecretServiceCredentialStore::Find(const std::string& key) const {
  Lookup r;
  Deadline deadline(timeout_);
  Attributes attributes(app_, key);
  GError* error = nullptr;
  gchar* value = secret_password_lookupv_sync(Schema(), attributes.Get(), deadline.Get(), &error);
  // Test the error, not the value: a null value without an error is the normal answer for a key
  // that has no item. After an error the result stays at its defaults, so Get() gives "" and Has()
  // gives false, as for a missing key.
  if (error) {
    Log::Errorf("Cannot read credential \"{}\" from the Secret Service: {}", key, Take(error));
    return r;
  }
  r.ok = true;
  if (value) {
    r.found = true;
    // Copies the text before the libsecret buffer is freed.
    r.value = value;
    secret_password_free(value);  // wipes the service's copy
  }
  return r;
}

std::string SecretServiceCredentialStore::Get(const std::string& key) { return Find(key).value; }

bool SecretServiceCredentialStore::Has(const std::string& key) { return Find(key).found; }

bool SecretServiceCredentialStore::Set(const std::string& key, const std::string& value) {
  Deadline deadline(timeout_);
  Attributes attributes(app_, key);
  const std::string label = app_ + " " + key;
  GError* error = nullptr;
  // An item with the same attributes is updated rather than duplicated, so setting a key twice
  // leaves one item with the newer value.
  const gboolean ok = secret_password_storev_sync(Schema(), attributes.Get(), SECRET_COLLECTION_DEFAULT,
                                                  label.c_str(), value.c_str(), deadline.Get(), &error);
  if (!ok || error) {
    Log::Errorf("Cannot store credential \"{}\" in the Secret Service: {}", key, Take(error));
    return false;
  }
  return true;
}

bool SecretServiceCredentialStore::Delete(const std::string& key) {
  Deadline deadline(timeout_);
  Attributes attributes(app_, key);
  GError* error = nullptr;
  secret_password_clearv_sync(Schema(), attributes.Get(), deadline.Get(), &error);
  if (error) {  // "nothing to clear" returns false without an error
    Log::Errorf("Cannot delete credential \"{}\" from the Secret Service: {}", key, Take(error));
    return false;
  }
  return true;
}

}  // namespace engine
