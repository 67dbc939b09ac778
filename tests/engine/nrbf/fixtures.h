#pragma once
// Streams laid out as the platform's serializer writes the three save-file graphs.
#include "stream_bytes.h"

namespace nrbf_test {

inline const std::string kAppLibrary = "Assembly-CSharp, Version=0.0.0.0, Culture=neutral, PublicKeyToken=null";
inline const std::string kItemClass = "FurnitureSaveAndLoad+FurnitureItem";
inline const std::string kListClass = "FurnitureSaveAndLoad+furnitureListStruct";
inline const std::string kItemT = kItemClass + ", " + kAppLibrary;

// {"IsRate": 1, "Other": -5}, Version 2.
inline Bytes PrefsStream() {
  Bytes b;
  b.Header(1).Append(DictionaryHead(1, kInt32T, 2, 3, 2, 3)).Append(PairArrayHead(3, kInt32T, 2));
  b.U8(4).ClassInfo(-4, PairName(kInt32T), {"key", "value"}).U8(1).U8(0).U8(8);
  b.String(5, "IsRate").I32(1);
  b.ClassWithId(-6, -4).String(7, "Other").I32(-5);
  return b.End();
}

inline const std::vector<float> kPlayer = {1.5f, 0.0f, -20.25f, 0.0f, 270.0f, 359.5f};
inline const std::vector<float> kRig = {3.0f, 4.0f, 5.0f, 10.0f, 20.0f, 30.0f};

// {"Player": kPlayer, "Rig": kRig}, Version 2; the arrays follow the pairs (forward references).
inline Bytes SaveDataStream() {
  Bytes b;
  b.Header(1).Append(DictionaryHead(1, kSingleArrayT, 2, 3, 2, 3)).Append(PairArrayHead(3, kSingleArrayT, 2));
  b.U8(4).ClassInfo(-4, PairName(kSingleArrayT), {"key", "value"}).U8(1).U8(7).U8(11);
  b.String(5, "Player").Ref(6);
  b.ClassWithId(-7, -4).String(8, "Rig").Ref(9);
  b.FloatArray(6, kPlayer).FloatArray(9, kRig);
  return b.End();
}

inline Bytes ItemClassHead(int32_t id, int32_t library) {
  Bytes b;
  b.U8(5).ClassInfo(id, kItemClass, {"name", "ID", "X", "Y", "Z", "Angle"});
  b.U8(1).U8(0).U8(0).U8(0).U8(0).U8(0).U8(8).U8(11).U8(11).U8(11).U8(11).I32(library);
  return b;
}

inline Bytes FurnitureRoot() {
  Bytes b;
  b.Header(1).Library(2, kAppLibrary);
  b.U8(5).ClassInfo(1, kListClass, {"furnitureData"}).U8(3).Str(DictName(kItemT)).I32(2).Ref(3);
  return b;
}

// {"Chair": {name "Chair", 0, 1, 0, 2, 90}, "Table": {name "Table", 0, -1.5, 0, 0.25, 180}}, Version 2.
// Each item's name is the key's string (a backward MemberReference).
inline Bytes FurnitureStream() {
  Bytes b = FurnitureRoot();
  b.Append(DictionaryHead(3, kItemT, 2, 3, 4, 5)).Append(PairArrayHead(5, kItemT, 2));
  b.U8(4).ClassInfo(-6, PairName(kItemT), {"key", "value"}).U8(1).U8(4).Str(kItemClass).I32(2);
  b.String(7, "Chair").Append(ItemClassHead(-8, 2)).Ref(7).I32(0).F32(1).F32(0).F32(2).F32(90);
  b.ClassWithId(-9, -6).String(10, "Table").ClassWithId(-11, -8).Ref(10).I32(0).F32(-1.5f).F32(0).F32(0.25f).F32(180);
  return b.End();
}

// A never-filled furniture dictionary: HashSize 0 and no KeyValuePairs member.
inline Bytes EmptyFurnitureStream() {
  Bytes b = FurnitureRoot();
  b.U8(4).ClassInfo(3, DictName(kItemT), {"Version", "Comparer", "HashSize"}).U8(0).U8(3).U8(0);
  b.U8(8).Str(kComparer).U8(8).I32(0).Ref(4).I32(0);
  b.U8(4).ClassInfo(4, kComparer, {});
  return b.End();
}

}  // namespace nrbf_test
