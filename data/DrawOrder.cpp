#include "DrawOrder.h"

#include "Sqlite.h"

namespace qd {

const std::string_view kDrawOrderCountSql =
    "SELECT RPOS + 1 FROM QRANK WHERE RKATEG = ?1 AND RPAG = ?2 AND RLANG = ?3 ORDER BY RPOS DESC LIMIT 1";
const std::string_view kDrawOrderRowSql =
    "SELECT RQCOD FROM QRANK WHERE RKATEG = ?1 AND RPAG = ?2 AND RLANG = ?3 AND RPOS = ?4";
const std::string_view kDrawOrderFilledSql = "SELECT EXISTS (SELECT 1 FROM QRANK)";

namespace {

constexpr std::string_view kPresentSql =
    "SELECT EXISTS (SELECT 1 FROM sqlite_schema WHERE type = 'table' AND name = 'QRANK' COLLATE NOCASE)";

// QUEST's rows with the places they should have.
constexpr std::string_view kWanted =
    "SELECT QKATEG AS k, QPAG AS p, QLANG AS l, "
    "row_number() OVER (PARTITION BY QKATEG, QPAG, QLANG ORDER BY QCOD) - 1 AS pos, QCOD AS c FROM QUEST";
// QRANK's rows under the same names.
constexpr std::string_view kStored = "SELECT RKATEG AS k, RPAG AS p, RLANG AS l, RPOS AS pos, RQCOD AS c FROM QRANK";

std::string Num(std::int64_t n) { return std::to_string(n); }

}  // namespace

std::string PageCodesSql(const BankPage& page) {
  return "SELECT QCOD FROM QUEST WHERE QKATEG = " + Num(page.kateg) + " AND QPAG = " + Num(page.page) +
         " AND QLANG = " + Num(page.lang);
}

void WriteDrawOrder(sqlite3* db, const std::string& shownName) {
  ExecSql(db, "DELETE FROM QRANK; INSERT INTO QRANK (RKATEG, RPAG, RLANG, RPOS, RQCOD) " + std::string(kWanted),
          shownName);
}

std::vector<BankPage> DrawOrderMismatches(sqlite3* db, const std::string& shownName) {
  std::vector<BankPage> out;
  Statement present(db, std::string(kPresentSql), shownName);
  if (!present.Step() || present.Column(0).AsInt64() == 0) return out;
  Statement filled(db, std::string(kDrawOrderFilledSql), shownName);
  if (!filled.Step() || filled.Column(0).AsInt64() == 0) return out;
  const std::string wanted(kWanted), stored(kStored);
  Statement differ(db,
                   "SELECT k, p, l FROM (" + wanted + " EXCEPT " + stored + ") UNION SELECT k, p, l FROM (" + stored +
                       " EXCEPT " + wanted + ") ORDER BY 1, 2, 3",
                   shownName);
  while (differ.Step())
    out.push_back({differ.Column(0).AsInt64(), differ.Column(1).AsInt64(), differ.Column(2).AsInt64()});
  return out;
}

}  // namespace qd
