// The quest catalogue's ids and lines, and the shipped catalogue read as the town uses it.
#include <gtest/gtest.h>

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

QuestsList List(T type, C giver, std::initializer_list<const char*> ids) {
  QuestsList l;
  l.Type = type;
  l.Characters = giver;
  for (const char* id : ids) l.Quests.emplace_back(id);
  return l;
}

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
      ASSERT_TRUE(q.has_value()) << c.id;
      EXPECT_EQ(q->id, c.found);
    } else {
      EXPECT_FALSE(q.has_value()) << c.id;
    }
  }
}

TEST(QuestIds, AQuestNumbersItselfByItsLastTwoDigitsAndIsItsOwnParent) {
  QuestObject q("50802");
  EXPECT_EQ(q.SubId(), 2);
  EXPECT_EQ(q.BaseId(), "50802");
  EXPECT_EQ(q.ParentSubId(), q.SubId());
  QuestObject broken("5x");
  EXPECT_EQ(broken.SubId(), 0);
  EXPECT_EQ(broken.BaseId(), "5x");
}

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
      const auto found = db->GetQuest(q.id);
      ASSERT_TRUE(found.has_value());
      EXPECT_EQ(found->id, q.id);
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
          if (auto* a = dynamic_cast<NodeWithAttachedReplica*>(line.Answer.get())) {
            EXPECT_LT(a->attachedReplica, lines) << "line " << i;
            if (auto* two = dynamic_cast<DialogNode*>(a)) EXPECT_LT(two->attachedReplica2, lines) << "line " << i;
          }
        }
      }
    }
  }
  EXPECT_GE(quests, 3);
}

}  // namespace
