#include "engine/nrbf/dictionaries.h"

#include <algorithm>
#include <bit>
#include <chrono>
#include <cstring>
#include <limits>
#include <memory>
#include <optional>
#include <set>
#include <string_view>

#include "engine/nrbf/flat_graph.h"
#include "engine/nrbf/length_prefixed.h"
#include "engine/nrbf/valid_utf8.h"

namespace engine::nrbf {
namespace {

struct ShapeError {
  std::string message;
};
[[noreturn]] void Fail(std::string what) { throw ShapeError{std::move(what)}; }

// Standard framework type names; readers never compare them.
const std::string kCorLib = "mscorlib, Version=4.0.0.0, Culture=neutral, PublicKeyToken=b77a5c561934e089";
const std::string kStringType = "System.String, " + kCorLib;
const std::string kFloatArrayType = "System.Single[], " + kCorLib;
const std::string kInt32Type = "System.Int32, " + kCorLib;

std::string DictionaryName(const std::string& valueType) {
  return "System.Collections.Generic.Dictionary`2[[" + kStringType + "],[" + valueType + "]]";
}
std::string PairName(const std::string& valueType) {
  return "System.Collections.Generic.KeyValuePair`2[[" + kStringType + "],[" + valueType + "]]";
}
const std::string& ComparerName() {
  static const std::string name = "System.Collections.Generic.GenericEqualityComparer`1[[" + kStringType + "]]";
  return name;
}

// Keys seen so far, to refuse a duplicate in one pass. Open addressing with a hash seeded per
// process, so keys cannot be chosen to collide; should probing still grow long, the keys move
// to an ordered set, which no choice of keys makes slow. The set keeps no keys of its own:
// `keyAt(i)` gives the i-th key inserted, and a slot holds that index with the hash's top bits
// above it, so probing past other keys reads none of them. The table stays small enough to
// live in the cache beside the stream.
template <class KeyAt>
class KeySet {
 public:
  KeySet(size_t expected, KeyAt keyAt)
      : keyAt_(std::move(keyAt)),
        indexBits_(std::min<int>(31, std::bit_width(expected))),
        slots_(std::bit_ceil(std::max<size_t>(16, expected * 2))) {}
  // False when `k` was inserted before; `k` is then the count-th key.
  bool Insert(std::string_view k) { return Insert(k, Hash(k)); }

  // Inserts keyAt(0) to keyAt(n - 1), which must all exist, in order: the index of the first
  // key inserted before, or n. The table's slots are fetched a few keys ahead, so the cache
  // misses of a large table overlap.
  size_t InsertAll(size_t n) {
    constexpr size_t kAhead = 8;
    uint64_t ahead[kAhead];
    for (size_t i = 0; i < n && i < kAhead; ++i) ahead[i] = Fetch(keyAt_(i));
    for (size_t i = 0; i < n; ++i) {
      const uint64_t h = ahead[i % kAhead];
      if (i + kAhead < n) ahead[i % kAhead] = Fetch(keyAt_(i + kAhead));
      if (!Insert(keyAt_(i), h)) return i;
    }
    return n;
  }

 private:
  uint64_t Fetch(std::string_view k) const {
    const uint64_t h = Hash(k);
    __builtin_prefetch(&slots_[h & (slots_.size() - 1)]);
    return h;
  }
  bool Insert(std::string_view k, uint64_t h) {
    if (ordered_) return ordered_->emplace(k).second;
    const uint32_t number = static_cast<uint32_t>(count_ + 1);
    if ((count_ + 1) * 2 > slots_.size() || number >> indexBits_) return Spill(k);
    const uint32_t indexMask = (1u << indexBits_) - 1;
    const uint32_t tag = static_cast<uint32_t>(h >> 32) & ~indexMask;
    const size_t mask = slots_.size() - 1;
    size_t i = h & mask;
    for (int probe = 0; slots_[i] != 0; ++probe) {
      if ((slots_[i] & ~indexMask) == tag && keyAt_((slots_[i] & indexMask) - 1) == k) return false;
      if (probe > 32) return Spill(k);
      i = (i + 1) & mask;
    }
    slots_[i] = tag | number;
    ++count_;
    return true;
  }

  static uint64_t Mix(uint64_t a, uint64_t b) {
    const unsigned __int128 r = static_cast<unsigned __int128>(a) * b;
    return static_cast<uint64_t>(r) ^ static_cast<uint64_t>(r >> 64);
  }
  static uint64_t Load(const uint8_t* p, size_t n) {
    uint64_t v = 0;
    std::memcpy(&v, p, n);
    return v;
  }
  // Eight bytes a step; a short key is one or two overlapping loads.
  static uint64_t Hash(std::string_view k) {
    static const uint64_t seed = [] {
      static int anchor;
      return Mix(static_cast<uint64_t>(std::chrono::steady_clock::now().time_since_epoch().count()) ^
                     reinterpret_cast<uintptr_t>(&anchor),
                 0x9E3779B97F4A7C15ull);
    }();
    const auto* p = reinterpret_cast<const uint8_t*>(k.data());
    size_t n = k.size();
    uint64_t h = seed ^ (n * 0x9E3779B97F4A7C15ull);
    if (n > 16) {
      for (; n > 16; p += 16, n -= 16) h = Mix(h ^ Load(p, 8), Load(p + 8, 8) ^ seed ^ 0xA0761D6478BD642Full);
      p += n - 16;  // the last sixteen bytes, overlapping what went before
      n = 16;
    }
    uint64_t a = 0, b = 0;
    if (n >= 8) {
      a = Load(p, 8);
      b = Load(p + n - 8, 8);
    } else if (n >= 4) {
      a = Load(p, 4);
      b = Load(p + n - 4, 4);
    } else if (n > 0) {
      a = (uint64_t{p[0]} << 16) | (uint64_t{p[n / 2]} << 8) | p[n - 1];
    }
    return Mix(h ^ a ^ 0xE7037ED1A0B428DBull, b ^ seed ^ 0x8EBC6AF09C88C6E3ull);
  }
  bool Spill(std::string_view k) {
    ordered_ = std::make_unique<std::set<std::string, std::less<>>>();
    for (size_t i = 0; i < count_; ++i) ordered_->emplace(keyAt_(i));
    return ordered_->emplace(k).second;
  }
  KeyAt keyAt_;
  int indexBits_;
  size_t count_ = 0;
  std::vector<uint32_t> slots_;  // 0 for empty
  std::unique_ptr<std::set<std::string, std::less<>>> ordered_;
};

void CheckKeys(const auto& entries) {
  if (entries.size() > static_cast<size_t>(std::numeric_limits<int32_t>::max())) Fail("too many entries");
  KeySet keys(entries.size(), [&](size_t i) -> std::string_view { return entries[i].first; });
  if (const size_t dup = keys.InsertAll(entries.size()); dup < entries.size())
    Fail("duplicate key \"" + entries[dup].first + "\"");
}

// The stream, written straight from the typed values in the platform's serializer's order, with
// no graph in between.
class Out {
 public:
  // The buffer is sized up front and filled through a cursor: a vector's growth checks on every
  // small write cost more than the writing.
  explicit Out(size_t reserve) : b_(std::max<size_t>(reserve, 64)) {}
  void U8(uint8_t v) {
    Room(1);
    b_[n_++] = v;
  }
  void I32(int32_t v) { Raw(v); }
  void F32(float v) { Raw(v); }
  void Str(std::string_view s) {
    if (s.size() > 0x7FFFFFFF) Fail("string too long");
    Room(5 + s.size());
    auto n = static_cast<uint32_t>(s.size());
    do {
      uint8_t c = n & 0x7F;
      n >>= 7;
      if (n) c |= 0x80;
      b_[n_++] = c;
    } while (n);
    if (!s.empty()) std::memcpy(b_.data() + n_, s.data(), s.size());
    n_ += s.size();
  }
  void Record(RecordType t) { U8(static_cast<uint8_t>(t)); }
  void Header(int32_t rootId) {
    Record(RecordType::SerializedStreamHeader);
    I32(rootId);
    I32(-1);
    I32(1);
    I32(0);
  }
  void Library(int32_t id, std::string_view name) {
    Record(RecordType::BinaryLibrary);
    I32(id);
    Str(name);
  }
  void String(int32_t id, std::string_view s) {
    Record(RecordType::BinaryObjectString);
    I32(id);
    Str(s);
  }
  void Ref(int32_t id) {
    Record(RecordType::MemberReference);
    I32(id);
  }
  void ClassWithId(int32_t id, int32_t metadataId) {
    Record(RecordType::ClassWithId);
    I32(id);
    I32(metadataId);
  }
  void ClassHead(RecordType t, int32_t id, std::string_view name, std::initializer_list<std::string_view> members) {
    Record(t);
    I32(id);
    Str(name);
    I32(static_cast<int32_t>(members.size()));
    for (auto m : members) Str(m);
  }
  void FloatArray(int32_t id, const std::vector<float>& v) {
    Record(RecordType::ArraySinglePrimitive);
    I32(id);
    I32(static_cast<int32_t>(v.size()));
    U8(static_cast<uint8_t>(PrimitiveType::Single));
    Room(v.size() * sizeof(float));
    if (!v.empty()) std::memcpy(b_.data() + n_, v.data(), v.size() * sizeof(float));
    n_ += v.size() * sizeof(float);
  }
  std::vector<uint8_t> Take() {
    Record(RecordType::MessageEnd);
    b_.resize(n_);
    return std::move(b_);
  }

 private:
  template <class T>
  void Raw(T v) {
    static_assert(std::endian::native == std::endian::little, "little-endian hosts only");
    Room(sizeof(T));
    std::memcpy(b_.data() + n_, &v, sizeof(T));
    n_ += sizeof(T);
  }
  void Room(size_t bytes) {
    if (b_.size() - n_ < bytes) b_.resize(std::max(b_.size() * 2, n_ + bytes));
  }
  std::vector<uint8_t> b_;
  size_t n_ = 0;  // bytes written
};

constexpr uint8_t Kind(BinaryType t) { return static_cast<uint8_t>(t); }
constexpr uint8_t Type(PrimitiveType t) { return static_cast<uint8_t>(t); }

// Ids in the order the platform's serializer hands them out: one counter, value types negative.
struct Ids {
  int32_t next = 1;
  int32_t Object() { return next++; }
  int32_t ValueType() { return -(next++); }
};

// The type of a pair's "value" member: its kind and a writer of its additional type info.
struct PairValue {
  BinaryType kind;
  void (*typeInfo)(Out&, const void* context);
  const void* context;
};

// The dictionary record, its comparer, then the pair array; `entry(i, keyId)` writes the i-th
// value. Ids follow the platform's order: dictionary, comparer, array, then per entry the
// pair, its key and whatever `entry` takes.
template <class V, class Entry>
void WriteDictionary(Out& o, Ids& ids, const StringDictionary<V>& d, const std::string& valueType, const PairValue& pv,
                     Entry&& entry) {
  CheckKeys(d.entries);
  const bool empty = d.entries.empty();
  const std::string pairName = PairName(valueType);
  const int32_t dictId = ids.Object();
  const int32_t comparerId = ids.Object();
  const int32_t arrayId = empty ? 0 : ids.Object();
  o.ClassHead(RecordType::SystemClassWithMembersAndTypes, dictId, DictionaryName(valueType),
              empty ? std::initializer_list<std::string_view>{"Version", "Comparer", "HashSize"}
                    : std::initializer_list<std::string_view>{"Version", "Comparer", "HashSize", "KeyValuePairs"});
  o.U8(Kind(BinaryType::Primitive));
  o.U8(Kind(BinaryType::SystemClass));
  o.U8(Kind(BinaryType::Primitive));
  if (!empty) o.U8(Kind(BinaryType::SystemClass));
  o.U8(Type(PrimitiveType::Int32));
  o.Str(ComparerName());
  o.U8(Type(PrimitiveType::Int32));
  if (!empty) o.Str(pairName + "[]");
  o.I32(d.version);
  o.Ref(comparerId);
  o.I32(HashSizeFor(d.entries.size()));
  if (!empty) o.Ref(arrayId);
  o.ClassHead(RecordType::SystemClassWithMembersAndTypes, comparerId, ComparerName(), {});
  if (empty) return;

  o.Record(RecordType::BinaryArray);
  o.I32(arrayId);
  o.U8(static_cast<uint8_t>(BinaryArrayType::Single));
  o.I32(1);
  o.I32(static_cast<int32_t>(d.entries.size()));
  o.U8(Kind(BinaryType::SystemClass));
  o.Str(pairName);
  int32_t pairMetadata = 0;
  for (size_t i = 0; i < d.entries.size(); ++i) {
    const int32_t pairId = ids.ValueType();
    if (i == 0) {
      pairMetadata = pairId;
      o.ClassHead(RecordType::SystemClassWithMembersAndTypes, pairId, pairName, {"key", "value"});
      o.U8(Kind(BinaryType::String));
      o.U8(Kind(pv.kind));
      pv.typeInfo(o, pv.context);
    } else {
      o.ClassWithId(pairId, pairMetadata);
    }
    const int32_t keyId = ids.Object();
    o.String(keyId, d.entries[i].first);
    entry(i, keyId);
  }
}

// --- Reading -------------------------------------------------------------------------------

template <class V, class F>
StringDictionary<V> ParseDictionary(const FlatGraph& g, const Value& at, F&& value) {
  const FlatObject* dict = g.Get(at, FlatObject::kClass);
  if (!dict) Fail("no dictionary where one is expected");
  const Value* version = g.Member(*dict, "Version");
  const Value* hashSize = g.Member(*dict, "HashSize");
  if (!version || !hashSize || !g.Member(*dict, "Comparer")) Fail("not a dictionary (members missing)");
  const auto* v = std::get_if<Primitive>(version);
  if (!v || !std::holds_alternative<int32_t>(*v)) Fail("dictionary Version is not an Int32");
  const auto* h = std::get_if<Primitive>(hashSize);
  if (!h || !std::holds_alternative<int32_t>(*h)) Fail("dictionary HashSize is not an Int32");
  StringDictionary<V> out;
  out.version = std::get<int32_t>(*v);
  const Value* pairsValue = g.Member(*dict, "KeyValuePairs");
  if (!pairsValue || std::holds_alternative<Null>(*pairsValue)) return out;
  const FlatObject* pairs = g.Get(*pairsValue, FlatObject::kObjectArray);
  if (!pairs) Fail("dictionary KeyValuePairs is not an array");
  const auto items = g.Items(*pairs);
  out.entries.reserve(items.size());
  KeySet keys(items.size(), [&](size_t i) -> std::string_view { return out.entries[i].first; });
  // Pairs mostly share one metadata record: find the members' places once for it.
  uint32_t placesOf = UINT32_MAX;
  int keyAt = -1, valueAt = -1;
  for (const Value& item : items) {
    const FlatObject* pair = g.Get(item, FlatObject::kClass);
    if (!pair) Fail("dictionary entry is not a key/value pair");
    if (pair->info != placesOf) {
      placesOf = pair->info;
      const Value* k = g.Member(*pair, "key");
      const Value* x = g.Member(*pair, "value");
      keyAt = k ? static_cast<int>(k - &g.values[pair->first]) : -1;
      valueAt = x ? static_cast<int>(x - &g.values[pair->first]) : -1;
    }
    const Value* key = keyAt >= 0 ? &g.values[pair->first + static_cast<uint32_t>(keyAt)] : nullptr;
    const Value* val = valueAt >= 0 ? &g.values[pair->first + static_cast<uint32_t>(valueAt)] : nullptr;
    const FlatObject* keyString = key ? g.Get(*key, FlatObject::kString) : nullptr;
    if (!keyString) Fail("dictionary key is not a string");
    if (!val) Fail("dictionary entry without a value");
    const std::string_view k = g.Text(*keyString);
    if (!keys.Insert(k)) Fail("duplicate dictionary key \"" + std::string(k) + "\"");
    out.entries.emplace_back(std::string(k), value(*val));
  }
  return out;
}

template <class F>
auto Guard(F&& f) -> decltype(f()) {
  try {
    return f();
  } catch (const ShapeError& e) {
    return Failure{e.message};
  } catch (const std::bad_alloc&) {
    return Failure{"out of memory"};
  }
}

// Reads the stream's records, then the shape from them.
template <class T, class F>
Expected<T> ReadShape(std::span<const uint8_t> bytes, const ReadLimits& limits, F&& shape) {
  auto graph = ReadFlat(bytes, limits);
  if (!graph) return Failure{graph.error()};
  const FlatGraph& g = graph.value();
  return Guard([&]() -> Expected<T> { return shape(g); });
}

// --- The common Int32 store, read in place -------------------------------------------------

// Reads bytes forward; every read fails softly at the end of the stream.
class Cursor {
 public:
  Cursor(std::span<const uint8_t> b, const ReadLimits& limits) : b_(b), limits_(limits) {}
  bool U8(uint8_t want) {
    if (pos_ >= b_.size() || b_[pos_] != want) return false;
    ++pos_;
    return true;
  }
  bool I32(int32_t& v) {
    if (b_.size() - pos_ < 4) return false;
    std::memcpy(&v, b_.data() + pos_, 4);
    pos_ += 4;
    return true;
  }
  bool I32Is(int32_t want) {
    int32_t v;
    return I32(v) && v == want;
  }
  bool Str(std::string_view& s) {
    uint32_t len = 0;
    for (int i = 0;; ++i) {
      if (pos_ >= b_.size()) return false;
      const uint8_t c = b_[pos_++];
      if (i == 4 && c > 0x07) return false;
      len |= static_cast<uint32_t>(c & 0x7F) << (7 * i);
      if (!(c & 0x80)) break;
      if (i == 4) return false;
    }
    if (len > limits_.maxStringBytes || b_.size() - pos_ < len || !ValidUtf8(b_.data() + pos_, len)) return false;
    s = {reinterpret_cast<const char*>(b_.data()) + pos_, len};
    pos_ += len;
    return true;
  }
  // `n` bytes equal to `want`'s.
  bool Bytes(const uint8_t* want, size_t n) {
    if (b_.size() - pos_ < n || std::memcmp(b_.data() + pos_, want, n) != 0) return false;
    pos_ += n;
    return true;
  }
  bool StrIs(std::string_view want) {
    std::string_view s;
    return Str(s) && s == want;
  }
  size_t Left() const { return b_.size() - pos_; }

 private:
  std::span<const uint8_t> b_;
  const ReadLimits& limits_;
  size_t pos_ = 0;
};

// The store laid out exactly as the platform's serializer and our writer lay it out (ids in
// their order, one pair metadata record, then ClassWithId), read straight into the entries.
// Anything else, errors included, gives nullopt and goes to the general reader, which accepts
// every other layout and words the errors.
std::optional<Int32Dictionary> ReadLaidOutInt32Dictionary(std::span<const uint8_t> bytes, const ReadLimits& limits) {
  if (bytes.size() > limits.maxBytes || limits.maxDepth < 2 || limits.maxMembers < 4) return std::nullopt;
  Cursor c(bytes, limits);
  std::string_view ignored;
  Int32Dictionary out;
  int32_t hashSize = 0;
  int32_t count = 0;
  const auto kind = [](BinaryType t) { return static_cast<uint8_t>(t); };
  const auto prim = [](PrimitiveType t) { return static_cast<uint8_t>(t); };
  const auto record = [](RecordType t) { return static_cast<uint8_t>(t); };
  const bool head =
      c.U8(record(RecordType::SerializedStreamHeader)) && c.I32Is(1) && c.I32Is(-1) && c.I32Is(1) && c.I32Is(0) &&
      c.U8(record(RecordType::SystemClassWithMembersAndTypes)) && c.I32Is(1) && c.Str(ignored) && c.I32Is(4) &&
      c.StrIs("Version") && c.StrIs("Comparer") && c.StrIs("HashSize") && c.StrIs("KeyValuePairs") &&
      c.U8(kind(BinaryType::Primitive)) && c.U8(kind(BinaryType::SystemClass)) && c.U8(kind(BinaryType::Primitive)) &&
      c.U8(kind(BinaryType::SystemClass)) && c.U8(prim(PrimitiveType::Int32)) && c.Str(ignored) &&
      c.U8(prim(PrimitiveType::Int32)) && c.Str(ignored) && c.I32(out.version) &&
      c.U8(record(RecordType::MemberReference)) && c.I32Is(2) && c.I32(hashSize) &&
      c.U8(record(RecordType::MemberReference)) && c.I32Is(3) &&
      c.U8(record(RecordType::SystemClassWithMembersAndTypes)) && c.I32Is(2) && c.Str(ignored) && c.I32Is(0) &&
      c.U8(record(RecordType::BinaryArray)) && c.I32Is(3) && c.U8(static_cast<uint8_t>(BinaryArrayType::Single)) &&
      c.I32Is(1) && c.I32(count) && count > 0 && c.U8(kind(BinaryType::SystemClass)) && c.Str(ignored);
  // A pair takes at least 15 bytes; the general reader counts 5 values per entry and 8 more.
  if (!head || static_cast<size_t>(count) > c.Left() / 15 || static_cast<size_t>(count) * 5 + 8 > limits.maxValues)
    return std::nullopt;
  out.entries.reserve(static_cast<size_t>(count));
  KeySet keys(static_cast<size_t>(count), [&](size_t i) -> std::string_view { return out.entries[i].first; });
  // After the first pair, each one starts with the same 14 bytes but for its two ids: the pair
  // names the first pair's metadata, then its key string's record head.
  uint8_t laterPair[14] = {record(RecordType::ClassWithId), 0, 0, 0, 0, 0, 0, 0, 0, record(RecordType::BinaryObjectString)};
  const int32_t firstPair = -4;
  std::memcpy(laterPair + 5, &firstPair, 4);
  for (int32_t i = 0; i < count; ++i) {
    const int32_t pairId = -(4 + 2 * i);
    const int32_t keyId = 5 + 2 * i;
    bool pair;
    if (i == 0) {
      pair = c.U8(record(RecordType::SystemClassWithMembersAndTypes)) && c.I32Is(pairId) && c.Str(ignored) &&
             c.I32Is(2) && c.StrIs("key") && c.StrIs("value") && c.U8(kind(BinaryType::String)) &&
             c.U8(kind(BinaryType::Primitive)) && c.U8(prim(PrimitiveType::Int32)) &&
             c.U8(record(RecordType::BinaryObjectString)) && c.I32Is(keyId);
    } else {
      std::memcpy(laterPair + 1, &pairId, 4);
      std::memcpy(laterPair + 10, &keyId, 4);
      pair = c.Bytes(laterPair, sizeof laterPair);
    }
    std::string_view key;
    int32_t value = 0;
    if (!pair || !c.Str(key) || !c.I32(value)) return std::nullopt;
    out.entries.emplace_back(key, value);
  }
  // The keys once all are read (the entries were reserved, so they stay where they are).
  if (keys.InsertAll(out.entries.size()) < out.entries.size()) return std::nullopt;
  if (!c.U8(record(RecordType::MessageEnd))) return std::nullopt;
  return out;
}

}  // namespace

int32_t HashSizeFor(size_t count) {
  static constexpr int32_t kPrimes[] = {
      3,       7,       11,      17,      23,      29,      37,      47,      59,      71,      89,      107,
      131,     163,     197,     239,     293,     353,     431,     521,     631,     761,     919,     1103,
      1327,    1597,    1931,    2333,    2801,    3371,    4049,    4861,    5839,    7013,    8419,    10103,
      12143,   14591,   17519,   21023,   25229,   30293,   36353,   43627,   52361,   62851,   75431,   90523,
      108631,  130363,  156437,  187751,  225307,  270371,  324449,  389357,  467237,  560689,  672827,  807403,
      968897,  1162687, 1395263, 1674319, 2009191, 2411033, 2893249, 3471899, 4166287, 4999559, 5999471, 7199369};
  if (count == 0) return 0;
  const auto primeAtLeast = [](size_t min) -> int64_t {
    for (int32_t p : kPrimes) {
      if (static_cast<size_t>(p) >= min) return p;
    }
    return -1;
  };
  int64_t size = 3;
  while (static_cast<size_t>(size) < count) {
    const int64_t grown = primeAtLeast(static_cast<size_t>(size) * 2);
    if (grown < 0) return static_cast<int32_t>(std::min<size_t>(count, std::numeric_limits<int32_t>::max()));
    size = grown;
  }
  return static_cast<int32_t>(size);
}

Expected<std::vector<uint8_t>> WriteFloatArrayDictionary(const FloatArrayDictionary& d) {
  return Guard([&]() -> Expected<std::vector<uint8_t>> {
    size_t floats = 0;
    for (const auto& e : d.entries) floats += e.second.size();
    Out o(1024 + d.entries.size() * 40 + floats * 4);
    Ids ids;
    o.Header(1);
    std::vector<int32_t> arrayIds;
    arrayIds.reserve(d.entries.size());
    const PairValue pv{BinaryType::PrimitiveArray,
                       [](Out& out, const void*) { out.U8(Type(PrimitiveType::Single)); }, nullptr};
    WriteDictionary(o, ids, d, kFloatArrayType, pv, [&](size_t, int32_t) {
      arrayIds.push_back(ids.Object());
      o.Ref(arrayIds.back());
    });
    // The arrays were referenced from the pairs; they follow in that order.
    for (size_t i = 0; i < d.entries.size(); ++i) o.FloatArray(arrayIds[i], d.entries[i].second);
    return o.Take();
  });
}

Expected<FloatArrayDictionary> ReadFloatArrayDictionary(std::span<const uint8_t> bytes, const ReadLimits& limits) {
  return ReadShape<FloatArrayDictionary>(bytes, limits, [](const FlatGraph& g) {
    return ParseDictionary<std::vector<float>>(g, ObjectRef{g.rootId}, [&](const Value& v) {
      const FlatObject* a = g.Get(v, FlatObject::kPrimitiveArray);
      if (!a || a->type != PrimitiveType::Single) Fail("dictionary value is not an array of Single");
      std::vector<float> out(a->count);
      if (a->count) std::memcpy(out.data(), g.bytes.data() + a->first, a->count * sizeof(float));
      return out;
    });
  });
}

Expected<std::vector<uint8_t>> WriteInt32Dictionary(const Int32Dictionary& d) {
  return Guard([&]() -> Expected<std::vector<uint8_t>> {
    size_t keyBytes = 0;
    for (const auto& e : d.entries) keyBytes += e.first.size();
    Out o(1024 + d.entries.size() * 20 + keyBytes);
    Ids ids;
    o.Header(1);
    const PairValue pv{BinaryType::Primitive, [](Out& out, const void*) { out.U8(Type(PrimitiveType::Int32)); },
                       nullptr};
    WriteDictionary(o, ids, d, kInt32Type, pv, [&](size_t i, int32_t) { o.I32(d.entries[i].second); });
    return o.Take();
  });
}

Expected<Int32Dictionary> ReadInt32Dictionary(std::span<const uint8_t> bytes, const ReadLimits& limits) {
  try {
    if (auto laidOut = ReadLaidOutInt32Dictionary(bytes, limits)) return std::move(*laidOut);
  } catch (const std::bad_alloc&) {
    return Failure{"out of memory"};
  }
  return ReadShape<Int32Dictionary>(bytes, limits, [](const FlatGraph& g) {
    return ParseDictionary<int32_t>(g, ObjectRef{g.rootId}, [](const Value& v) {
      const auto* p = std::get_if<Primitive>(&v);
      if (!p || !std::holds_alternative<int32_t>(*p)) Fail("dictionary value is not an Int32");
      return std::get<int32_t>(*p);
    });
  });
}

namespace {
// A field layout of the record class: its members' names and kinds, in order. Records of one
// layout share their metadata (the first writes it, the others name it with ClassWithId).
bool SameLayout(const FieldRecord& a, const FieldRecord& b) {
  if (a.fields.size() != b.fields.size()) return false;
  for (size_t i = 0; i < a.fields.size(); ++i) {
    const auto& fa = a.fields[i];
    const auto& fb = b.fields[i];
    // A null string and a string are both String members.
    const auto kind = [](const Field::Value& v) { return v.index() <= 1 ? size_t{1} : v.index(); };
    if (fa.name != fb.name || kind(fa.value) != kind(fb.value)) return false;
  }
  return true;
}
}  // namespace

Expected<std::vector<uint8_t>> WriteRecordDictionaryRoot(const RecordDictionary& d, const RecordFileNames& names) {
  return Guard([&]() -> Expected<std::vector<uint8_t>> {
    Out o(1024 + d.entries.size() * 64);
    Ids ids;
    const int32_t rootId = ids.Object();
    const int32_t library = ids.Object();
    const std::string recordType = names.recordClass + ", " + names.library;
    o.Header(rootId);
    o.Library(library, names.library);
    o.ClassHead(RecordType::ClassWithMembersAndTypes, rootId, names.rootClass, {names.member});
    o.U8(Kind(BinaryType::SystemClass));
    o.Str(DictionaryName(recordType));
    o.I32(library);
    o.Ref(ids.next);  // the dictionary takes the next id

    struct Layout {
      const FieldRecord* first;
      int32_t id;
    };
    std::vector<Layout> layouts;
    struct TypeContext {
      const std::string* recordClass;
      int32_t library;
    } typeContext{&names.recordClass, library};
    const PairValue pv{BinaryType::Class,
                       [](Out& out, const void* c) {
                         const auto* t = static_cast<const TypeContext*>(c);
                         out.Str(*t->recordClass);
                         out.I32(t->library);
                       },
                       &typeContext};
    WriteDictionary(o, ids, d, recordType, pv, [&](size_t i, int32_t keyId) {
      const std::string& key = d.entries[i].first;  // not a structured binding: clang 14 cannot capture one
      const FieldRecord& r = d.entries[i].second;
      const int32_t id = ids.ValueType();
      const auto seen = std::find_if(layouts.begin(), layouts.end(), [&](const Layout& l) { return SameLayout(*l.first, r); });
      if (seen != layouts.end()) {
        o.ClassWithId(id, seen->id);
      } else {
        layouts.push_back({&r, id});
        o.Record(RecordType::ClassWithMembersAndTypes);
        o.I32(id);
        o.Str(names.recordClass);
        o.I32(static_cast<int32_t>(r.fields.size()));
        for (const auto& f : r.fields) o.Str(f.name);
        for (const auto& f : r.fields) {
          const bool primitive = std::holds_alternative<int32_t>(f.value) || std::holds_alternative<float>(f.value);
          o.U8(Kind(primitive ? BinaryType::Primitive : BinaryType::String));
        }
        for (const auto& f : r.fields) {
          if (std::holds_alternative<int32_t>(f.value)) o.U8(Type(PrimitiveType::Int32));
          if (std::holds_alternative<float>(f.value)) o.U8(Type(PrimitiveType::Single));
        }
        o.I32(library);
      }
      for (const auto& f : r.fields) {
        if (const auto* n = std::get_if<int32_t>(&f.value)) {
          o.I32(*n);
        } else if (const auto* x = std::get_if<float>(&f.value)) {
          o.F32(*x);
        } else if (const auto* s = std::get_if<std::string>(&f.value)) {
          if (*s == key) {
            o.Ref(keyId);  // a name equal to the key is the key's own string
          } else {
            o.String(ids.Object(), *s);
          }
        } else {
          o.Record(RecordType::ObjectNull);
        }
      }
    });
    return o.Take();
  });
}

Expected<RecordDictionary> ReadRecordDictionaryRoot(std::span<const uint8_t> bytes, const ReadLimits& limits) {
  return ReadShape<RecordDictionary>(bytes, limits, [](const FlatGraph& g) {
    const FlatObject* root = g.Find(g.rootId);
    if (!root || root->kind != FlatObject::kClass || root->count != 1) Fail("root is not a class record with one member");
    return ParseDictionary<FieldRecord>(g, g.Items(*root)[0], [&](const Value& v) {
      const FlatObject* rec = g.Get(v, FlatObject::kClass);
      if (!rec) Fail("dictionary value is not a class record");
      const auto& memberNames = g.infos[rec->info]->memberNames;
      const auto values = g.Items(*rec);
      FieldRecord out;
      out.fields.reserve(values.size());
      for (size_t i = 0; i < values.size(); ++i) {
        Field f{memberNames[i], {}};
        const Value& fv = values[i];
        if (const auto* p = std::get_if<Primitive>(&fv)) {
          if (const auto* n = std::get_if<int32_t>(p)) {
            f.value = *n;
          } else if (const auto* x = std::get_if<float>(p)) {
            f.value = *x;
          } else {
            Fail("record field \"" + f.name + "\" is neither Int32 nor Single");
          }
        } else if (std::holds_alternative<ObjectRef>(fv)) {
          const FlatObject* s = g.Get(fv, FlatObject::kString);
          if (!s) Fail("record field \"" + f.name + "\" is not a string");
          f.value = std::string(g.Text(*s));
        }
        out.fields.push_back(std::move(f));
      }
      return out;
    });
  });
}

}  // namespace engine::nrbf
