#pragma once
// Small data files made in the test: a workgroup with one account, a bank
// and a test database with a few rows.
#include <string>

namespace qdtest {

inline constexpr const char* kUser = "Fantom";
inline constexpr const char* kPassword = "test-password";

// Makes "Orv.mdw" with kUser/kPassword in the working directory (hashing once
// per test program, then copying) and puts that account in force on the
// program's engine.
void MakeAccount();

// MakeAccount, plus the station's settings file with that account, read as
// the program reads it at start-up and put in force (the builder puts the
// settings' account in force again before it opens the bank).
void MakeStationAccount();

// Creates an empty database file with the given schema and runs `sql` on it
// (directly through SQLite, not the engine).
void MakeDatabase(const std::string& file, std::string_view schema, const std::string& sql = "");

// Runs SQL on a file directly through SQLite; returns the first column of the
// first row as text ("" when none).
std::string Sql(const std::string& file, const std::string& sql);

// Writes the bank file's stored draw order from its questions, as making a
// bank with the bank tool does.
void StoreDrawOrder(const std::string& file);

}  // namespace qdtest
