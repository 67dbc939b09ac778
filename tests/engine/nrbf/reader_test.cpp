/*
 * Checks that MS-NRBF bytes decode into the right object graph and that malformed bytes end in a
 * specific error. A test lays out records with Bytes or takes a stream from the fixtures, hands it
 * to Read or ReadRecordDictionaryRoot, and checks the result before using its value. In a graph,
 * Get finds an object by reference and Member gives a field by name, which may itself be a
 * reference to pass back to Get. Many refusals are matched by a fragment of the message, so
 * rewording the reader's errors breaks them. Ids, counts and type codes are written by hand, so
 * changing one record means keeping the rest of its stream consistent.
 */
#include "engine/nrbf/reader.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <limits>

#include "engine/nrbf/dictionaries.h"
#include "engine/nrbf/writer.h"
#include "fixtures.h"

namespace engine::nrbf {
namespace {

using namespace nrbf_test;

// Names object 1 as the root, so a stream built on it must contain an object with id 1 to be
// accepted. The record takes 17 bytes: one type byte and four 32-bit integers.
Bytes Header() {
  Bytes b;
  b.Header(1);
  return b;
}

TEST(NrbfReader, ForwardReferencesAndClassWithIdResolve) {
  // The stream is a temporary that is gone after this statement, so the checks below rely on the
  // graph owning its data.
  const auto g = Read(SaveDataStream().Data());
  ASSERT_TRUE(g) << g.error();
  const auto* dict = g.value().Get<ClassRecord>(ObjectRef{1});
  ASSERT_NE(dict, nullptr);
  const auto* pairs = g.value().Get<ObjectArray>(*dict->Member("KeyValuePairs"));
  ASSERT_NE(pairs, nullptr);
  ASSERT_EQ(pairs->items.size(), 2u);
  const auto* first = g.value().Get<ClassRecord>(pairs->items[0]);
  const auto* second = g.value().Get<ClassRecord>(pairs->items[1]);
  ASSERT_TRUE(first && second);
  // info is a shared pointer, so equality here means one and the same ClassInfo object, not two
  // with equal contents.
  EXPECT_EQ(first->info, second->info);  // ClassWithId shares the first pair's metadata
  EXPECT_TRUE(second->inlineValue);
  EXPECT_EQ(g.value().Get<PrimitiveArray>(*second->Member("value"))->items.size(), 6u);
}

TEST(NrbfReader, LibraryJustBeforeAnInlineRecord) {
  // The item class lives in a second library, declared right before the item's record.
  Bytes b = FurnitureRoot();
  // The ids have to line up: dictionary 3 refers to comparer 4 and pair array 5, and the array
  // head that follows must therefore carry id 5.
  b.Append(DictionaryHead(3, kItemT, 1, 3, 4, 5)).Append(PairArrayHead(5, kItemT, 1));
  b.U8(4).ClassInfo(-6, PairName(kItemT), {"key", "value"}).U8(1).U8(2);  // value typed as Object
  // The library record arrives where the pair's value is due but is not a value itself. The reader
  // has to register id 20 and then take the next record as the member.
  b.String(7, "Lamp").Library(20, "Other, Version=1.0.0.0").Append(ItemClassHead(-8, 20));
  // Fields are checked by position: the name is field 0, the integer field 1, and the four floats
  // fields 2 to 5, which puts 45 last.
  b.String(9, "Lamp2").I32(0).F32(1).F32(2).F32(3).F32(45).End();
  const auto r = ReadRecordDictionaryRoot(b.Data());
  ASSERT_TRUE(r) << r.error();
  ASSERT_EQ(r.value().entries.size(), 1u);
  EXPECT_EQ(r.value().entries[0].second.fields[0].value, Field::Value(std::string("Lamp2")));
  EXPECT_EQ(r.value().entries[0].second.fields[5].value, Field::Value(45.0f));
}

TEST(NrbfReader, UntypedClassRecordsAndNullRuns) {
  // ClassWithMembers-style records carry primitives as MemberPrimitiveTyped; arrays may hold
  // runs of nulls.
  Bytes b = Header();
  b.Library(2, "Lib").U8(3).ClassInfo(1, "Holder", {"n", "list"}).I32(2);
  // Record 8 carries its own type code, here 8 for Int32, because the class record above lists
  // member names without types.
  b.U8(8).U8(8).I32(42).Ref(3);
  b.U8(7).I32(3).U8(0).I32(1).I32(300).U8(2);  // 300 objects
  // The pieces must fill the array exactly: 3 nulls (indices 0 to 2), "mid" at 3, 295 nulls (4 to
  // 298) and a single null at 299 make 300.
  b.U8(13).U8(3).String(4, "mid").U8(14).I32(295).U8(10).End();
  const auto g = Read(b.Data());
  ASSERT_TRUE(g) << g.error();
  const auto* holder = g.value().Get<ClassRecord>(ObjectRef{1});
  EXPECT_EQ(std::get<Primitive>(*holder->Member("n")), Primitive(int32_t{42}));
  const auto* list = g.value().Get<ObjectArray>(*holder->Member("list"));
  ASSERT_EQ(list->items.size(), 300u);
  EXPECT_TRUE(std::holds_alternative<Null>(list->items[2]));
  EXPECT_EQ(g.value().Get<StringRecord>(list->items[3])->value, "mid");
  EXPECT_TRUE(std::holds_alternative<Null>(list->items[299]));
}

// One stream that Read must refuse. The error is searched for as a substring, so it should be
// specific enough not to match a different failure.
struct BadStream {
  const char* name;
  Bytes bytes;
  const char* error;  // part of the expected message
};

std::vector<BadStream> BadStreams() {
  // Stops right after the member count, 28 bytes in, with no names following. The refusal must
  // therefore come from the count itself.
  const auto classHead = [](int32_t members) {
    Bytes b = Header();
    b.U8(4).I32(1).Str("C").I32(members);
    return b;
  };
  std::vector<BadStream> v;
  v.push_back({"empty", Bytes(), "truncated"});
  v.push_back({"no header", Bytes().U8(4), "not an MS-NRBF"});
  // Same layout as Bytes::Header, but with major version 2 in place of 1.
  v.push_back({"header version 2", Bytes().U8(0).I32(1).I32(-1).I32(2).I32(0), "header"});
  v.push_back({"no message end", Header(), "truncated"});
  v.push_back({"method call", Header().U8(21), "unexpected record 21"});
  v.push_back({"unknown record", Header().U8(99), "unexpected record 99"});
  v.push_back({"root missing", Header().String(2, "x").End(), "root object 1 missing"});
  v.push_back({"dangling reference", Header().U8(4).ClassInfo(1, "C", {"a"}).U8(2).Ref(7).End(), "missing object 7"});
  v.push_back({"duplicate id", Header().String(1, "a").String(1, "b").End(), "duplicate object id"});
  v.push_back({"object id 0", Header().String(0, "a").End(), "object id 0"});
  // The length byte announces 127 bytes while only the message end follows.
  v.push_back({"string length past end", Header().U8(6).I32(1).U8(0x7F).End(), "truncated"});
  // Four continuation bytes already supply 28 bits, so a fifth byte has room for only 4 more in a
  // 32-bit length; 0x7F sets 7.
  v.push_back({"string length over 5 bytes", Header().U8(6).I32(1).U8(0xFF).U8(0xFF).U8(0xFF).U8(0xFF).U8(0x7F),
               "bad string length"});
  // The length decodes to 1 + 0 * 128 + 4 * 16384 = 65537. Those bytes are absent too, so the
  // expected message also fixes that the size limit is tested before the remaining length.
  v.push_back({"string too long", Header().U8(6).I32(1).U8(0x81).U8(0x80).U8(0x04).End(), "string too long"});
  // C0 80 is an overlong encoding of NUL, which UTF-8 forbids.
  v.push_back({"invalid UTF-8", Header().U8(6).I32(1).U8(2).U8(0xC0).U8(0x80).End(), "not UTF-8"});
  v.push_back({"negative member count", classHead(-1), "negative member count"});
  v.push_back({"member count past end", classHead(1000000), "member count exceeds"});
  v.push_back({"class id unknown", Header().ClassWithId(1, 5).End(), "metadata 5 not seen"});
  v.push_back({"unknown library", Header().U8(5).ClassInfo(1, "C", {}).I32(9).End(), "unknown library 9"});
  v.push_back({"bad member type", Header().U8(4).ClassInfo(1, "C", {"a"}).U8(9).End(), "bad member type"});
  v.push_back({"decimal member", Header().U8(4).ClassInfo(1, "C", {"a"}).U8(0).U8(5).End(), "unsupported primitive"});
  v.push_back({"array rank 2", Header().U8(7).I32(1).U8(0).I32(2).End(), "rank"});
  v.push_back({"jagged array", Header().U8(7).I32(1).U8(1).I32(1).End(), "single-dimension"});
  v.push_back({"primitive array past end", Header().U8(15).I32(1).I32(1000).U8(11).End(), "array length exceeds"});
  // The array has 2 elements and the run claims 3.
  v.push_back({"null run past array end", Header().U8(7).I32(1).U8(0).I32(1).I32(2).U8(2).U8(13).U8(3).End(),
               "null run past"});
  v.push_back({"null run in a member", Header().U8(4).ClassInfo(1, "C", {"a"}).U8(2).U8(13).U8(2).End(),
               "null run outside"});
  v.push_back({"bad boolean", Header().U8(4).ClassInfo(1, "C", {"a"}).U8(0).U8(1).U8(2).End(), "bad boolean"});
  // The first element is a valid 1 and the second a 3, so checking only the start of the array
  // would miss it.
  v.push_back({"bad boolean in an array", Header().U8(15).I32(1).I32(2).U8(1).U8(1).U8(3).End(), "bad boolean"});
  // Array records other than single-dimension BinaryArray and ArraySinglePrimitive.
  v.push_back({"single object array", Header().U8(16).I32(1).I32(0).End(), "unexpected record 16"});
  v.push_back({"single string array", Header().U8(17).I32(1).I32(0).End(), "unexpected record 17"});
  v.push_back({"single array with offset", Header().U8(7).I32(1).U8(3).I32(1).End(), "single-dimension"});
  v.push_back({"nested object array", Header().U8(4).ClassInfo(1, "C", {"a"}).U8(2).U8(16).I32(2).I32(0).End(),
               "unexpected record 16"});
  // A member or element type naming a library the stream never declared, as the writer refuses.
  v.push_back({"member type of an undeclared library", Header().U8(4).ClassInfo(1, "C", {"a"}).U8(4).Str("T").I32(9).End(),
               "unknown library 9"});
  v.push_back({"element type of an undeclared library", Header().U8(7).I32(1).U8(0).I32(1).I32(0).U8(4).Str("T").I32(9).End(),
               "unknown library 9"});
  // Ids index a dense table: none may exceed what the stream could hold.
  v.push_back({"object id past the stream", Header().String(1 << 20, "a").End(), "out of range"});
  v.push_back({"value type id past the stream", Header().U8(4).ClassInfo(-(1 << 20), "C", {}).End(), "out of range"});
  // The lowest 32-bit integer has no positive counterpart, so a range check that simply negates
  // the id would overflow.
  v.push_back({"lowest id", Header().String(std::numeric_limits<int32_t>::min(), "a").End(), "out of range"});
  // Id 2 does exist, but as a string. Finding an object under the metadata id is not enough: it
  // has to be one that brought class metadata.
  v.push_back({"class metadata named by a plain id", Header().String(2, "a").ClassWithId(1, 2).End(), "metadata 2 not seen"});
  return v;
}

TEST(NrbfReader, BadStreamsGiveClearErrors) {
  for (const auto& c : BadStreams()) {
    const auto r = Read(c.bytes.Data());
    ASSERT_FALSE(r) << c.name;
    EXPECT_NE(r.error().find(c.error), std::string::npos) << c.name << ": " << r.error();
  }
}

TEST(NrbfReader, AnUndeclaredLibraryIsRefusedByReaderAndWriter) {
  Graph g;
  // The library id occurs only inside the member's type; the class itself names no library. This
  // reaches the check on member types rather than the one on class records.
  auto info = std::make_shared<ClassInfo>(ClassInfo{"C", std::nullopt, {"a"}, std::vector<MemberType>{MemberType::Class("T", 9)}});
  g.objects.emplace(1, ClassRecord{info, {Null{}}, false});
  const auto written = Write(g);
  ASSERT_FALSE(written);
  EXPECT_NE(written.error().find("unknown library 9"), std::string::npos) << written.error();

  const auto read = Read(Header().U8(4).ClassInfo(1, "C", {"a"}).U8(4).Str("T").I32(9).U8(10).End().Data());
  ASSERT_FALSE(read);
  EXPECT_NE(read.error().find("unknown library 9"), std::string::npos) << read.error();
  // Declaring library 9 is the only change to the graph, so the success below shows that the
  // missing declaration was what made Write refuse it.
  g.libraries.emplace(9, "Lib");
  const auto declared = Write(g);
  ASSERT_TRUE(declared) << declared.error();
  EXPECT_TRUE(Read(declared.value()));
}

TEST(NrbfReader, IdsAnywhereInTheStreamsRangeResolve) {
  // Sparse, negative and out-of-order ids, as long as the stream could hold that many objects.
  Bytes b;
  // The root's three members are a reference forward to -30, a string stored in place with id 3,
  // and a reference back to that string.
  b.Header(40).U8(4).ClassInfo(40, "C", {"a", "b", "c"}).U8(2).U8(2).U8(2);
  b.Ref(-30).String(3, "x").Ref(3);
  b.U8(4).ClassInfo(-30, "V", {}).End();
  // Guards the test's own premise: the stream is 66 bytes long, so id 40 stays in range.
  // Shortening the stream or raising the id could turn this into a refusal.
  ASSERT_LT(40u, b.Size());
  const auto g = Read(b.Data());
  ASSERT_TRUE(g) << g.error();
  const auto* root = g.value().Get<ClassRecord>(ObjectRef{40});
  ASSERT_NE(root, nullptr);
  EXPECT_NE(g.value().Get<ClassRecord>(*root->Member("a")), nullptr);
  EXPECT_EQ(g.value().Get<StringRecord>(*root->Member("c"))->value, "x");
}

TEST(NrbfReader, CollidingIdsAreRefusedAtOnce) {
  // Ids that all fall into one bucket of a hash table sized for the stream: the first one past
  // what the stream can hold ends the read, whatever follows.
  Bytes b = Header();
  // The largest id is 2000 * 1000003 = 2000006000, which still fits in int32_t; a larger count or
  // factor could overflow.
  for (int32_t i = 1; i <= 2000; ++i) b.String(i * 1000003, "s");
  b.End();
  const auto r = Read(b.Data());
  ASSERT_FALSE(r);
  // The offset proves that the first string ends the read: 17 header bytes, 1 type byte and 4 id
  // bytes put the reader at 22.
  EXPECT_NE(r.error().find("object id 1000003 out of range (offset 22)"), std::string::npos) << r.error();
}

TEST(NrbfReader, FuzzSeedsReadAsTheirNamesSay) {
  // The seed corpus holds the real save files and the crafted streams the reader must refuse.
  const std::filesystem::path dir = std::filesystem::path(KL_SOURCE_DIR) / "tests/fuzz/corpus/nrbf";
  const std::pair<const char*, const char*> refused[] = {
      {"colliding_ids.dat", "out of range"},
      {"undeclared_library_member.dat", "unknown library 9"},
      {"single_object_array.dat", "unexpected record 16"},
      {"single_string_array.dat", "unexpected record 17"},
      {"jagged_array.dat", "single-dimension"},
  };
  for (const auto& [name, error] : refused) {
    std::ifstream in(dir / name, std::ios::binary);
    // Without this check a missing file would look like an empty stream and fail below with a
    // misleading truncation message.
    ASSERT_TRUE(in) << name;
    const std::vector<uint8_t> bytes{std::istreambuf_iterator<char>(in), {}};
    const auto r = Read(bytes);
    ASSERT_FALSE(r) << name;
    EXPECT_NE(r.error().find(error), std::string::npos) << name << ": " << r.error();
  }
  for (const char* name : {"furniture.dat", "furniture_empty.dat", "save_data.dat", "save_prefs.dat"}) {
    std::ifstream in(dir / name, std::ios::binary);
    // A file that cannot be opened gives no bytes, which Read refuses as truncated, so a missing
    // seed fails here as well.
    const std::vector<uint8_t> bytes{std::istreambuf_iterator<char>(in), {}};
    EXPECT_TRUE(Read(bytes)) << name;
  }
}

TEST(NrbfReader, NestingDepthIsBounded) {
  // Each class holds the next one in place: deeper than the limit must fail, not recurse on.
  Bytes b = Header();
  // Each record's only member is the record written by the next pass, which nests 20 classes; the
  // null after the loop fills the innermost one.
  for (int i = 1; i <= 20; ++i) b.U8(4).ClassInfo(i, "N", {"next"}).U8(2);
  b.U8(10).End();
  const auto r = Read(b.Data());
  ASSERT_FALSE(r);
  EXPECT_NE(r.error().find("nested too deeply"), std::string::npos);

  ReadLimits deep;
  // The same bytes pass with a limit of 32, so depth alone caused the refusal above.
  deep.maxDepth = 32;
  EXPECT_TRUE(Read(b.Data(), deep));
}

TEST(NrbfReader, SizeLimitsHold) {
  ReadLimits small;
  small.maxBytes = 100;
  // This fixture reads successfully under the default limits, so only maxBytes can be the cause
  // here.
  EXPECT_FALSE(Read(SaveDataStream().Data(), small));

  // A single ObjectNullMultiple may not conjure up more elements than the value budget.
  Bytes b = Header();
  // Array length and null run agree at 2147483647, so neither the run check nor the structure
  // objects. The whole stream is 38 bytes, which is why input size cannot bound the result.
  b.U8(7).I32(1).U8(0).I32(1).I32(0x7FFFFFFF).U8(2).U8(14).I32(0x7FFFFFFF).End();
  const auto r = Read(b.Data());
  ASSERT_FALSE(r);
  EXPECT_NE(r.error().find("graph too large"), std::string::npos);
}

TEST(NrbfReader, EveryTruncationFailsCleanly) {
  for (const auto& stream : {PrefsStream(), SaveDataStream(), FurnitureStream(), EmptyFurnitureStream()}) {
    const auto& bytes = stream.Data();
    // Stops one short of the full size, because the complete stream is valid; n = 0 covers empty
    // input.
    for (size_t n = 0; n < bytes.size(); ++n) {
      EXPECT_FALSE(Read(std::span(bytes.data(), n))) << "prefix of " << n << " bytes";
    }
  }
}

TEST(NrbfReader, SingleByteChangesNeverCrash) {
  // Not a proof, but cheap: every byte of a real stream set to values that hit length and
  // type fields in interesting ways.
  for (const auto& stream : {SaveDataStream(), FurnitureStream()}) {
    // A copy, since Data() gives a const reference and the bytes are altered in place.
    auto bytes = stream.Data();
    for (size_t i = 0; i < bytes.size(); ++i) {
      const uint8_t old = bytes[i];
      for (uint8_t v : {uint8_t{0x00}, uint8_t{0x01}, uint8_t{0x09}, uint8_t{0x7F}, uint8_t{0x80}, uint8_t{0xFF}}) {
        bytes[i] = v;
        (void)ReadRecordDictionaryRoot(bytes);
        (void)ReadFloatArrayDictionary(bytes);
      }
      // Restored before moving on, so that no stream ever differs from the original in more than
      // one byte.
      bytes[i] = old;
    }
  }
}

}  // namespace
}  // namespace engine::nrbf
