#pragma once
// A new bank file, written whole or not at all: made with the bank's schema,
// filled in one transaction, and removed again when anything fails, so that
// half a bank is never left behind. Written straight through SQLite, so no
// engine account is needed (the build makes the bank before any account).
// The bank's draw order (DrawOrder.h) is written from its questions last.
#include <filesystem>
#include <functional>
#include <string>

struct sqlite3;

namespace banktool {

// Raises when `file` exists already, or what `fill` raises.
void WriteNewBank(const std::filesystem::path& file,
                  const std::function<void(sqlite3* db, const std::string& name)>& fill);

}  // namespace banktool
