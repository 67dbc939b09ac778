#include "engine/nrbf/dictionaries.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <set>

#include "engine/nrbf/reader.h"
#include "engine/nrbf/writer.h"
#include "fixtures.h"

namespace engine::nrbf {
namespace {

using namespace nrbf_test;

RecordFileNames FurnitureNames() { return {kAppLibrary, kListClass, "furnitureData", kItemClass}; }

FieldRecord Item(const std::string& name, float x, float y, float z, float angle) {
  return {{{"name", name}, {"ID", int32_t{0}}, {"X", x}, {"Y", y}, {"Z", z}, {"Angle", angle}}};
}

RecordDictionary Furniture() {
  return {2, {{"Chair", Item("Chair", 1, 0, 2, 90)}, {"Table", Item("Table", -1.5f, 0, 0.25f, 180)}}};
}

TEST(NrbfDictionaries, ReadsPlatformLayoutOfEachFile) {
  const auto prefs = ReadInt32Dictionary(PrefsStream().Data());
  ASSERT_TRUE(prefs) << prefs.error();
  EXPECT_EQ(prefs.value(), (Int32Dictionary{2, {{"IsRate", 1}, {"Other", -5}}}));

  const auto data = ReadFloatArrayDictionary(SaveDataStream().Data());
  ASSERT_TRUE(data) << data.error();
  EXPECT_EQ(data.value(), (FloatArrayDictionary{2, {{"Player", kPlayer}, {"Rig", kRig}}}));

  const auto furniture = ReadRecordDictionaryRoot(FurnitureStream().Data());
  ASSERT_TRUE(furniture) << furniture.error();
  EXPECT_EQ(furniture.value(), Furniture());

  const auto empty = ReadRecordDictionaryRoot(EmptyFurnitureStream().Data());
  ASSERT_TRUE(empty) << empty.error();
  EXPECT_TRUE(empty.value().entries.empty());
}

// Our writer lays the graphs out byte for byte as the platform's serializer does.
TEST(NrbfDictionaries, WritesThePlatformLayout) {
  EXPECT_EQ(WriteInt32Dictionary({2, {{"IsRate", 1}, {"Other", -5}}}).value(), PrefsStream().Data());
  EXPECT_EQ(WriteFloatArrayDictionary({2, {{"Player", kPlayer}, {"Rig", kRig}}}).value(), SaveDataStream().Data());
  EXPECT_EQ(WriteRecordDictionaryRoot(Furniture(), FurnitureNames()).value(), FurnitureStream().Data());
  EXPECT_EQ(WriteRecordDictionaryRoot({}, FurnitureNames()).value(), EmptyFurnitureStream().Data());
}

TEST(NrbfDictionaries, RoundTripsAreEqualAndByteStable) {
  FloatArrayDictionary floats{7, {{"a", {}}, {"Ünïcödé ключ", {1, 2, 3, 4, 5, 6, 7}}, {"", {-0.0f}}}};
  const auto f1 = WriteFloatArrayDictionary(floats).value();
  EXPECT_EQ(ReadFloatArrayDictionary(f1).value(), floats);

  Int32Dictionary ints;
  for (int i = 0; i < 300; ++i) ints.entries.emplace_back("k" + std::to_string(i), i * 7919 - 1000000);
  const auto i1 = WriteInt32Dictionary(ints).value();
  EXPECT_EQ(ReadInt32Dictionary(i1).value(), ints);

  // Keys of 200 to 20,000 bytes: two- and three-byte length prefixes.
  Int32Dictionary longKeys;
  for (int i = 0; i < 40; ++i) longKeys.entries.emplace_back(std::string(size_t(200 + i * 500), char('a' + i % 26)) + std::to_string(i), i);
  const auto l1 = WriteInt32Dictionary(longKeys).value();
  EXPECT_EQ(ReadInt32Dictionary(l1).value(), longKeys);
  const auto general = Read(l1);
  ASSERT_TRUE(general) << general.error();
  EXPECT_EQ(Write(general.value()).value(), l1);

  // A name that differs from the key, a null name, and a second field layout.
  RecordDictionary records{0, {{"A", Item("other", 1, 2, 3, 4)}, {"B", {{{"name", std::monostate{}}, {"ID", int32_t{5}}}}},
                               {"C", Item("C", 0, 0, 0, 0)}}};
  const auto r1 = WriteRecordDictionaryRoot(records, FurnitureNames()).value();
  EXPECT_EQ(ReadRecordDictionaryRoot(r1).value(), records);

  // Re-writing what was read gives the same bytes.
  for (const auto& bytes : {f1, i1, r1}) {
    const auto graph = Read(bytes);
    ASSERT_TRUE(graph) << graph.error();
    EXPECT_EQ(Write(graph.value()).value(), bytes);
  }
}

TEST(NrbfDictionaries, DuplicateKeysAreRefused) {
  const auto w = WriteInt32Dictionary({0, {{"x", 1}, {"x", 2}}});
  ASSERT_FALSE(w);
  EXPECT_NE(w.error().find("duplicate"), std::string::npos);

  // A stream holding the same key twice.
  Bytes b;
  b.Header(1).Append(DictionaryHead(1, kInt32T, 2, 3, 2, 3)).Append(PairArrayHead(3, kInt32T, 2));
  b.U8(4).ClassInfo(-4, PairName(kInt32T), {"key", "value"}).U8(1).U8(0).U8(8).String(5, "k").I32(1);
  b.ClassWithId(-6, -4).Ref(5).I32(2).End();
  EXPECT_FALSE(ReadInt32Dictionary(b.Data()));
}

// The Int32 store as the general reader's graph holds it: what the in-place reading of the
// common layout must agree with.
std::optional<Int32Dictionary> ThroughTheGraph(const std::vector<uint8_t>& bytes) {
  const auto g = Read(bytes);
  if (!g) return std::nullopt;
  const Graph& graph = g.value();
  const auto int32At = [](const Value* v) -> std::optional<int32_t> {
    const auto* p = v ? std::get_if<Primitive>(v) : nullptr;
    if (!p || !std::holds_alternative<int32_t>(*p)) return std::nullopt;
    return std::get<int32_t>(*p);
  };
  const auto* dict = graph.Get<ClassRecord>(ObjectRef{graph.rootId});
  if (!dict || !dict->Member("Comparer") || !int32At(dict->Member("HashSize"))) return std::nullopt;
  const auto version = int32At(dict->Member("Version"));
  if (!version) return std::nullopt;
  Int32Dictionary out{*version, {}};
  const Value* pairsAt = dict->Member("KeyValuePairs");
  if (!pairsAt || std::holds_alternative<Null>(*pairsAt)) return out;  // never filled
  const auto* pairs = graph.Get<ObjectArray>(*pairsAt);
  if (!pairs) return std::nullopt;
  std::set<std::string> keys;
  for (const auto& item : pairs->items) {
    const auto* pair = graph.Get<ClassRecord>(item);
    const Value* key = pair ? pair->Member("key") : nullptr;
    const auto* keyString = key ? graph.Get<StringRecord>(*key) : nullptr;
    const auto value = pair ? int32At(pair->Member("value")) : std::nullopt;
    if (!keyString || !value || !keys.insert(keyString->value).second) return std::nullopt;
    out.entries.emplace_back(keyString->value, *value);
  }
  return out;
}

TEST(NrbfDictionaries, InPlaceReadingOfTheCommonLayoutAgreesWithTheGeneralReader) {
  // The writer's layout is read in place; every single-byte change of it must read as the
  // general reader reads it, or fail as it fails.
  Int32Dictionary d{3, {}};
  for (int i = 0; i < 40; ++i) d.entries.emplace_back("key" + std::to_string(i), i * 1000 - 7);
  const auto written = WriteInt32Dictionary(d).value();
  ASSERT_EQ(ThroughTheGraph(written), d);
  auto bytes = written;
  for (size_t i = 0; i < bytes.size(); ++i) {
    const uint8_t old = bytes[i];
    for (uint8_t v : {uint8_t{0x00}, uint8_t{0x01}, uint8_t{0x7F}, uint8_t{0x80}, uint8_t{0xFF}, uint8_t(old + 1)}) {
      bytes[i] = v;
      const auto fast = ReadInt32Dictionary(bytes);
      const auto reference = ThroughTheGraph(bytes);
      ASSERT_EQ(fast.ok(), reference.has_value()) << "byte " << i << " = " << int(v) << ": " << (fast ? "" : fast.error());
      if (reference) ASSERT_EQ(fast.value(), *reference) << "byte " << i << " = " << int(v);
    }
    bytes[i] = old;
  }

  // The same key twice in the common layout is refused as elsewhere.
  Int32Dictionary twice{0, {{"same", 1}, {"samf", 2}}};
  auto dup = WriteInt32Dictionary(twice).value();
  const auto at = std::search(dup.begin(), dup.end(), std::begin("samf"), std::end("samf") - 1);
  ASSERT_NE(at, dup.end());
  at[3] = 'e';
  const auto r = ReadInt32Dictionary(dup);
  ASSERT_FALSE(r);
  EXPECT_NE(r.error().find("duplicate dictionary key \"same\""), std::string::npos) << r.error();
}

TEST(NrbfDictionaries, DuplicatesAreFoundAmongManyKeysOfEveryLength) {
  // Keys of every length up to 40 that differ in one byte anywhere, so a key hash that skips a
  // byte would take distinct keys for one; and a copy of any one of them, anywhere, is refused
  // by the writer and, patched into a written stream, by the reader.
  Int32Dictionary d;
  for (size_t len = 1; len <= 40; ++len) {
    for (size_t at = 0; at < len; ++at) {
      std::string k(len, 'a');
      k[at] = 'b';
      d.entries.emplace_back(k, static_cast<int32_t>(d.entries.size()));
    }
  }
  d.entries.emplace_back("", -1);
  const auto written = WriteInt32Dictionary(d);
  ASSERT_TRUE(written) << written.error();
  const auto read = ReadInt32Dictionary(written.value());
  ASSERT_TRUE(read) << read.error();
  EXPECT_EQ(read.value(), d);

  for (const size_t copyOf : {size_t{0}, size_t{7}, size_t{300}, d.entries.size() - 2, d.entries.size() - 1}) {
    for (const size_t into : {size_t{1}, size_t{500}, d.entries.size() - 1}) {
      if (into == copyOf) continue;
      auto twice = d;
      twice.entries[into].first = d.entries[copyOf].first;
      const auto w = WriteInt32Dictionary(twice);
      ASSERT_FALSE(w) << copyOf << " into " << into;
      EXPECT_NE(w.error().find("duplicate key"), std::string::npos) << w.error();
    }
  }
  // Same lengths: a key of 33 bytes copied over another of 33, written as its key string's bytes.
  auto bytes = written.value();
  const std::string& from = d.entries[528].first;
  const std::string& to = d.entries[540].first;
  ASSERT_EQ(from.size(), 33u);
  ASSERT_EQ(to.size(), 33u);
  const auto at = std::search(bytes.begin(), bytes.end(), to.begin(), to.end());
  ASSERT_NE(at, bytes.end());
  std::copy(from.begin(), from.end(), at);
  const auto r = ReadInt32Dictionary(bytes);
  ASSERT_FALSE(r);
  EXPECT_NE(r.error().find("duplicate dictionary key \"" + from + "\""), std::string::npos) << r.error();
}

TEST(NrbfDictionaries, WrongShapesAreErrorsNotCrashes) {
  // A float-array file read as an Int32 store, and the other way round.
  EXPECT_FALSE(ReadInt32Dictionary(SaveDataStream().Data()));
  EXPECT_FALSE(ReadFloatArrayDictionary(PrefsStream().Data()));
  EXPECT_FALSE(ReadRecordDictionaryRoot(PrefsStream().Data()));
  EXPECT_FALSE(ReadInt32Dictionary(FurnitureStream().Data()));
}

TEST(NrbfDictionaries, ToleratesOtherWritersComparerAndEmptyPairArray) {
  // A null comparer, a non-prime HashSize and a pair array of zero elements.
  Bytes b;
  b.Header(1).U8(4).ClassInfo(1, "Dict", {"Version", "Comparer", "HashSize", "KeyValuePairs"});
  b.U8(0).U8(2).U8(0).U8(5).U8(8).U8(8).I32(9).U8(10).I32(10).Ref(2);
  b.U8(7).I32(2).U8(0).I32(1).I32(0).U8(3).Str("Pair").End();
  const auto r = ReadInt32Dictionary(b.Data());
  ASSERT_TRUE(r) << r.error();
  EXPECT_EQ(r.value().version, 9);
  EXPECT_TRUE(r.value().entries.empty());
}

TEST(NrbfDictionaries, HashSizeFollowsThePlatformGrowth) {
  const std::pair<size_t, int32_t> cases[] = {{0, 0},  {1, 3},   {3, 3},   {4, 7},      {7, 7},
                                              {8, 17}, {18, 37}, {38, 89}, {90, 197}, {10000, 17519}};
  for (const auto& [count, size] : cases) EXPECT_EQ(HashSizeFor(count), size) << count;
}

}  // namespace
}  // namespace engine::nrbf
