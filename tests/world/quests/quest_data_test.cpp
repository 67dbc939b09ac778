// The quest catalogue's ids and lines, and the shipped catalogue read as the town uses it.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "engine/content/resources.h"
#include "engine/core/log.h"
#include "engine/host/headless_host.h"
#include "world/quests/quest_data.h"
#include "world/quests/quest_state.h"

namespace {

using namespace world::quests;
using T = QuestsEnum::Type;
using C = QuestsEnum::Characters;

// Ids are appended in the order given, so an id's place in the braces is its place in the list.
// The tests rely on that: "50802" stands second, which matches its last two digits.
QuestsList List(T type, C giver, std::initializer_list<const char*> ids) {
  QuestsList l;
  l.Type = type;
  l.Characters = giver;
  for (const char* id : ids) l.Quests.emplace_back(id);
  return l;
}

// In these ids the first three digits pick the list and the last two count places from one:
// "50802" leads to the first story list of arheolog and its second entry. "50800" asks for place
// zero and finds nothing, and "50803" does not spill over into the later list of the same kind and
// giver.
TEST(QuestIds, AnIdNamesTheFirstListOfItsKindAndGiverAndAPlaceInIt) {
  QuestsDatabase db;
  db._questsDatabase = {List(T::story, C::arheolog, {"50801", "50802"}), List(T::story, C::hudojnik, {"50701"}),
                        List(T::story, C::arheolog, {"shadowed-1", "shadowed-2", "shadowed-3"}),
                        List(T::main, C::babulya, {"00001"})};
  struct Case {
    const char* id;
    const char* found;  // nullptr: none
  } cases[] = {
      {"50802", "50802"}, {"50701", "50701"}, {"00001", "00001"},
      {"50803", nullptr},  // past the first arheolog list; the second of that kind is never read
      {"50800", nullptr}, {"00002", nullptr}, {"10001", nullptr},
      // Preferences may hold anything: only five digits make an id.
      {"", nullptr}, {"5080", nullptr}, {"508021", nullptr}, {"5a802", nullptr}, {"-0802", nullptr},
      {" 0802", nullptr}, {"50８02", nullptr},
  };
  for (const Case& c : cases) {
    engine::LogCapture log;
    const auto q = db.GetQuest(c.id);
    if (c.found) {
      // The assertion ends the test on an empty result, so the dereference on the next line cannot
      // touch an optional without a value.
      ASSERT_TRUE(q.has_value()) << c.id;
      EXPECT_EQ(q->id, c.found);
    } else {
      EXPECT_FALSE(q.has_value()) << c.id;
    }
  }
}

// With the default cut at position 3 and size 2, "50802" yields "02", hence 2. "5x" ends before
// position 3, so there is nothing to number by: the number falls back to 0 and the whole id serves
// as the base.
TEST(QuestIds, AQuestNumbersItselfByItsLastTwoDigitsAndIsItsOwnParent) {
  QuestObject q("50802");
  EXPECT_EQ(q.SubId(), 2);
  EXPECT_EQ(q.BaseId(), "50802");
  EXPECT_EQ(q.ParentSubId(), q.SubId());
  QuestObject broken("5x");
  EXPECT_EQ(broken.SubId(), 0);
  EXPECT_EQ(broken.BaseId(), "5x");
}

// A part of a quest numbered by a piece of its id.
struct Part : IdentifiableQuestObject {
  // Unlike a QuestObject, a part starts without a parent. Position and size are set by hand so
  // that the cases can try cuts that the default 3 and 2 would not reach.
  Part(std::string i, int pos, int size) {
    id = std::move(i);
    idPos = pos;
    idSize = size;
  }
};

// The number is the piece of the given size at the position, and the base is everything up to the
// end of that piece. For "Q0012345" at 3 with size 2 the piece is "12" and the base its first five
// characters, "Q0012". At -1 with size 2 the end falls after one character, so the base is "Q" and
// the number 0.
TEST(QuestIds, SubIdAndBaseIdAreCutFromTheIdAtItsPositionAndSize) {
  struct Case {
    const char* id;
    int pos, size;
    int sub;
    const char* base;
  } cases[] = {
      {"Q0012345", 3, 2, 12, "Q0012"},  {"Q0012345", 1, 3, 1, "Q001"},   {"Q0012345", 5, 3, 345, "Q0012345"},
      {"Q0012345", 0, 1, 0, "Q"},       // not a number
      {"Q0012345", 6, 3, 0, "Q0012345"},  // runs past the end: nothing to number by, the whole id is the base
      {"Q0012345", 3, 0, 0, "Q00"},     {"Q0012345", -1, 2, 0, "Q"},    {"", 3, 2, 0, ""},
      {"50802", 3, 2, 2, "50802"},      {"50802", 1, 2, 8, "508"},
  };
  for (const Case& c : cases) {
    const Part p(c.id, c.pos, c.size);
    SCOPED_TRACE(std::string(c.id) + " at " + std::to_string(c.pos) + " size " + std::to_string(c.size));
    EXPECT_EQ(p.SubId(), c.sub);
    EXPECT_EQ(p.BaseId(), c.base);
  }
}

// The part's own piece is "345", yet its parent number is 2, since that comes from "50802" and not
// from the part's id. Later calls change nothing, not even one that passes null.
TEST(QuestIds, TheFirstParentGivenIsKeptAndNumbersThePart) {
  const QuestObject first("50802");
  const QuestObject second("50803");
  Part part("Q0012345", 5, 3);
  EXPECT_EQ(part.Parent(), nullptr);
  EXPECT_EQ(part.ParentSubId(), 0);
  part.Parent(&first);
  part.Parent(&second);
  part.Parent(nullptr);
  EXPECT_EQ(part.Parent(), &first);
  EXPECT_EQ(part.ParentSubId(), 2);
  // A copied part keeps its parent; a quest that was moved about in a list stays its own parent.
  const Part copy = part;
  EXPECT_EQ(copy.Parent(), &first);
  // The vector grows without a reserve, so its elements are relocated while it fills, and then the
  // whole list is copied and the source cleared. A parent pointer carried over from an old address
  // would show up in the comparison below.
  std::vector<QuestObject> quests;
  for (const char* id : {"50801", "50802", "50803", "50804", "50805"}) quests.emplace_back(id);
  std::vector<QuestObject> moved = quests;
  quests.clear();
  for (size_t i = 0; i < moved.size(); ++i) {
    EXPECT_EQ(moved[i].Parent(), &moved[i]) << i;
    EXPECT_EQ(moved[i].ParentSubId(), static_cast<int>(i) + 1) << i;
  }
  // Assignment must keep the same rule as copying: the target takes the id "50804", and with it
  // the number 4, but points to itself and not to moved[3].
  QuestObject assigned;
  assigned = moved[3];
  EXPECT_EQ(assigned.Parent(), &assigned);
  EXPECT_EQ(assigned.ParentSubId(), 4);
}

TEST(QuestIds, ANewQuestIsItsOwnParentAndTakesTheTitlesOfTheAuthoredCatalogue) {
  const QuestObject blank;
  EXPECT_EQ(blank.idPos, 3);
  EXPECT_EQ(blank.idSize, 2);
  EXPECT_EQ(blank.id, "");
  EXPECT_EQ(blank.Parent(), &blank);
  EXPECT_EQ(blank.localizedDatabase.get(), nullptr);  // no catalogue is being authored

  core::localization::LocalizedDatabase titles;
  QuestsDatabase authored;
  authored.localizedDatabase = &titles;
  // The constructor reads this shared pointer, so a quest made while it is set picks up the
  // catalogue's titles. It has to be cleared again before the local database goes out of scope, or
  // quests made later would read a dead object.
  QuestsDatabase::qdb = &authored;
  const QuestObject made("00101");
  QuestsDatabase::qdb = nullptr;
  EXPECT_EQ(made.id, "00101");
  EXPECT_EQ(made.idPos, 3);
  EXPECT_EQ(made.idSize, 2);
  EXPECT_EQ(made.Parent(), &made);
  EXPECT_EQ(made.localizedDatabase.get(), &titles);
  EXPECT_EQ(QuestObject("00102").localizedDatabase.get(), nullptr);
}

TEST(QuestLists, AListIsEmptyMadeForAKindAndGiverOrACopyOfAnother) {
  const QuestsList empty;
  EXPECT_EQ(empty.Type, T::main);
  EXPECT_EQ(empty.Characters, C::babulya);
  EXPECT_TRUE(empty.Quests.empty());
  QuestsList made(T::story, C::arheolog);
  EXPECT_EQ(made.Type, T::story);
  EXPECT_EQ(made.Characters, C::arheolog);
  EXPECT_TRUE(made.Quests.empty());
  made.Quests.emplace_back("50801");
  // The copy is taken between the two additions, so a size of 1 shows that the lists do not share
  // storage. The copied quest must also name itself as parent, not the quest it was copied from.
  const QuestsList copy(made);
  made.Quests.emplace_back("50802");
  EXPECT_EQ(copy.Type, T::story);
  EXPECT_EQ(copy.Characters, C::arheolog);
  ASSERT_EQ(copy.Quests.size(), 1u);  // a list of its own
  EXPECT_EQ(copy.Quests[0].id, "50801");
  EXPECT_EQ(copy.Quests[0].Parent(), &copy.Quests[0]);
}

// A fresh state already sets up the dialogue at its start and moves to the next state at its end.
// Lines are indexed from 0, so the fourth line has index 3 and its default answer points to 4, a
// line that does not exist until another is added.
TEST(QuestLines, ANewLineIsNumberedAfterTheOthersAndContinuesToTheOneAfterIt) {
  QuestState s;
  ASSERT_EQ(s.StartTechnicalActions.size(), 1u);
  EXPECT_NE(dynamic_cast<SetUpDialog*>(s.StartTechnicalActions[0].get()), nullptr);
  ASSERT_EQ(s.EndTechnicalActions.size(), 1u);
  EXPECT_NE(dynamic_cast<NextState*>(s.EndTechnicalActions[0].get()), nullptr);
  for (int i = 0; i < 3; ++i) s.AddReplica();
  s.AddReplica();
  ASSERT_EQ(s.Replicas().size(), 4u);
  auto* answer = dynamic_cast<EmptyDialogNode*>(s.Replicas()[3].Answer.get());
  ASSERT_NE(answer, nullptr);
  EXPECT_EQ(answer->attachedReplica, 4);
  EXPECT_FALSE(s.Replicas()[3].ReplicaOfAnotherCharacter);
}

TEST(Speakers, ABlankEmotionNameReadsEmpty) {
  DialogCharacterObject speaker;
  EXPECT_EQ(speaker.strEmotion(1), "Радость");
  speaker.emotions[2] = "  \t";
  EXPECT_EQ(speaker.strEmotion(2), "");
  EXPECT_EQ(speaker.strEmotion(6), "");
  EXPECT_EQ(speaker.strEmotion(-1), "");
}

// Every quest of the shipped catalogue is found by its own id, every state has a giver and three
// texts, and every answer leads to a line of its state.
TEST(ShippedQuests, EveryQuestResolvesAndEveryAnswerLeadsToALine) {
  engine::HeadlessHost host{std::string(KL_SOURCE_DIR) + "/content"};
  auto* db = engine::Resources::Load<QuestsDatabase>("Quests/QuestsDatabase");
  ASSERT_NE(db, nullptr);
  int quests = 0;
  for (const QuestsList& list : db->_questsDatabase) {
    for (const QuestObject& q : list.Quests) {
      ++quests;
      SCOPED_TRACE(q.id);
      // Looking a quest up by its own id checks its position too: a quest filed under the wrong
      // giver or in the wrong place would give back another quest or none.
      const auto found = db->GetQuest(q.id);
      ASSERT_TRUE(found.has_value());
      EXPECT_EQ(found->id, q.id);
      EXPECT_EQ(q.idPos, 3);
      EXPECT_EQ(q.idSize, 2);
      EXPECT_EQ(q.Parent(), &q);
      EXPECT_EQ(q.BaseId(), q.id);
      EXPECT_EQ(found->ParentSubId(), found->SubId());
      EXPECT_FALSE(q.cachedLocalizedString.en.empty());
      ASSERT_FALSE(q._states.empty());
      for (const auto& ref : q._states) {
        QuestState* s = ref.get();
        ASSERT_NE(s, nullptr);
        SCOPED_TRACE(s->id);
        ASSERT_NE(s->Character.get(), nullptr);
        for (const std::string* t : {&s->cachedLocalizedString.ru, &s->cachedLocalizedString.uz,
                                     &s->cachedLocalizedString.en})
          EXPECT_FALSE(t->empty());
        const int lines = static_cast<int>(s->Replicas().size());
        for (int i = 0; i < lines; ++i) {
          const ReplicaActionNode& line = s->Replicas()[static_cast<size_t>(i)];
          EXPECT_FALSE(line.cachedLocalizedString.uz.empty()) << "line " << i;
          EXPECT_FALSE(line.cachedLocalizedString.en.empty()) << "line " << i;
          ASSERT_NE(line.Answer, nullptr) << "line " << i;
          if (line.ReplicaOfAnotherCharacter) EXPECT_NE(line.EmotionOfCharacter.get(), nullptr) << "line " << i;
          // Answers that lead to no line fail this cast and are passed over. A two-way answer
          // carries a second target, which is checked separately. Targets are indexes from 0, so
          // in a state of three lines the highest that passes is 2.
          if (auto* a = dynamic_cast<NodeWithAttachedReplica*>(line.Answer.get())) {
            EXPECT_LT(a->attachedReplica, lines) << "line " << i;
            if (auto* two = dynamic_cast<DialogNode*>(a)) EXPECT_LT(two->attachedReplica2, lines) << "line " << i;
          }
        }
      }
    }
  }
  // Without a lower bound an empty catalogue would pass, because the loops above would have
  // nothing to check.
  EXPECT_GE(quests, 3);
}

// A first step can be authored as an asset of its own, with the quest it starts.
TEST(StartStates, AStartStateIsAnAssetThatHoldsItsQuest) {
  // The process id in the directory name keeps test processes running at the same time out of each
  // other's files.
  const auto root = std::filesystem::temp_directory_path() / ("kl-start-state-" + std::to_string(::getpid()));
  std::filesystem::create_directories(root / "Resources" / "Quests");
  // The stream is a temporary, so the file is closed and written out at the end of this statement,
  // before the host looks for it. "Quests/Start" below is this path without the Resources folder
  // and the suffix.
  std::ofstream(root / "Resources" / "Quests" / "Start.asset.json")
      << R"({"type": "StartQuestState", "id": "s1", "cachedLocalizedString": {"id": 0, "ru": "Начало", "uz": "Boshlanish", "en": "Start"},
            "_quest": {"id": "50802", "cachedLocalizedString": {"id": 0, "ru": "Раскопки", "uz": "Qazish", "en": "The dig"}}})";
  {
    // The inner block ends the host, and with it the use of the loaded asset, before the directory
    // is deleted.
    engine::HeadlessHost host{root.string()};
    auto* start = engine::Resources::Load<StartQuestState>("Quests/Start");
    ASSERT_NE(start, nullptr);
    EXPECT_EQ(start->cachedLocalizedString.en, "Start");
    EXPECT_EQ(start->_quest.id, "50802");
    EXPECT_EQ(start->_quest.cachedLocalizedString.en, "The dig");
    // The quest is a member of the state and filled from nested data, yet it must still be its own
    // parent, numbered 2 by the end of "50802".
    EXPECT_EQ(start->_quest.Parent(), &start->_quest);
    EXPECT_EQ(start->_quest.ParentSubId(), 2);
    EXPECT_TRUE(start->Replicas().empty());
  }
  std::filesystem::remove_all(root);
}

}  // namespace
