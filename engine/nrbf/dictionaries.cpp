#include "engine/nrbf/dictionaries.h"

#include <algorithm>
#include <functional>
#include <limits>
#include <memory>
#include <unordered_set>

#include "engine/nrbf/writer.h"

namespace engine::nrbf {
namespace {

struct ShapeError {
  std::string message;
};
[[noreturn]] void Fail(std::string what) { throw ShapeError{std::move(what)}; }

// Standard framework type names; readers never compare them.
const std::string kCorLib = "mscorlib, Version=4.0.0.0, Culture=neutral, PublicKeyToken=b77a5c561934e089";
const std::string kStringType = "System.String, " + kCorLib;

std::string DictionaryName(const std::string& valueType) {
  return "System.Collections.Generic.Dictionary`2[[" + kStringType + "],[" + valueType + "]]";
}
std::string PairName(const std::string& valueType) {
  return "System.Collections.Generic.KeyValuePair`2[[" + kStringType + "],[" + valueType + "]]";
}
std::string ComparerName() {
  return "System.Collections.Generic.GenericEqualityComparer`1[[" + kStringType + "]]";
}

// Ids in the order the platform's serializer hands them out: one counter, value types negative.
struct Ids {
  int32_t next = 1;
  int32_t Object() { return next++; }
  int32_t ValueType() { return -(next++); }
};

struct DictionaryLayout {
  std::string valueTypeName;
  MemberType pairValueType;
};

// Adds a dictionary to `g`; `value` adds one entry's value given the key's string id.
template <class V>
int32_t AddDictionary(Graph& g, Ids& ids, const StringDictionary<V>& d, const DictionaryLayout& layout,
                      const std::function<Value(const V&, int32_t keyId)>& value) {
  std::unordered_set<std::string_view> keys;
  for (const auto& [k, v] : d.entries) {
    if (!keys.insert(k).second) Fail("duplicate key \"" + k + "\"");
  }
  if (d.entries.size() > static_cast<size_t>(std::numeric_limits<int32_t>::max())) Fail("too many entries");
  const std::string pairName = PairName(layout.valueTypeName);
  const bool empty = d.entries.empty();
  auto info = std::make_shared<ClassInfo>();
  info->name = DictionaryName(layout.valueTypeName);
  info->memberNames = {"Version", "Comparer", "HashSize"};
  info->types = std::vector<MemberType>{MemberType::Of(PrimitiveType::Int32), MemberType::SystemClass(ComparerName()),
                                        MemberType::Of(PrimitiveType::Int32)};
  if (!empty) {
    info->memberNames.push_back("KeyValuePairs");
    info->types->push_back(MemberType::SystemClass(pairName + "[]"));
  }
  const int32_t dictId = ids.Object();
  const int32_t comparerId = ids.Object();
  ClassRecord dict;
  dict.info = info;
  dict.values = {Primitive(d.version), ObjectRef{comparerId}, Primitive(HashSizeFor(d.entries.size()))};

  auto comparerInfo = std::make_shared<ClassInfo>();
  comparerInfo->name = ComparerName();
  comparerInfo->types = std::vector<MemberType>{};
  g.objects.emplace(comparerId, ClassRecord{comparerInfo, {}, false});

  if (!empty) {
    const int32_t arrayId = ids.Object();
    dict.values.push_back(ObjectRef{arrayId});
    auto pairInfo = std::make_shared<ClassInfo>();
    pairInfo->name = pairName;
    pairInfo->memberNames = {"key", "value"};
    pairInfo->types = std::vector<MemberType>{MemberType::String(), layout.pairValueType};
    ObjectArray pairs;
    pairs.elementType = MemberType::SystemClass(pairName);
    pairs.items.reserve(d.entries.size());
    g.objects.reserve(g.objects.size() + d.entries.size() * 3);
    for (const auto& [k, v] : d.entries) {
      const int32_t pairId = ids.ValueType();
      const int32_t keyId = ids.Object();
      g.objects.emplace(keyId, StringRecord{k});
      Value vv = value(v, keyId);
      g.objects.emplace(pairId, ClassRecord{pairInfo, {ObjectRef{keyId}, std::move(vv)}, true});
      pairs.items.emplace_back(ObjectRef{pairId});
    }
    g.objects.emplace(arrayId, std::move(pairs));
  }
  g.objects.emplace(dictId, std::move(dict));
  return dictId;
}

template <class V>
StringDictionary<V> ParseDictionary(const Graph& g, const Value& at,
                                    const std::function<V(const Value&)>& value) {
  const auto* dict = g.Get<ClassRecord>(at);
  if (!dict) Fail("no dictionary where one is expected");
  const Value* version = dict->Member("Version");
  const Value* hashSize = dict->Member("HashSize");
  if (!version || !hashSize || !dict->Member("Comparer")) Fail("not a dictionary (members missing)");
  const auto* v = std::get_if<Primitive>(version);
  if (!v || !std::holds_alternative<int32_t>(*v)) Fail("dictionary Version is not an Int32");
  const auto* h = std::get_if<Primitive>(hashSize);
  if (!h || !std::holds_alternative<int32_t>(*h)) Fail("dictionary HashSize is not an Int32");
  StringDictionary<V> out;
  out.version = std::get<int32_t>(*v);
  const Value* pairsValue = dict->Member("KeyValuePairs");
  if (!pairsValue || std::holds_alternative<Null>(*pairsValue)) return out;
  const auto* pairs = g.Get<ObjectArray>(*pairsValue);
  if (!pairs) Fail("dictionary KeyValuePairs is not an array");
  out.entries.reserve(pairs->items.size());
  for (const auto& item : pairs->items) {
    const auto* pair = g.Get<ClassRecord>(item);
    if (!pair) Fail("dictionary entry is not a key/value pair");
    const Value* key = pair->Member("key");
    const Value* val = pair->Member("value");
    const auto* keyString = key ? g.Get<StringRecord>(*key) : nullptr;
    if (!keyString) Fail("dictionary key is not a string");
    if (!val) Fail("dictionary entry without a value");
    out.entries.emplace_back(keyString->value, value(*val));
  }
  std::vector<std::string_view> keys;
  keys.reserve(out.entries.size());
  for (const auto& e : out.entries) keys.push_back(e.first);
  std::sort(keys.begin(), keys.end());
  const auto dup = std::adjacent_find(keys.begin(), keys.end());
  if (dup != keys.end()) Fail("duplicate dictionary key \"" + std::string(*dup) + "\"");
  return out;
}

template <class F>
auto Guard(F&& f) -> decltype(f()) {
  try {
    return f();
  } catch (const ShapeError& e) {
    return Failure{e.message};
  }
}

const std::string kFloatArrayType = "System.Single[], " + kCorLib;
const std::string kInt32Type = "System.Int32, " + kCorLib;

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
    Graph g;
    Ids ids;
    g.rootId = AddDictionary<std::vector<float>>(
        g, ids, d, {kFloatArrayType, MemberType::ArrayOf(PrimitiveType::Single)},
        [&](const std::vector<float>& v, int32_t) -> Value {
          const int32_t id = ids.Object();
          PrimitiveArray a{PrimitiveType::Single, std::vector<Primitive>(v.begin(), v.end())};
          g.objects.emplace(id, std::move(a));
          return ObjectRef{id};
        });
    return Write(g);
  });
}

Expected<FloatArrayDictionary> ReadFloatArrayDictionary(std::span<const uint8_t> bytes, const ReadLimits& limits) {
  auto graph = Read(bytes, limits);
  if (!graph) return Failure{graph.error()};
  const Graph& g = graph.value();
  return Guard([&]() -> Expected<FloatArrayDictionary> {
    return ParseDictionary<std::vector<float>>(g, ObjectRef{g.rootId}, [&](const Value& v) {
      const auto* a = g.Get<PrimitiveArray>(v);
      if (!a || a->type != PrimitiveType::Single) Fail("dictionary value is not an array of Single");
      std::vector<float> out;
      out.reserve(a->items.size());
      for (const auto& p : a->items) out.push_back(std::get<float>(p));
      return out;
    });
  });
}

Expected<std::vector<uint8_t>> WriteInt32Dictionary(const Int32Dictionary& d) {
  return Guard([&]() -> Expected<std::vector<uint8_t>> {
    Graph g;
    Ids ids;
    g.rootId = AddDictionary<int32_t>(g, ids, d, {kInt32Type, MemberType::Of(PrimitiveType::Int32)},
                                      [](const int32_t& v, int32_t) -> Value { return Primitive(v); });
    return Write(g);
  });
}

Expected<Int32Dictionary> ReadInt32Dictionary(std::span<const uint8_t> bytes, const ReadLimits& limits) {
  auto graph = Read(bytes, limits);
  if (!graph) return Failure{graph.error()};
  const Graph& g = graph.value();
  return Guard([&]() -> Expected<Int32Dictionary> {
    return ParseDictionary<int32_t>(g, ObjectRef{g.rootId}, [](const Value& v) {
      const auto* p = std::get_if<Primitive>(&v);
      if (!p || !std::holds_alternative<int32_t>(*p)) Fail("dictionary value is not an Int32");
      return std::get<int32_t>(*p);
    });
  });
}

Expected<std::vector<uint8_t>> WriteRecordDictionaryRoot(const RecordDictionary& d, const RecordFileNames& names) {
  return Guard([&]() -> Expected<std::vector<uint8_t>> {
    Graph g;
    Ids ids;
    g.rootId = ids.Object();
    const int32_t library = ids.Object();
    g.libraries.emplace(library, names.library);
    const std::string recordType = names.recordClass + ", " + names.library;

    // Records of one field layout share their metadata; the layout comes from the values.
    std::vector<std::pair<std::vector<MemberType>, std::shared_ptr<ClassInfo>>> layouts;
    const auto infoFor = [&](const FieldRecord& r) {
      std::vector<MemberType> types;
      std::vector<std::string> memberNames;
      for (const auto& f : r.fields) {
        memberNames.push_back(f.name);
        if (std::holds_alternative<int32_t>(f.value)) {
          types.push_back(MemberType::Of(PrimitiveType::Int32));
        } else if (std::holds_alternative<float>(f.value)) {
          types.push_back(MemberType::Of(PrimitiveType::Single));
        } else {
          types.push_back(MemberType::String());
        }
      }
      for (const auto& [t, info] : layouts) {
        if (t == types && info->memberNames == memberNames) return std::shared_ptr<const ClassInfo>(info);
      }
      auto info = std::make_shared<ClassInfo>(ClassInfo{names.recordClass, library, memberNames, types});
      layouts.emplace_back(std::move(types), info);
      return std::shared_ptr<const ClassInfo>(info);
    };

    const int32_t dictId = AddDictionary<FieldRecord>(
        g, ids, d, {recordType, MemberType::Class(names.recordClass, library)},
        [&](const FieldRecord& r, int32_t keyId) -> Value {
          const int32_t id = ids.ValueType();
          const std::string& key = std::get<StringRecord>(g.objects.at(keyId)).value;
          ClassRecord rec{infoFor(r), {}, true};
          for (const auto& f : r.fields) {
            if (const auto* i = std::get_if<int32_t>(&f.value)) {
              rec.values.emplace_back(Primitive(*i));
            } else if (const auto* x = std::get_if<float>(&f.value)) {
              rec.values.emplace_back(Primitive(*x));
            } else if (const auto* s = std::get_if<std::string>(&f.value)) {
              if (*s == key) {
                rec.values.emplace_back(ObjectRef{keyId});
              } else {
                const int32_t sid = ids.Object();
                g.objects.emplace(sid, StringRecord{*s});
                rec.values.emplace_back(ObjectRef{sid});
              }
            } else {
              rec.values.emplace_back(Null{});
            }
          }
          g.objects.emplace(id, std::move(rec));
          return ObjectRef{id};
        });
    // The dictionary's own ids follow the root's and the library's, as the platform numbers them.
    auto rootInfo = std::make_shared<ClassInfo>(
        ClassInfo{names.rootClass, library, {names.member}, std::vector<MemberType>{MemberType::SystemClass(DictionaryName(recordType))}});
    g.objects.emplace(g.rootId, ClassRecord{rootInfo, {ObjectRef{dictId}}, false});
    return Write(g);
  });
}

Expected<RecordDictionary> ReadRecordDictionaryRoot(std::span<const uint8_t> bytes, const ReadLimits& limits) {
  auto graph = Read(bytes, limits);
  if (!graph) return Failure{graph.error()};
  const Graph& g = graph.value();
  return Guard([&]() -> Expected<RecordDictionary> {
    const auto* root = g.Get<ClassRecord>(ObjectRef{g.rootId});
    if (!root || root->values.size() != 1) Fail("root is not a class record with one member");
    return ParseDictionary<FieldRecord>(g, root->values[0], [&](const Value& v) {
      const auto* rec = g.Get<ClassRecord>(v);
      if (!rec) Fail("dictionary value is not a class record");
      FieldRecord out;
      out.fields.reserve(rec->values.size());
      for (size_t i = 0; i < rec->values.size(); ++i) {
        Field f{rec->info->memberNames[i], {}};
        const Value& fv = rec->values[i];
        if (const auto* p = std::get_if<Primitive>(&fv)) {
          if (const auto* n = std::get_if<int32_t>(p)) {
            f.value = *n;
          } else if (const auto* x = std::get_if<float>(p)) {
            f.value = *x;
          } else {
            Fail("record field \"" + f.name + "\" is neither Int32 nor Single");
          }
        } else if (std::holds_alternative<ObjectRef>(fv)) {
          const auto* s = g.Get<StringRecord>(fv);
          if (!s) Fail("record field \"" + f.name + "\" is not a string");
          f.value = s->value;
        }
        out.fields.push_back(std::move(f));
      }
      return out;
    });
  });
}

}  // namespace engine::nrbf
