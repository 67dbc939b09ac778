#pragma once

namespace test_backend {

class Router;

// One family of endpoints each.
void AddAccountRoutes(Router& r);
void AddProfileRoutes(Router& r);
void AddPlayRoutes(Router& r);
void AddLeaderboardRoutes(Router& r);
void AddItemRoutes(Router& r);
void AddMediaRoutes(Router& r);
void AddControlRoutes(Router& r);

}  // namespace test_backend
