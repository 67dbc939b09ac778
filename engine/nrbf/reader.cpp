/*
 * Turns an MS-NRBF byte stream into an object graph in two stages. Parser walks the bytes once and
 * fills a FlatGraph, in which objects sit in one list, member and element values in another, and
 * strings and primitive arrays stay as offsets into the stream; ToGraph then copies all of that
 * into a Graph. Records nest by recursion: ReadObjectRecord calls ReadClass or ReadBinaryArray,
 * these call ReadValue for their contents, and ReadValue returns to ReadObjectRecord for a record
 * written in place. References may point forward, so they are checked only after the end record.
 */
#include "engine/nrbf/reader.h"

#include <algorithm>
#include <bit>
#include <cstring>
#include <string>
#include <utility>

#include "engine/nrbf/flat_graph.h"
#include "engine/nrbf/valid_utf8.h"

namespace engine::nrbf {
namespace {

// Thrown by Parser::Fail at whatever depth the parse has reached and caught in ReadFlat, so the
// read methods need no error returns.
struct ParseError {
  std::string message;
};

// Reads a primitive of a type whose size PrimitiveSize gives, at `p`.
Primitive Decode(PrimitiveType t, const uint8_t* p) {
  static_assert(std::endian::native == std::endian::little, "little-endian hosts only");
  // The argument only picks T. The bytes are copied because `p` may fall on an unaligned offset.
  const auto as = [p]<class T>(T) {
    T v;
    std::memcpy(&v, p, sizeof(T));
    return Primitive(v);
  };
  switch (t) {
    case PrimitiveType::Boolean: return *p == 1;
    case PrimitiveType::Byte: return as(uint8_t{});
    case PrimitiveType::SByte: return as(int8_t{});
    case PrimitiveType::Int16: return as(int16_t{});
    case PrimitiveType::UInt16: return as(uint16_t{});
    case PrimitiveType::Int32: return as(int32_t{});
    case PrimitiveType::UInt32: return as(uint32_t{});
    case PrimitiveType::Int64: return as(int64_t{});
    case PrimitiveType::UInt64: return as(uint64_t{});
    case PrimitiveType::Single: return as(float{});
    // This is Double. A type without a size would land here too and read eight bytes, so types
    // from the stream go through PrimitiveTypeByte first.
    default: return as(double{});
  }
}

// Good for one Run, which moves the graph out. Nested records make the vectors of the graph grow,
// so code that reads nested records holds indexes into them, not references.
class Parser {
 public:
  Parser(std::span<const uint8_t> bytes, const ReadLimits& limits) : b_(bytes), limits_(limits) { g_.bytes = bytes; }

  FlatGraph Run() {
    if (b_.size() > limits_.maxBytes) Fail("stream larger than " + std::to_string(limits_.maxBytes) + " bytes");
    // A record takes 12 bytes or more, mostly, and holds a value or two; ids run up to the
    // record count.
    const size_t guess = std::min(b_.size() / 12, limits_.maxValues);
    g_.objects.reserve(guess);
    g_.values.reserve(guess * 2);
    // Slot k belongs to id k, so a table needs one slot more than its largest id. This is a first
    // guess; NewObject grows the table when an id goes past it.
    g_.positive.resize(std::min(b_.size() + 1, guess + 16), 0);
    g_.negative.resize(std::min(b_.size() + 1, guess + 16), 0);
    if (RecordByte() != RecordType::SerializedStreamHeader) Fail("not an MS-NRBF stream (no header)");
    g_.rootId = I32();
    const int32_t headerId = I32();
    const int32_t major = I32();
    const int32_t minor = I32();
    // The same three values that Emitter::Run writes after the root id.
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
        // A false return means nothing after the type byte was consumed, so stepping back makes
        // the error give the offset of the record itself.
        pos_ = at;
        Fail("unexpected record " + std::to_string(static_cast<int>(t)) + " at top level");
      }
    }
    // Bytes after MessageEnd are ignored, as the platform's reader does.
    for (int32_t id : refs_) {
      // Checked only now because a reference may come before the object it names.
      if (!g_.Find(id)) Fail("reference to missing object " + std::to_string(id));
    }
    if (!g_.Find(g_.rootId)) Fail("root object " + std::to_string(g_.rootId) + " missing");
    return std::move(g_);
  }

 private:
  [[noreturn]] void Fail(const std::string& what) const {
    throw ParseError{what + " (offset " + std::to_string(pos_) + ")"};
  }

  // Cannot wrap below zero: each advance of pos_ comes after Need or Count has shown that the
  // bytes are there.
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
    // The copy takes the bytes in host order, which is right because Decode refuses to compile on
    // a host that is not little-endian.
    Need(sizeof(T));
    T v;
    std::memcpy(&v, b_.data() + pos_, sizeof(T));
    pos_ += sizeof(T);
    return v;
  }
  int32_t I32() { return Raw<int32_t>(); }
  RecordType RecordByte() { return static_cast<RecordType>(U8()); }

  // A count that must fit the bytes left, at `minBytesEach` bytes per item.
  size_t Count(int32_t n, size_t minBytesEach, const char* what) {
    if (n < 0) Fail(std::string("negative ") + what);
    const auto c = static_cast<size_t>(n);
    // Dividing avoids a product that could overflow. With 10 bytes left and 4 bytes per item, 10 /
    // 4 = 2, so a count of 3 is refused. A `minBytesEach` of 0 skips the check, as for null runs,
    // which cover many slots in a few bytes.
    if (minBytesEach > 0 && c > Left() / minBytesEach) Fail(std::string(what) + " exceeds the stream");
    return c;
  }
  // Charges `n` items to the budget for the whole stream, before the caller makes room for them.
  // Comparing with what remains, not with a sum, avoids overflow: with a limit of 100 and 90
  // spent, 11 is refused and 10 passes.
  void Spend(size_t n) {
    if (n > limits_.maxValues - std::min(spent_, limits_.maxValues)) Fail("graph too large");
    spent_ += n;
  }

  // A length-prefixed UTF-8 string; returns its byte offset and length in the stream.
  std::pair<uint32_t, uint32_t> StringSpan() {
    uint32_t len = 0;
    for (int i = 0;; ++i) {
      const uint8_t c = U8();
      // The fifth group is shifted by 28, so only three of its bits fit in a 31-bit length. A byte
      // above 7, including one with the continuation bit set, is refused.
      if (i == 4 && c > 0x07) Fail("bad string length");
      // For example, bytes AC 02 give 0x2C, then 2 << 7 = 256, so the length is 44 + 256 = 300.
      len |= static_cast<uint32_t>(c & 0x7F) << (7 * i);
      if (!(c & 0x80)) break;
      if (i == 4) Fail("bad string length");
    }
    if (len > limits_.maxStringBytes) Fail("string too long");
    Need(len);
    if (!ValidUtf8(b_.data() + pos_, len)) Fail("string is not UTF-8");
    const auto at = static_cast<uint32_t>(pos_);
    pos_ += len;
    return {at, len};
  }
  std::string String() {
    const auto [at, len] = StringSpan();
    return std::string(reinterpret_cast<const char*>(b_.data()) + at, len);
  }

  // Takes the next object id and gives it its place in the tables. Ids index a dense table, so
  // no choice of ids can make look-ups slow; a stream cannot hold more objects than bytes, so
  // larger ids are refused rather than sized for.
  uint32_t NewObject(FlatObject::Kind kind) {
    const int32_t id = I32();
    if (id == 0) Fail("object id 0");
    // Widened before the sign is changed, since the lowest int32 has no positive int32
    // counterpart.
    const uint64_t k = id > 0 ? static_cast<uint64_t>(id) : static_cast<uint64_t>(-static_cast<int64_t>(id));
    if (k > b_.size()) Fail("object id " + std::to_string(id) + " out of range");
    std::vector<uint32_t>& index = id > 0 ? g_.positive : g_.negative;
    // At least doubling keeps rising ids from resizing the table each time. With 16 slots, id 20
    // gives max(21, 32) = 32 slots and id 40 gives 41. The cap still leaves room for k, which is
    // at most the stream size.
    if (k >= index.size()) index.resize(std::min<uint64_t>(std::max<uint64_t>(k + 1, index.size() * 2), b_.size() + 1), 0);
    if (index[k] != 0) Fail("duplicate object id " + std::to_string(id));
    Spend(1);
    FlatObject o;
    o.kind = kind;
    o.id = id;
    g_.objects.push_back(o);
    // Stores the position plus one, so that 0 can mean an unused id. The entry is made before the
    // contents are read, so a nested record that repeats the id is refused.
    index[k] = static_cast<uint32_t>(g_.objects.size());
    return static_cast<uint32_t>(g_.objects.size() - 1);
  }
  // A run of `n` value slots, filled as the members or elements are read.
  uint32_t NewValues(size_t n) {
    // Returns an index, which stays right when later calls move the vector. Callers Spend the same
    // count first, which bounds the resize.
    const size_t first = g_.values.size();
    g_.values.resize(first + n);
    return static_cast<uint32_t>(first);
  }

  void ReadLibrary() {
    const int32_t id = I32();
    std::string name = String();
    // emplace leaves an existing entry alone and reports it, so a second declaration of an id is
    // an error even if the name is the same.
    if (!g_.libraries.emplace(id, std::move(name)).second) Fail("duplicate library id");
  }

  PrimitiveType PrimitiveTypeByte() {
    const auto t = static_cast<PrimitiveType>(U8());
    // Ensures that the code which later reads values of this type has a size of at least one byte
    // to work with.
    if (PrimitiveSize(t) == 0) Fail("unsupported primitive type " + std::to_string(static_cast<int>(t)));
    return t;
  }

  Primitive ReadPrimitive(PrimitiveType t) {
    const size_t n = PrimitiveSize(t);
    Need(n);
    const uint8_t* p = b_.data() + pos_;
    // Tested before pos_ moves, so the error gives the offset of the bad byte.
    if (t == PrimitiveType::Boolean && *p > 1) Fail("bad boolean");
    pos_ += n;
    return Decode(t, p);
  }

  MemberType ReadTypeInfo(BinaryType kind) {
    MemberType t;
    t.kind = kind;
    // What follows depends on the kind: a primitive type byte, a class name, a class name with a
    // library id, or nothing.
    switch (kind) {
      case BinaryType::Primitive:
      case BinaryType::PrimitiveArray: t.primitive = PrimitiveTypeByte(); break;
      case BinaryType::SystemClass: t.className = String(); break;
      case BinaryType::Class:
        t.className = String();
        t.libraryId = I32();
        CheckLibrary(t.libraryId);  // the writer refuses such a type too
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
    // The kinds run from 0 to 7 without gaps, so one upper bound is enough.
    if (k > static_cast<uint8_t>(BinaryType::PrimitiveArray)) Fail("bad member type");
    return static_cast<BinaryType>(k);
  }

  void CheckLibrary(int32_t id) {
    if (!g_.libraries.count(id)) Fail("class of unknown library " + std::to_string(id));
  }

  // Reads a class, string or array record of type `t` (already consumed) and stores it.
  // Returns its id via `outId`; false when `t` is not such a record.
  bool ReadObjectRecord(RecordType t, int depth, int32_t* outId = nullptr, bool inPlace = false) {
    // Bounds the recursion. Top-level records are at depth 0, so with a limit of 8 a record at
    // depth 8 is read and one at depth 9 refused; strings count as a level too.
    if (depth > limits_.maxDepth) Fail("records nested too deeply");
    uint32_t at = 0;
    switch (t) {
      case RecordType::ClassWithId:
      case RecordType::SystemClassWithMembers:
      case RecordType::ClassWithMembers:
      case RecordType::SystemClassWithMembersAndTypes:
      case RecordType::ClassWithMembersAndTypes: at = ReadClass(t, depth, inPlace); break;
      case RecordType::BinaryObjectString: {
        at = NewObject(FlatObject::kString);
        const auto [offset, len] = StringSpan();
        // For a string, `first` and `count` are a byte offset and a byte length in the stream, not
        // value slots.
        g_.objects[at].first = offset;
        g_.objects[at].count = len;
        break;
      }
      case RecordType::ArraySinglePrimitive: at = ReadPrimitiveArray(); break;
      case RecordType::BinaryArray: at = ReadBinaryArray(depth); break;
      default: return false;
    }
    if (outId) *outId = g_.objects[at].id;
    return true;
  }

  uint32_t ReadClass(RecordType t, int depth, bool inPlace) {
    const uint32_t at = NewObject(FlatObject::kClass);
    uint32_t info = 0;
    if (t == RecordType::ClassWithId) {
      const int32_t metadataId = I32();
      const FlatObject* m = g_.Find(metadataId);
      // Only a class record that carried its own metadata qualifies, not another ClassWithId. A
      // record naming its own id fails as well, since its flag is not set.
      if (!m || !m->definesMetadata) Fail("class metadata " + std::to_string(metadataId) + " not seen before");
      info = m->info;
    } else {
      auto ci = std::make_shared<ClassInfo>();
      ci->name = String();
      const size_t members = Count(I32(), 2, "member count");  // a name takes at least a byte, a value too
      if (members > limits_.maxMembers) Fail("too many members");
      ci->memberNames.reserve(members);
      for (size_t i = 0; i < members; ++i) ci->memberNames.push_back(String());
      if (t == RecordType::SystemClassWithMembersAndTypes || t == RecordType::ClassWithMembersAndTypes) {
        // The stream holds the kinds of all members first and then the extra details of each, so
        // two passes are needed.
        std::vector<BinaryType> kinds(members);
        for (auto& k : kinds) k = BinaryTypeByte();
        std::vector<MemberType> types;
        types.reserve(members);
        for (size_t i = 0; i < members; ++i) types.push_back(ReadTypeInfo(kinds[i]));
        ci->types = std::move(types);
      }
      if (t == RecordType::ClassWithMembers || t == RecordType::ClassWithMembersAndTypes) {
        ci->libraryId = I32();
        CheckLibrary(*ci->libraryId);
      }
      info = static_cast<uint32_t>(g_.infos.size());
      g_.infos.push_back(std::move(ci));
      // Set before the member values are read, because a nested record may be a ClassWithId that
      // names this enclosing object. The object's `info` is filled in below for the same reason.
      g_.objects[at].definesMetadata = true;
    }
    const ClassInfo& ci = *g_.infos[info];
    const size_t members = ci.memberNames.size();
    // Needed for ClassWithId above all: such a record takes nine bytes before its values, yet
    // claims as many slots as its metadata has members.
    Spend(members);
    const uint32_t first = NewValues(members);
    {
      FlatObject& o = g_.objects[at];
      o.info = info;
      o.inlineValue = inPlace;
      o.first = first;
      o.count = static_cast<uint32_t>(members);
    }
    for (size_t i = 0; i < members; ++i) {
      // Null when the record came without member types; each value is then read as a record of its
      // own.
      const MemberType* type = ci.types ? &(*ci.types)[i] : nullptr;
      // A member declared primitive is stored as bare bytes with no record type in front.
      if (type && type->kind == BinaryType::Primitive) {
        g_.values[first + i] = ReadPrimitive(type->primitive);
      } else {
        size_t nulls = 0;
        Value v = ReadValue(depth + 1, /*inArray=*/false, &nulls);
        g_.values[first + i] = v;
      }
    }
    return at;
  }

  // Leaves the elements in the stream and records only their type, byte offset and count; ToGraph
  // decodes them later. Booleans are checked here because Decode does not report bad ones.
  uint32_t ReadPrimitiveArray() {
    const uint32_t at = NewObject(FlatObject::kPrimitiveArray);
    const int32_t length = I32();
    const PrimitiveType type = PrimitiveTypeByte();
    const size_t size = PrimitiveSize(type);
    const size_t n = Count(length, size, "array length");
    Spend(n);
    if (type == PrimitiveType::Boolean) {
      for (size_t i = 0; i < n; ++i)
        if (b_[pos_ + i] > 1) Fail("bad boolean");
    }
    FlatObject& o = g_.objects[at];
    o.type = type;
    o.first = static_cast<uint32_t>(pos_);
    o.count = static_cast<uint32_t>(n);
    pos_ += n * size;
    return at;
  }

  // Only single-dimension arrays with no lower bound are read here; ArraySingleObject and
  // ArraySingleString records are refused where they appear.
  uint32_t ReadBinaryArray(int depth) {
    const uint32_t at = NewObject(FlatObject::kObjectArray);
    const auto arrayType = U8();
    if (arrayType != static_cast<uint8_t>(BinaryArrayType::Single)) Fail("only single-dimension arrays are read");
    if (I32() != 1) Fail("array rank must be 1");
    const int32_t length = I32();
    // The length is not compared with the bytes left, since a null run of a few bytes can fill
    // many elements. Spend bounds it instead.
    if (length < 0) Fail("negative array length");
    MemberType elementType = ReadTypeInfo(BinaryTypeByte());
    if (elementType.kind == BinaryType::Primitive) Fail("arrays of primitives must be ArraySinglePrimitive");
    const auto n = static_cast<size_t>(length);
    Spend(n);
    const uint32_t first = NewValues(n);  // Null until read
    const auto typeIndex = static_cast<uint32_t>(g_.elementTypes.size());
    g_.elementTypes.push_back(std::move(elementType));
    {
      FlatObject& o = g_.objects[at];
      // For an object array `info` is an index into elementTypes; for a class it is one into
      // infos.
      o.info = typeIndex;
      o.first = first;
      o.count = static_cast<uint32_t>(n);
    }
    size_t i = 0;
    while (i < n) {
      size_t nulls = 0;
      Value v = ReadValue(depth + 1, /*inArray=*/true, &nulls);
      if (nulls > 0) {
        // With five elements and three filled, two remain, so a run of 3 is refused. A single
        // ObjectNull leaves `nulls` at 0 and takes the other branch.
        if (nulls > n - i) Fail("null run past the array end");
        i += nulls;  // the slots are Null already
      } else {
        g_.values[first + i] = v;
        ++i;
      }
    }
    return at;
  }

  // A member or element written as a record. `nulls` gets the count of an ObjectNullMultiple
  // run, which only arrays may hold.
  Value ReadValue(int depth, bool inArray, size_t* nulls) {
    for (;;) {
      const RecordType t = RecordByte();
      switch (t) {
        // A library declaration may stand before any value. It yields no value itself, so the loop
        // goes on to the next record.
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
          if (!inArray) Fail("null run outside an array");
          *nulls = t == RecordType::ObjectNullMultiple256 ? U8() : Count(I32(), 0, "null count");
          if (*nulls == 0) Fail("empty null run");
          return Null{};
        }
        default: {
          int32_t id = 0;
          if (!ReadObjectRecord(t, depth, &id, /*inPlace=*/true)) {
            // Back onto the type byte, so the error gives the offset of the record.
            --pos_;
            Fail("unexpected record " + std::to_string(static_cast<int>(t)));
          }
          return ObjectRef{id};
        }
      }
    }
  }

  std::span<const uint8_t> b_;
  // Held by reference, so the limits must outlive the parser; ReadFlat builds and runs it in one
  // expression.
  const ReadLimits& limits_;
  size_t pos_ = 0;
  size_t spent_ = 0;
  FlatGraph g_;
  std::vector<int32_t> refs_;
};

// Copies strings and decodes primitive arrays, so their contents no longer depend on the stream
// bytes. Ids are unique by now, as NewObject refuses duplicates, so no emplace meets an existing
// key.
Graph ToGraph(const FlatGraph& f) {
  Graph g;
  g.rootId = f.rootId;
  g.libraries = f.libraries;
  g.objects.reserve(f.objects.size());
  for (const FlatObject& o : f.objects) {
    switch (o.kind) {
      case FlatObject::kClass: {
        const auto items = f.Items(o);
        // Objects that shared metadata in the stream get the same ClassInfo pointer, which lets
        // the writer use ClassWithId for them again.
        g.objects.emplace(o.id, ClassRecord{f.infos[o.info], {items.begin(), items.end()}, o.inlineValue});
        break;
      }
      case FlatObject::kString: g.objects.emplace(o.id, StringRecord{std::string(f.Text(o))}); break;
      case FlatObject::kPrimitiveArray: {
        PrimitiveArray a;
        a.type = o.type;
        a.items.reserve(o.count);
        const size_t size = PrimitiveSize(o.type);
        for (size_t i = 0; i < o.count; ++i) a.items.push_back(Decode(o.type, f.bytes.data() + o.first + i * size));
        g.objects.emplace(o.id, std::move(a));
        break;
      }
      case FlatObject::kObjectArray: {
        const auto items = f.Items(o);
        g.objects.emplace(o.id, ObjectArray{f.elementTypes[o.info], {items.begin(), items.end()}});
        break;
      }
    }
  }
  return g;
}

}  // namespace

// Gives null if the value is not a reference, its object is not found, or the object is of another
// kind, so callers need just one test.
const FlatObject* FlatGraph::Get(const Value& v, FlatObject::Kind kind) const {
  const auto* ref = std::get_if<ObjectRef>(&v);
  const FlatObject* o = ref ? Find(ref->id) : nullptr;
  return o && o->kind == kind ? o : nullptr;
}

// Searches the names in order, so the first match wins if a name occurs twice. Name i belongs to
// slot `first` + i.
const Value* FlatGraph::Member(const FlatObject& c, std::string_view name) const {
  if (c.kind != FlatObject::kClass) return nullptr;
  const auto& names = infos[c.info]->memberNames;
  for (size_t i = 0; i < names.size() && i < c.count; ++i) {
    if (names[i] == name) return &values[c.first + i];
  }
  return nullptr;
}

// Turns parse errors and failed allocations into a Failure, so neither reaches the caller as an
// exception.
Expected<FlatGraph> ReadFlat(std::span<const uint8_t> bytes, const ReadLimits& limits) {
  try {
    return Parser(bytes, limits).Run();
  } catch (const ParseError& e) {
    return Failure{e.message};
  } catch (const std::bad_alloc&) {
    return Failure{"out of memory"};
  }
}

// ToGraph allocates outside the handlers of ReadFlat, so it needs one of its own.
Expected<Graph> Read(std::span<const uint8_t> bytes, const ReadLimits& limits) {
  auto flat = ReadFlat(bytes, limits);
  if (!flat) return Failure{flat.error()};
  try {
    return ToGraph(flat.value());
  } catch (const std::bad_alloc&) {
    return Failure{"out of memory"};
  }
}

}  // namespace engine::nrbf
