#include "engine/nrbf/reader.h"

#include <algorithm>
#include <bit>
#include <cstring>
#include <string>
#include <unordered_set>

namespace engine::nrbf {
namespace {

struct ParseError {
  std::string message;
};

bool ValidUtf8(const uint8_t* s, size_t n) {
  size_t i = 0;
  while (i < n) {
    const uint8_t c = s[i];
    if (c < 0x80) {
      ++i;
      continue;
    }
    size_t len;
    uint32_t cp;
    if ((c & 0xE0) == 0xC0) {
      len = 2;
      cp = c & 0x1F;
    } else if ((c & 0xF0) == 0xE0) {
      len = 3;
      cp = c & 0x0F;
    } else if ((c & 0xF8) == 0xF0) {
      len = 4;
      cp = c & 0x07;
    } else {
      return false;
    }
    if (n - i < len) return false;
    for (size_t k = 1; k < len; ++k) {
      if ((s[i + k] & 0xC0) != 0x80) return false;
      cp = (cp << 6) | (s[i + k] & 0x3F);
    }
    static constexpr uint32_t kMin[] = {0, 0, 0x80, 0x800, 0x10000};
    if (cp < kMin[len] || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) return false;
    i += len;
  }
  return true;
}

class Parser {
 public:
  Parser(std::span<const uint8_t> bytes, const ReadLimits& limits) : b_(bytes), limits_(limits) {}

  Graph Run() {
    if (b_.size() > limits_.maxBytes) Fail("stream larger than " + std::to_string(limits_.maxBytes) + " bytes");
    g_.objects.reserve(std::min(b_.size() / 12, limits_.maxValues));  // a record takes 12 bytes or more, mostly
    if (RecordByte() != RecordType::SerializedStreamHeader) Fail("not an MS-NRBF stream (no header)");
    g_.rootId = I32();
    const int32_t headerId = I32();
    const int32_t major = I32();
    const int32_t minor = I32();
    if (headerId != -1 || major != 1 || minor != 0) Fail("unsupported stream header");
    for (;;) {
      const size_t at = pos_;
      const RecordType t = RecordByte();
      if (t == RecordType::MessageEnd) break;
      if (t == RecordType::BinaryLibrary) {
        ReadLibrary();
        continue;
      }
      if (!ReadObjectRecord(t, 0)) {
        pos_ = at;
        Fail("unexpected record " + std::to_string(static_cast<int>(t)) + " at top level");
      }
    }
    // Bytes after MessageEnd are ignored, as the platform's reader does.
    for (int32_t id : refs_) {
      if (!g_.objects.count(id)) Fail("reference to missing object " + std::to_string(id));
    }
    if (!g_.objects.count(g_.rootId)) Fail("root object " + std::to_string(g_.rootId) + " missing");
    return std::move(g_);
  }

 private:
  [[noreturn]] void Fail(const std::string& what) const {
    throw ParseError{what + " (offset " + std::to_string(pos_) + ")"};
  }

  size_t Left() const { return b_.size() - pos_; }
  void Need(size_t n) const {
    if (Left() < n) Fail("truncated stream");
  }
  uint8_t U8() {
    Need(1);
    return b_[pos_++];
  }
  template <class T>
  T Raw() {
    Need(sizeof(T));
    T v;
    std::memcpy(&v, b_.data() + pos_, sizeof(T));
    pos_ += sizeof(T);
    static_assert(std::endian::native == std::endian::little, "little-endian hosts only");
    return v;
  }
  int32_t I32() { return Raw<int32_t>(); }
  RecordType RecordByte() { return static_cast<RecordType>(U8()); }

  // A count that must fit the bytes left, at `minBytesEach` bytes per item.
  size_t Count(int32_t n, size_t minBytesEach, const char* what) {
    if (n < 0) Fail(std::string("negative ") + what);
    const auto c = static_cast<size_t>(n);
    if (minBytesEach > 0 && c > Left() / minBytesEach) Fail(std::string(what) + " exceeds the stream");
    return c;
  }
  void Spend(size_t n) {
    if (n > limits_.maxValues - std::min(spent_, limits_.maxValues)) Fail("graph too large");
    spent_ += n;
  }

  std::string String() {
    uint32_t len = 0;
    for (int i = 0;; ++i) {
      const uint8_t c = U8();
      if (i == 4 && c > 0x07) Fail("bad string length");
      len |= static_cast<uint32_t>(c & 0x7F) << (7 * i);
      if (!(c & 0x80)) break;
      if (i == 4) Fail("bad string length");
    }
    if (len > limits_.maxStringBytes) Fail("string too long");
    Need(len);
    const uint8_t* p = b_.data() + pos_;
    if (!ValidUtf8(p, len)) Fail("string is not UTF-8");
    pos_ += len;
    return std::string(reinterpret_cast<const char*>(p), len);
  }

  int32_t NewId() {
    const int32_t id = I32();
    if (id == 0) Fail("object id 0");
    return id;  // uniqueness is checked when the object is stored

  }

  void Store(int32_t id, Object o) {
    Spend(1);
    if (!g_.objects.try_emplace(id, std::move(o)).second) Fail("duplicate object id " + std::to_string(id));
  }

  void ReadLibrary() {
    const int32_t id = I32();
    std::string name = String();
    if (!g_.libraries.emplace(id, std::move(name)).second) Fail("duplicate library id");
  }

  PrimitiveType PrimitiveTypeByte() {
    const auto t = static_cast<PrimitiveType>(U8());
    if (PrimitiveSize(t) == 0) Fail("unsupported primitive type " + std::to_string(static_cast<int>(t)));
    return t;
  }

  Primitive ReadPrimitive(PrimitiveType t) {
    switch (t) {
      case PrimitiveType::Boolean: {
        const uint8_t v = U8();
        if (v > 1) Fail("bad boolean");
        return v == 1;
      }
      case PrimitiveType::Byte: return Raw<uint8_t>();
      case PrimitiveType::SByte: return Raw<int8_t>();
      case PrimitiveType::Int16: return Raw<int16_t>();
      case PrimitiveType::UInt16: return Raw<uint16_t>();
      case PrimitiveType::Int32: return Raw<int32_t>();
      case PrimitiveType::UInt32: return Raw<uint32_t>();
      case PrimitiveType::Int64: return Raw<int64_t>();
      case PrimitiveType::UInt64: return Raw<uint64_t>();
      case PrimitiveType::Single: return Raw<float>();
      case PrimitiveType::Double: return Raw<double>();
      default: Fail("unsupported primitive type");
    }
  }

  MemberType ReadTypeInfo(BinaryType kind) {
    MemberType t;
    t.kind = kind;
    switch (kind) {
      case BinaryType::Primitive:
      case BinaryType::PrimitiveArray: t.primitive = PrimitiveTypeByte(); break;
      case BinaryType::SystemClass: t.className = String(); break;
      case BinaryType::Class:
        t.className = String();
        t.libraryId = I32();
        break;
      case BinaryType::String:
      case BinaryType::Object:
      case BinaryType::ObjectArray:
      case BinaryType::StringArray: break;
      default: Fail("bad member type");
    }
    return t;
  }

  BinaryType BinaryTypeByte() {
    const uint8_t k = U8();
    if (k > static_cast<uint8_t>(BinaryType::PrimitiveArray)) Fail("bad member type");
    return static_cast<BinaryType>(k);
  }

  void CheckLibrary(int32_t id) {
    if (!g_.libraries.count(id)) Fail("class of unknown library " + std::to_string(id));
  }

  // Reads a class, string or array record of type `t` (already consumed) and stores it.
  // Returns its id via `outId`; false when `t` is not such a record.
  bool ReadObjectRecord(RecordType t, int depth, int32_t* outId = nullptr, bool inPlace = false) {
    if (depth > limits_.maxDepth) Fail("records nested too deeply");
    int32_t id = 0;
    switch (t) {
      case RecordType::ClassWithId:
      case RecordType::SystemClassWithMembers:
      case RecordType::ClassWithMembers:
      case RecordType::SystemClassWithMembersAndTypes:
      case RecordType::ClassWithMembersAndTypes: id = ReadClass(t, depth, inPlace); break;
      case RecordType::BinaryObjectString: {
        id = NewId();
        Store(id, StringRecord{String()});
        break;
      }
      case RecordType::ArraySinglePrimitive: id = ReadPrimitiveArray(); break;
      case RecordType::BinaryArray: id = ReadBinaryArray(depth); break;
      default: return false;
    }
    if (outId) *outId = id;
    return true;
  }

  int32_t ReadClass(RecordType t, int depth, bool inPlace) {
    const int32_t id = NewId();
    std::shared_ptr<const ClassInfo> info;
    if (t == RecordType::ClassWithId) {
      const int32_t metadataId = I32();
      const auto it = metadata_.find(metadataId);
      if (it == metadata_.end()) Fail("class metadata " + std::to_string(metadataId) + " not seen before");
      info = it->second;
    } else {
      auto ci = std::make_shared<ClassInfo>();
      ci->name = String();
      const size_t members = Count(I32(), 2, "member count");  // a name takes at least a byte, a value too
      if (members > limits_.maxMembers) Fail("too many members");
      ci->memberNames.reserve(members);
      for (size_t i = 0; i < members; ++i) ci->memberNames.push_back(String());
      if (t == RecordType::SystemClassWithMembersAndTypes || t == RecordType::ClassWithMembersAndTypes) {
        std::vector<BinaryType> kinds(members);
        for (auto& k : kinds) k = BinaryTypeByte();
        std::vector<MemberType> types;
        types.reserve(members);
        for (auto k : kinds) types.push_back(ReadTypeInfo(k));
        ci->types = std::move(types);
      }
      if (t == RecordType::ClassWithMembers || t == RecordType::ClassWithMembersAndTypes) {
        ci->libraryId = I32();
        CheckLibrary(*ci->libraryId);
      }
      info = ci;
      metadata_.emplace(id, info);
    }
    ClassRecord rec;
    rec.info = info;
    rec.inlineValue = inPlace;
    const size_t members = info->memberNames.size();
    Spend(members);
    rec.values.reserve(members);
    for (size_t i = 0; i < members; ++i) {
      if (info->types && (*info->types)[i].kind == BinaryType::Primitive) {
        rec.values.emplace_back(ReadPrimitive((*info->types)[i].primitive));
      } else {
        size_t nulls = 0;
        rec.values.push_back(ReadValue(depth + 1, nullptr, &nulls));
      }
    }
    Store(id, std::move(rec));
    return id;
  }

  int32_t ReadPrimitiveArray() {
    const int32_t id = NewId();
    const int32_t length = I32();
    const PrimitiveType type = PrimitiveTypeByte();
    const size_t n = Count(length, PrimitiveSize(type), "array length");
    Spend(n);
    PrimitiveArray a;
    a.type = type;
    a.items.reserve(n);
    for (size_t i = 0; i < n; ++i) a.items.push_back(ReadPrimitive(type));
    Store(id, std::move(a));
    return id;
  }

  int32_t ReadBinaryArray(int depth) {
    const int32_t id = NewId();
    const auto arrayType = U8();
    if (arrayType != static_cast<uint8_t>(BinaryArrayType::Single)) Fail("only single-dimension arrays are read");
    if (I32() != 1) Fail("array rank must be 1");
    const int32_t length = I32();
    if (length < 0) Fail("negative array length");
    ObjectArray a;
    a.elementType = ReadTypeInfo(BinaryTypeByte());
    if (a.elementType.kind == BinaryType::Primitive) Fail("arrays of primitives must be ArraySinglePrimitive");
    const auto n = static_cast<size_t>(length);
    Spend(n);
    a.items.reserve(std::min(n, Left()));
    while (a.items.size() < n) {
      size_t nulls = 0;
      Value v = ReadValue(depth + 1, &a.elementType, &nulls);
      if (nulls > 0) {
        if (nulls > n - a.items.size()) Fail("null run past the array end");
        a.items.insert(a.items.end(), nulls, Null{});
      } else {
        a.items.push_back(std::move(v));
      }
    }
    Store(id, std::move(a));
    return id;
  }

  // A member or element written as a record. `nulls` gets the count of an ObjectNullMultiple
  // run, which only arrays (elementType set) may hold.
  Value ReadValue(int depth, const MemberType* elementType, size_t* nulls) {
    for (;;) {
      const RecordType t = RecordByte();
      switch (t) {
        case RecordType::BinaryLibrary: ReadLibrary(); continue;
        case RecordType::ObjectNull: return Null{};
        case RecordType::MemberReference: {
          const int32_t id = I32();
          refs_.push_back(id);
          return ObjectRef{id};
        }
        case RecordType::MemberPrimitiveTyped: return ReadPrimitive(PrimitiveTypeByte());
        case RecordType::ObjectNullMultiple256:
        case RecordType::ObjectNullMultiple: {
          if (!elementType) Fail("null run outside an array");
          *nulls = t == RecordType::ObjectNullMultiple256 ? U8() : Count(I32(), 0, "null count");
          if (*nulls == 0) Fail("empty null run");
          return Null{};
        }
        default: {
          int32_t id = 0;
          if (!ReadObjectRecord(t, depth, &id, /*inPlace=*/true)) {
            --pos_;
            Fail("unexpected record " + std::to_string(static_cast<int>(t)));
          }
          return ObjectRef{id};
        }
      }
    }
  }

  std::span<const uint8_t> b_;
  const ReadLimits& limits_;
  size_t pos_ = 0;
  size_t spent_ = 0;
  Graph g_;
  std::unordered_map<int32_t, std::shared_ptr<const ClassInfo>> metadata_;
  std::vector<int32_t> refs_;
};

}  // namespace

Expected<Graph> Read(std::span<const uint8_t> bytes, const ReadLimits& limits) {
  try {
    return Parser(bytes, limits).Run();
  } catch (const ParseError& e) {
    return Failure{e.message};
  } catch (const std::bad_alloc&) {
    return Failure{"out of memory"};
  }
}

}  // namespace engine::nrbf
