#pragma once
// Reorders a question list by group: group -1 first, then the groups 0 and up in a random order
// of groups (each group keeping its list order), then group -2.
#include <algorithm>
#include <map>
#include <vector>

#include "engine/core/random.h"

namespace frameworks::tasks {

struct QuestionRandom {
  template <class Q, class GroupOf>
  static void Reorder(std::vector<Q>& questions, GroupOf groupOf) {
    std::vector<Q> first, last;
    std::map<int, std::vector<Q>> groups;
    for (Q& q : questions) {
      const int g = groupOf(q);
      if (g == -1)
        first.push_back(std::move(q));
      else if (g == -2)
        last.push_back(std::move(q));
      else
        groups[g].push_back(std::move(q));
    }
    std::vector<std::vector<Q>*> order;
    for (auto& [g, list] : groups) order.push_back(&list);
    for (int i = static_cast<int>(order.size()) - 1; i > 0; --i) std::swap(order[i], order[engine::Random::Range(0, i + 1)]);
    questions.clear();
    for (Q& q : first) questions.push_back(std::move(q));
    for (auto* list : order)
      for (Q& q : *list) questions.push_back(std::move(q));
    for (Q& q : last) questions.push_back(std::move(q));
  }
};

}  // namespace frameworks::tasks
