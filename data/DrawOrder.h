#pragma once
// The bank's stored draw order: table QRANK gives each question row its
// zero-based place among the rows of its page (category, page, language), in
// code order, so that the builder reads a drawn question by its place in a
// few index steps whatever the bank's size, instead of counting the page and
// stepping over the rows before it. The order is written when a bank is
// made (compile, import); any change to QUEST empties QRANK (the bank's
// triggers), and a bank with QRANK empty or missing is drawn from by
// counting, with the same result.
#include <sqlite3.h>

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace qd {

// One page of a category in one language.
struct BankPage {
  std::int64_t kateg = 0;
  std::int64_t page = 0;
  std::int64_t lang = 0;
  friend bool operator==(const BankPage&, const BankPage&) = default;
};

// The stored order's statements: a page's count (no row for an empty page),
// its row at a place (?1 category, ?2 page, ?3 language, ?4 place), and
// whether QRANK has rows.
extern const std::string_view kDrawOrderCountSql;
extern const std::string_view kDrawOrderRowSql;
extern const std::string_view kDrawOrderFilledSql;

// The page's question codes in code order, read by counting (the fallback).
[[nodiscard]] std::string PageCodesSql(const BankPage& page);

// Writes QRANK anew from QUEST, inside the caller's transaction.
void WriteDrawOrder(sqlite3* db, const std::string& shownName);

// The pages whose stored order differs from QUEST (a bank edited with its
// triggers off, or QRANK written by hand), in order; nothing when QRANK is
// missing or empty.
[[nodiscard]] std::vector<BankPage> DrawOrderMismatches(sqlite3* db, const std::string& shownName);

}  // namespace qd
