#pragma once
#include "localserver/Database.hpp"

namespace framelo::localserver {

// The schema version this build writes. Each step up has its own migration in Schema.cpp.
inline constexpr int kSchemaVersion = 3;

// Brings the database up to kSchemaVersion, one migration per transaction.
// Throws DbError for a database written by a newer build, which this one must not touch.
void migrate(Database& db);

}  // namespace framelo::localserver
