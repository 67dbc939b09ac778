#pragma once

namespace test_backend {

class Database;

// Creates the tables when missing; an existing file keeps its data.
void CreateSchema(Database& db);

}  // namespace test_backend
