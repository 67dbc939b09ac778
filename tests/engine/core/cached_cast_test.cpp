// Asking a game object for its components by type keeps dynamic_cast's answer per type of
// component: the kept answers must be dynamic_cast's own, for bases that are not first, for
// types without the asked one, for more types than the cache has room for, and across threads.
#include "engine/core/cached_cast.h"

#include <gtest/gtest.h>

#include <memory>
#include <thread>
#include <utility>
#include <vector>

#include "engine/core/game_object.h"
#include "engine/host/headless_host.h"

using namespace engine;

namespace {

struct Shape {
  virtual ~Shape() = default;
  double area = 0;
};
struct Tag {
  virtual ~Tag() = default;
  int tag = 7;
};

// A component whose interfaces sit after its Component part, so the cast moves the pointer.
struct Door : Component, Shape, Tag {};
struct Window : Component, Tag {};
struct Plain : Component {};

template <int N>
struct Kind : Component, Shape {
  char pad[N % 5 + 1];
};

// Two hundred component types: more than the cache's slots, so they meet in them.
template <int... N>
std::vector<std::unique_ptr<Component>> Kinds(std::integer_sequence<int, N...>) {
  std::vector<std::unique_ptr<Component>> out;
  (out.push_back(std::make_unique<Kind<N>>()), ...);
  return out;
}

TEST(CachedCast, AnswersAsDynamicCastDoesForEveryTypeAndAgainOnceKept) {
  HeadlessHost host;
  std::vector<std::unique_ptr<Component>> all = Kinds(std::make_integer_sequence<int, 200>());
  for (int i = 0; i < 3; ++i) {
    all.push_back(std::make_unique<Door>());
    all.push_back(std::make_unique<Window>());
    all.push_back(std::make_unique<Plain>());
  }
  for (int round = 0; round < 3; ++round) {
    SCOPED_TRACE(round);
    for (const auto& c : all) {
      Component* p = c.get();
      EXPECT_EQ(CachedCast<Shape>(p), dynamic_cast<Shape*>(p));
      EXPECT_EQ(CachedCast<Tag>(p), dynamic_cast<Tag*>(p));
      EXPECT_EQ(CachedCast<Door>(p), dynamic_cast<Door*>(p));
      EXPECT_EQ(CachedCast<Kind<3>>(p), dynamic_cast<Kind<3>*>(p));
      EXPECT_EQ(CachedCast<Component>(p), p);
    }
  }
  EXPECT_EQ(CachedCast<Tag>(static_cast<Component*>(nullptr)), nullptr);
}

TEST(CachedCast, ThreadsAskingAtOnceGetDynamicCastsAnswers) {
  HeadlessHost host;
  std::vector<std::unique_ptr<Component>> all = Kinds(std::make_integer_sequence<int, 200>());
  all.push_back(std::make_unique<Door>());
  all.push_back(std::make_unique<Window>());
  int wrong[4] = {0, 0, 0, 0};
  std::vector<std::thread> threads;
  for (int t = 0; t < 4; ++t)
    threads.emplace_back([&, t] {
      for (int round = 0; round < 200; ++round)
        for (size_t i = size_t(t); i < all.size(); i += 1 + size_t(t)) {
          Component* p = all[i].get();
          wrong[t] += CachedCast<Shape>(p) != dynamic_cast<Shape*>(p);
          wrong[t] += CachedCast<Tag>(p) != dynamic_cast<Tag*>(p);
        }
    });
  for (std::thread& t : threads) t.join();
  for (int t = 0; t < 4; ++t) EXPECT_EQ(wrong[t], 0) << "thread " << t;
}

TEST(CachedCast, GameObjectsFindTheirComponentsThroughIt) {
  HeadlessHost host;
  std::unique_ptr<GameObject> g = GameObject::CreateDetached("house");
  Door* door = g->AddComponent<Door>();
  Window* a = g->AddComponent<Window>();
  Window* b = g->AddComponent<Window>();
  for (int round = 0; round < 2; ++round) {
    EXPECT_EQ(g->GetComponent<Shape>(), static_cast<Shape*>(door));
    EXPECT_EQ(g->GetComponent<Plain>(), nullptr);
    const std::vector<Tag*> tags = g->GetComponents<Tag>();
    ASSERT_EQ(tags.size(), 3u);
    EXPECT_EQ(tags[0], static_cast<Tag*>(door));
    EXPECT_EQ(tags[1], static_cast<Tag*>(a));
    EXPECT_EQ(tags[2], static_cast<Tag*>(b));
    EXPECT_EQ(tags[0]->tag, 7);
  }
}

}  // namespace
