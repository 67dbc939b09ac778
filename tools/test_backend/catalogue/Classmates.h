#pragma once

#include <string>
#include <vector>

namespace test_backend {

// Sample classmates for a backend the app is run against by hand: players with lesson points,
// so the leaderboard has a table, and parents' link requests that every new player receives.
// File form: {"players": [{"login", "score", "spentTime"}],
//             "parentRequests": [{"firstName", "lastName", "peopleId"}]}.
struct Classmates {
  struct Player {
    std::string login;
    int score = 0;
    int spentTime = 0;
  };
  struct ParentRequest {
    std::string firstName;
    std::string lastName;
    int peopleId = 0;
  };
  std::vector<Player> players;
  std::vector<ParentRequest> parentRequests;

  // Throws std::runtime_error naming the file and the fault.
  static Classmates Load(const std::string& path);
};

}  // namespace test_backend
