#pragma once
// Builds MS-NRBF byte sequences by hand, record by record, for fixtures.
#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

namespace nrbf_test {

class Bytes {
 public:
  Bytes& U8(uint8_t v) {
    b_.push_back(v);
    return *this;
  }
  Bytes& I32(int32_t v) { return Raw(v); }
  Bytes& F32(float v) { return Raw(v); }
  Bytes& Str(const std::string& s) {  // 7-bit encoded length, then UTF-8
    auto n = static_cast<uint32_t>(s.size());
    do {
      uint8_t c = n & 0x7F;
      n >>= 7;
      if (n) c |= 0x80;
      U8(c);
    } while (n);
    b_.insert(b_.end(), s.begin(), s.end());
    return *this;
  }
  Bytes& Header(int32_t rootId) { return U8(0).I32(rootId).I32(-1).I32(1).I32(0); }
  Bytes& Library(int32_t id, const std::string& name) { return U8(12).I32(id).Str(name); }
  Bytes& String(int32_t id, const std::string& s) { return U8(6).I32(id).Str(s); }
  Bytes& Ref(int32_t id) { return U8(9).I32(id); }
  Bytes& ClassWithId(int32_t id, int32_t metadataId) { return U8(1).I32(id).I32(metadataId); }
  Bytes& End() { return U8(11); }
  // ClassInfo: object id, name, member count, member names.
  Bytes& ClassInfo(int32_t id, const std::string& name, const std::vector<std::string>& members) {
    I32(id).Str(name).I32(static_cast<int32_t>(members.size()));
    for (const auto& m : members) Str(m);
    return *this;
  }
  Bytes& FloatArray(int32_t id, const std::vector<float>& v) {
    U8(15).I32(id).I32(static_cast<int32_t>(v.size())).U8(11);
    for (float f : v) F32(f);
    return *this;
  }
  Bytes& Append(const Bytes& o) {
    b_.insert(b_.end(), o.b_.begin(), o.b_.end());
    return *this;
  }

  const std::vector<uint8_t>& Data() const { return b_; }
  size_t Size() const { return b_.size(); }

 private:
  template <class T>
  Bytes& Raw(T v) {
    uint8_t tmp[sizeof(T)];
    std::memcpy(tmp, &v, sizeof(T));
    b_.insert(b_.end(), tmp, tmp + sizeof(T));
    return *this;
  }
  std::vector<uint8_t> b_;
};

// The framework type names the platform's serializer writes.
inline const std::string kCorLib = "mscorlib, Version=4.0.0.0, Culture=neutral, PublicKeyToken=b77a5c561934e089";
inline const std::string kStringT = "System.String, " + kCorLib;
inline std::string DictName(const std::string& v) {
  return "System.Collections.Generic.Dictionary`2[[" + kStringT + "],[" + v + "]]";
}
inline std::string PairName(const std::string& v) {
  return "System.Collections.Generic.KeyValuePair`2[[" + kStringT + "],[" + v + "]]";
}
inline const std::string kComparer = "System.Collections.Generic.GenericEqualityComparer`1[[" + kStringT + "]]";
inline const std::string kInt32T = "System.Int32, " + kCorLib;
inline const std::string kSingleArrayT = "System.Single[], " + kCorLib;

// The dictionary record (id 1 unless given), its comparer and the pair array head, as written
// for a dictionary of `count` entries whose pair value type is given by `valueKind` and `valueInfo`.
inline Bytes DictionaryHead(int32_t dictId, const std::string& valueType, int32_t version, int32_t hashSize,
                            int32_t comparerId, int32_t arrayId) {
  Bytes b;
  b.U8(4).ClassInfo(dictId, DictName(valueType), {"Version", "Comparer", "HashSize", "KeyValuePairs"});
  b.U8(0).U8(3).U8(0).U8(3);                                    // Primitive, SystemClass, Primitive, SystemClass
  b.U8(8).Str(kComparer).U8(8).Str(PairName(valueType) + "[]");  // Int32, comparer, Int32, pair[]
  b.I32(version).Ref(comparerId).I32(hashSize).Ref(arrayId);
  b.U8(4).ClassInfo(comparerId, kComparer, {});  // no members, so no type info
  return b;
}

inline Bytes PairArrayHead(int32_t arrayId, const std::string& valueType, int32_t count) {
  Bytes b;
  b.U8(7).I32(arrayId).U8(0).I32(1).I32(count).U8(3).Str(PairName(valueType));
  return b;
}

}  // namespace nrbf_test
