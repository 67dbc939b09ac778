/*
 * Writes the objects reachable from a graph's root as an MS-NRBF stream. Emitter works through a
 * queue that starts with the root: WriteObject writes one object, and WriteValue decides for each
 * reference whether the target is written on the spot or only referred to and queued. Strings and
 * classes marked inline are nested at their first use; other objects become top-level records. The
 * sets of written ids, libraries and class metadata persist over the whole run, so that each is
 * written in full once and then referred to by id.
 */
#include "engine/nrbf/writer.h"

#include <cstring>
#include <deque>
#include <set>
#include <string>
#include <unordered_map>
#include <unordered_set>

#include "engine/nrbf/length_prefixed.h"

namespace engine::nrbf {
namespace {

// Carries a message from any depth of the writing code to Write, which makes it a Failure.
struct WriteError {
  std::string message;
};

class Emitter {
 public:
  explicit Emitter(const Graph& g) : g_(g) {}

  std::vector<uint8_t> Run() {
    out_.reserve(64 + g_.objects.size() * 16);
    written_.reserve(g_.objects.size());
    queued_.reserve(g_.objects.size());
    Record(RecordType::SerializedStreamHeader);
    I32(g_.rootId);
    // These three values are the only ones that the reader's header check accepts.
    I32(-1);
    I32(1);
    I32(0);
    queue_.push_back(g_.rootId);
    while (!queue_.empty()) {
      const int32_t id = queue_.front();
      queue_.pop_front();
      if (written_.count(id)) continue;
      // Queued objects start again at depth 0, so long chains of references add neither depth nor
      // recursion.
      WriteObject(id, Find(id), 0);
    }
    Record(RecordType::MessageEnd);
    return std::move(out_);
  }

 private:
  [[noreturn]] static void Fail(std::string what) { throw WriteError{std::move(what)}; }

  void U8(uint8_t v) { out_.push_back(v); }
  template <class T>
  void Raw(T v) {
    const size_t at = out_.size();
    out_.resize(at + sizeof(T));
    std::memcpy(out_.data() + at, &v, sizeof(T));
  }
  void I32(int32_t v) { Raw(v); }
  void Record(RecordType t) { U8(static_cast<uint8_t>(t)); }
  void String(const std::string& s) {
    if (!AppendLengthPrefixed(out_, s)) Fail("string too long");
  }

  void PrimitiveValue(const Primitive& p) {
    std::visit([this](auto v) {
      // A boolean is written as an explicit 0 or 1, the only two bytes the reader accepts for one.
      if constexpr (std::is_same_v<decltype(v), bool>) {
        U8(v ? 1 : 0);
      } else {
        Raw(v);
      }
    }, p);
  }

  const Object& Find(int32_t id) const {
    const Object* o = g_.Find(id);
    if (!o) Fail("reference to missing object " + std::to_string(id));
    return *o;
  }

  // Must be called before the first byte of the record that needs the library, because the
  // declaration is a record itself and would otherwise land in the middle of another.
  void Library(int32_t id) {
    if (librariesWritten_.count(id)) return;
    const auto it = g_.libraries.find(id);
    if (it == g_.libraries.end()) Fail("class of unknown library " + std::to_string(id));
    Record(RecordType::BinaryLibrary);
    I32(id);
    String(it->second);
    librariesWritten_.insert(id);
  }

  void TypeKinds(const std::vector<MemberType>& types) {
    for (const auto& t : types) U8(static_cast<uint8_t>(t.kind));
  }
  void TypeInfo(const MemberType& t) {
    switch (t.kind) {
      case BinaryType::Primitive:
      case BinaryType::PrimitiveArray: U8(static_cast<uint8_t>(t.primitive)); break;
      case BinaryType::SystemClass: String(t.className); break;
      case BinaryType::Class:
        String(t.className);
        I32(t.libraryId);
        break;
      default: break;
    }
  }

  void WriteObject(int32_t id, const Object& o, int depth) {
    if (depth > 64) Fail("value types nested too deeply");
    // Marked before the contents are written, so an object that refers back to itself gets a
    // MemberReference instead of endless recursion.
    written_.insert(id);
    if (const auto* c = std::get_if<ClassRecord>(&o)) return WriteClass(id, *c, depth);
    if (const auto* s = std::get_if<StringRecord>(&o)) {
      Record(RecordType::BinaryObjectString);
      I32(id);
      String(s->value);
      return;
    }
    if (const auto* a = std::get_if<PrimitiveArray>(&o)) {
      if (PrimitiveSize(a->type) == 0) Fail("unsupported primitive array type");
      Record(RecordType::ArraySinglePrimitive);
      I32(id);
      I32(static_cast<int32_t>(a->items.size()));
      U8(static_cast<uint8_t>(a->type));
      for (const auto& p : a->items) {
        // Elements carry no type of their own, so one of another size would shift everything after
        // it.
        if (TypeOf(p) != a->type) Fail("array element of another type");
        PrimitiveValue(p);
      }
      return;
    }
    const auto& arr = std::get<ObjectArray>(o);
    if (arr.elementType.kind == BinaryType::Primitive) Fail("object array of primitives");
    // Comes before the array's record byte, for the reason given at Library.
    if (arr.elementType.kind == BinaryType::Class) Library(arr.elementType.libraryId);
    Record(RecordType::BinaryArray);
    I32(id);
    U8(static_cast<uint8_t>(BinaryArrayType::Single));
    I32(1);
    I32(static_cast<int32_t>(arr.items.size()));
    U8(static_cast<uint8_t>(arr.elementType.kind));
    TypeInfo(arr.elementType);
    // Joins neighbouring nulls into one record: 1 null gives ObjectNull, 3 give
    // ObjectNullMultiple256 with a count byte of 3, and 300 give ObjectNullMultiple with an int32
    // count, since a byte holds at most 255.
    for (size_t i = 0; i < arr.items.size();) {
      if (std::holds_alternative<Null>(arr.items[i])) {
        size_t run = 1;
        while (i + run < arr.items.size() && std::holds_alternative<Null>(arr.items[i + run])) ++run;
        if (run == 1) {
          Record(RecordType::ObjectNull);
        } else if (run < 256) {
          Record(RecordType::ObjectNullMultiple256);
          U8(static_cast<uint8_t>(run));
        } else {
          Record(RecordType::ObjectNullMultiple);
          I32(static_cast<int32_t>(run));
        }
        i += run;
        continue;
      }
      WriteValue(arr.items[i], nullptr, depth);
      ++i;
    }
  }

  void WriteClass(int32_t id, const ClassRecord& c, int depth) {
    if (!c.info) Fail("class record without metadata");
    const ClassInfo& info = *c.info;
    if (c.values.size() != info.memberNames.size()) Fail("class " + info.name + ": value count differs from members");
    if (info.types && info.types->size() != info.memberNames.size()) Fail("class " + info.name + ": type count differs");
    // Looked up by address, not by content: two equal ClassInfo objects at different addresses
    // each get their metadata written.
    const auto seen = metadataIds_.find(c.info.get());
    if (seen != metadataIds_.end()) {
      Record(RecordType::ClassWithId);
      I32(id);
      I32(seen->second);
    } else {
      if (info.libraryId) Library(*info.libraryId);
      // Members may name libraries other than that of the class, and these too must be declared
      // before the record starts.
      if (info.types) {
        for (const auto& t : *info.types) {
          if (t.kind == BinaryType::Class) Library(t.libraryId);
        }
      }
      const bool system = !info.libraryId;
      Record(info.types ? (system ? RecordType::SystemClassWithMembersAndTypes : RecordType::ClassWithMembersAndTypes)
                        : (system ? RecordType::SystemClassWithMembers : RecordType::ClassWithMembers));
      I32(id);
      String(info.name);
      I32(static_cast<int32_t>(info.memberNames.size()));
      for (const auto& n : info.memberNames) String(n);
      if (info.types) {
        // All kinds come first, then all details, in the order in which ReadClass takes them.
        TypeKinds(*info.types);
        for (const auto& t : *info.types) TypeInfo(t);
      }
      if (info.libraryId) I32(*info.libraryId);
      // Entered before the values are written, so a nested object of the same class can already
      // use ClassWithId with this id.
      metadataIds_.emplace(c.info.get(), id);
    }
    for (size_t i = 0; i < c.values.size(); ++i) {
      WriteValue(c.values[i], info.types ? &(*info.types)[i] : nullptr, depth);
    }
  }

  void WriteValue(const Value& v, const MemberType* type, int depth) {
    const bool primitiveMember = type && type->kind == BinaryType::Primitive;
    if (const auto* p = std::get_if<Primitive>(&v)) {
      // A member declared primitive is written as bare bytes, so its value must match the declared
      // type exactly; elsewhere the type goes in front.
      if (primitiveMember) {
        if (TypeOf(*p) != type->primitive) Fail("member value of another primitive type");
        PrimitiveValue(*p);
      } else {
        Record(RecordType::MemberPrimitiveTyped);
        U8(static_cast<uint8_t>(TypeOf(*p)));
        PrimitiveValue(*p);
      }
      return;
    }
    // A null or a reference needs a record type byte, and the reader expects none for such a
    // member.
    if (primitiveMember) Fail("primitive member without a primitive value");
    if (std::holds_alternative<Null>(v)) {
      Record(RecordType::ObjectNull);
      return;
    }
    const int32_t id = std::get<ObjectRef>(v).id;
    const Object& target = Find(id);
    const auto* cls = std::get_if<ClassRecord>(&target);
    const bool inPlace = std::holds_alternative<StringRecord>(target) || (cls && cls->inlineValue);
    const bool written = written_.count(id) != 0;
    // Only the first use is nested; later uses become references to the id already written.
    if (inPlace && !written) {
      WriteObject(id, target, depth + 1);
      return;
    }
    Record(RecordType::MemberReference);
    I32(id);
    // An object referred to several times before its turn is queued once, since insert reports
    // whether the id is new.
    if (!written && queued_.insert(id).second) queue_.push_back(id);
  }

  const Graph& g_;
  std::vector<uint8_t> out_;
  std::deque<int32_t> queue_;
  std::unordered_set<int32_t> written_;
  std::unordered_set<int32_t> queued_;
  std::set<int32_t> librariesWritten_;
  // Maps each metadata block to the id of the object that carried it, which is what ClassWithId
  // records name.
  std::unordered_map<const ClassInfo*, int32_t> metadataIds_;
};

}  // namespace

// On an error the partly filled buffer is dropped with the Emitter, and the caller gets only the
// message.
Expected<std::vector<uint8_t>> Write(const Graph& graph) {
  try {
    return Emitter(graph).Run();
  } catch (const WriteError& e) {
    return Failure{e.message};
  }
}

}  // namespace engine::nrbf
