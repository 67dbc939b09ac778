#pragma once
// The three graphs of the world's save files, as typed values:
//  - a string-keyed dictionary of float arrays,
//  - a string-keyed dictionary of Int32,
//  - a class record whose one member is a string-keyed dictionary of flat class records.
// A dictionary is the platform's Dictionary`2 layout: members "Version", "Comparer",
// "HashSize" and, unless empty, "KeyValuePairs" (pairs with "key" and "value"). Reading binds
// by member names and place only; class and library names are never compared.
#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <utility>
#include <variant>
#include <vector>

#include "engine/nrbf/expected.h"
#include "engine/nrbf/reader.h"

namespace engine::nrbf {

template <class V>
struct StringDictionary {
  int32_t version = 0;  // the change counter; readers ignore it
  std::vector<std::pair<std::string, V>> entries;  // enumeration order
  bool operator==(const StringDictionary&) const = default;
};

using FloatArrayDictionary = StringDictionary<std::vector<float>>;
using Int32Dictionary = StringDictionary<int32_t>;

// A member of a flat class record: a string (monostate for a null string), an Int32 or a Single.
struct Field {
  using Value = std::variant<std::monostate, std::string, int32_t, float>;
  std::string name;
  Value value;
  bool operator==(const Field&) const = default;
};
struct FieldRecord {
  std::vector<Field> fields;  // declaration order
  bool operator==(const FieldRecord&) const = default;
};
using RecordDictionary = StringDictionary<FieldRecord>;

// Names written into the record-dictionary file; any names read the same.
struct RecordFileNames {
  std::string library;      // the app's library
  std::string rootClass;    // the class holding the dictionary
  std::string member;       // its one member
  std::string recordClass;  // the class of the values
};

// The bucket count the platform's dictionary has after `count` insertions: 0, then 3, and on
// each growth the first table prime at least twice the count.
int32_t HashSizeFor(size_t count);

Expected<std::vector<uint8_t>> WriteFloatArrayDictionary(const FloatArrayDictionary& d);
Expected<FloatArrayDictionary> ReadFloatArrayDictionary(std::span<const uint8_t> bytes, const ReadLimits& limits = {});

Expected<std::vector<uint8_t>> WriteInt32Dictionary(const Int32Dictionary& d);
Expected<Int32Dictionary> ReadInt32Dictionary(std::span<const uint8_t> bytes, const ReadLimits& limits = {});

// A string field equal to its entry's key is written as the key's own string (one object).
Expected<std::vector<uint8_t>> WriteRecordDictionaryRoot(const RecordDictionary& d, const RecordFileNames& names);
Expected<RecordDictionary> ReadRecordDictionaryRoot(std::span<const uint8_t> bytes, const ReadLimits& limits = {});

}  // namespace engine::nrbf
