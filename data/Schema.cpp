#include "Schema.h"

#include <string>

#include "Error.h"
#include "FileLookup.h"
#include "Sqlite.h"

namespace qd {

// The bank is indexed on the builder's page filter and on the look-ups of the
// marking (a question's code, its correct answer). EXPL holds the optional
// explanation of a question's language version, shown by the review of a
// finished test; a bank without the table is a bank without explanations.
// PTITLE holds the optional title of a category's page, which the statistics
// name the page by; a page without one is "ΕΝΟΤΗΤΑ n". QRANK holds the
// stored draw order (DrawOrder.h); the triggers empty it whenever QUEST
// changes, so that it is either the order of QUEST as it stands or empty.
const std::string_view kBankSchema = R"sql(
CREATE TABLE KATEG (
  KCOD  INTEGER NOT NULL PRIMARY KEY,
  KPICT TEXT    NOT NULL,
  KTIME INTEGER NOT NULL
) STRICT;
CREATE TABLE NUMBS (
  KCOD INTEGER NOT NULL,
  PCOD INTEGER NOT NULL,
  NUMB INTEGER NOT NULL,
  PRIMARY KEY (KCOD, PCOD)
) STRICT;
CREATE TABLE QUEST (
  QCOD   INTEGER NOT NULL PRIMARY KEY,
  QKATEG INTEGER NOT NULL,
  QPAG   INTEGER NOT NULL,
  QLANG  INTEGER NOT NULL,
  QLect  TEXT,
  QPhoto TEXT,
  QBOOK  TEXT
) STRICT;
CREATE INDEX QUEST_PAGE ON QUEST (QKATEG, QPAG, QLANG);
CREATE TABLE ANSWER (
  AQCOD INTEGER NOT NULL,
  AAA   INTEGER NOT NULL,
  ACORR INTEGER NOT NULL CHECK (ACORR IN (0, 1)),
  ALect TEXT
) STRICT;
CREATE INDEX ANSWER_QUESTION ON ANSWER (AQCOD, ACORR);
CREATE TABLE EXPL (
  XQCOD INTEGER NOT NULL PRIMARY KEY,
  XLect TEXT    NOT NULL CHECK (trim(XLect) <> '')
) STRICT;
CREATE TABLE PTITLE (
  TKCOD INTEGER NOT NULL,
  TPCOD INTEGER NOT NULL,
  TName TEXT    NOT NULL CHECK (trim(TName) <> ''),
  PRIMARY KEY (TKCOD, TPCOD)
) STRICT;
CREATE TABLE QRANK (
  RKATEG INTEGER NOT NULL,
  RPAG   INTEGER NOT NULL,
  RLANG  INTEGER NOT NULL,
  RPOS   INTEGER NOT NULL,
  RQCOD  INTEGER NOT NULL,
  PRIMARY KEY (RKATEG, RPAG, RLANG, RPOS)
) STRICT, WITHOUT ROWID;
CREATE TRIGGER QRANK_STALE_INSERT AFTER INSERT ON QUEST BEGIN DELETE FROM QRANK; END;
CREATE TRIGGER QRANK_STALE_UPDATE AFTER UPDATE ON QUEST BEGIN DELETE FROM QRANK; END;
CREATE TRIGGER QRANK_STALE_DELETE AFTER DELETE ON QUEST BEGIN DELETE FROM QRANK; END;
)sql";

const std::string_view kTestSchema = R"sql(
CREATE TABLE IDDAT (
  TestCode  INTEGER NOT NULL,
  KategCode INTEGER NOT NULL,
  KategPict TEXT,
  MSex      INTEGER NOT NULL CHECK (MSex IN (0, 1)),
  SurName   TEXT,
  FirstName TEXT,
  IdNum     TEXT,
  ProNum    TEXT,
  QuesNum   INTEGER NOT NULL CHECK (QuesNum BETWEEN -32768 AND 32767),
  TotalTim  INTEGER NOT NULL CHECK (TotalTim BETWEEN -32768 AND 32767),
  Status    INTEGER NOT NULL CHECK (Status BETWEEN 0 AND 255)
) STRICT;
CREATE TABLE QUEST (
  QAA    INTEGER NOT NULL CHECK (QAA BETWEEN -32768 AND 32767),
  QCodQ  INTEGER NOT NULL,
  QLect  TEXT,
  QPhoto TEXT,
  QAns   INTEGER NOT NULL DEFAULT 0 CHECK (QAns BETWEEN 0 AND 255)
) STRICT;
CREATE INDEX QUEST_QAA ON QUEST (QAA);
CREATE TABLE Answ (
  QNum  INTEGER NOT NULL CHECK (QNum BETWEEN -32768 AND 32767),
  AA    INTEGER NOT NULL CHECK (AA BETWEEN 0 AND 255),
  ALect TEXT
) STRICT;
CREATE INDEX Answ_QNum ON Answ (QNum);
)sql";

// Version 1 of the practice history: one SITTING row per marked test, one
// SITQUEST row per question of it. A sitting is known by the id the station
// made for it, so that a shared store can take each sitting exactly once.
// MarkedAt is UTC, "YYYY-MM-DDTHH:MM:SSZ"; Passed is empty for a drill;
// QAns 0 is a question left unanswered. The sittings are read in the order
// of time (SITTING_TIME), each with its questions by its key, so that the
// statistics need no sort.
const std::vector<std::string_view> kHistorySteps = {
    R"sql(
CREATE TABLE SITTING (
  SitId      TEXT    NOT NULL PRIMARY KEY CHECK (length(SitId) = 32),
  Candidate  TEXT    NOT NULL DEFAULT '',
  MarkedAt   TEXT    NOT NULL,
  Station    INTEGER NOT NULL,
  Kateg      INTEGER NOT NULL,
  Lang       INTEGER NOT NULL,
  Kind       INTEGER NOT NULL CHECK (Kind IN (1, 2)),
  QuesNum    INTEGER NOT NULL,
  WrongNum   INTEGER NOT NULL,
  Unanswered INTEGER NOT NULL,
  Passed     INTEGER CHECK (Passed IN (0, 1)),
  TimeUsed   INTEGER NOT NULL,
  TimeGiven  INTEGER NOT NULL
) STRICT;
CREATE INDEX SITTING_TIME ON SITTING (MarkedAt);
CREATE TABLE SITQUEST (
  SitId  TEXT    NOT NULL REFERENCES SITTING (SitId),
  QAA    INTEGER NOT NULL,
  QCod   INTEGER NOT NULL,
  QBook  TEXT    NOT NULL,
  QPag   INTEGER NOT NULL,
  QAns   INTEGER NOT NULL,
  QRight INTEGER NOT NULL CHECK (QRight IN (0, 1)),
  PRIMARY KEY (SitId, QAA)
) STRICT;
)sql",
    // Version 2: the sittings not yet confirmed by the school's history server
    // (a station with a HistoryServer setting), oldest first. A mark is written
    // before its sitting, so that no sitting is ever left without one; a mark
    // without a sitting is dropped when the station sends.
    R"sql(
CREATE TABLE UNSENT (SitId TEXT NOT NULL PRIMARY KEY) STRICT;
)sql"};

void CreateDatabase(const std::filesystem::path& file, std::string_view schema) {
  const std::string name = file.string();
  if (std::filesystem::exists(file)) Raise(kErrFileAccess, "The file '" + name + "' exists already.");
  SqliteDb db = OpenSqlite(name, name, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE);
  ExecSql(db.get(), "BEGIN; " + std::string(schema) + " COMMIT;", name);
  db.reset();
  SyncPath(file);
}

}  // namespace qd
