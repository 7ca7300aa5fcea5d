#include "Engine.h"

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cstring>
#include <optional>
#include <unordered_map>
#include <vector>

#include "DrawOrder.h"
#include "FileLookup.h"
#include "Journal.h"
#include "SqlText.h"
#include "Sqlite.h"
#include "Text.h"
#include "Transaction.h"
#include "Workgroup.h"

namespace qd {

// An open SQLite connection with its prepared statements, kept for reuse:
// the program runs the same few statements with different numbers.
class Connection {
 public:
  Connection(std::string name, SqliteDb db, std::filesystem::path file, bool writable)
      : name_(std::move(name)), db_(std::move(db)), file_(std::move(file)), journalChosen_(!writable) {}

  [[nodiscard]] bool IsOpen() const { return db_ != nullptr; }
  [[nodiscard]] const std::string& Name() const { return name_; }
  [[nodiscard]] sqlite3* Db() const { return db_.get(); }

  sqlite3_stmt* Prepare(const std::string& text) {
    auto it = cache_.find(text);
    if (it == cache_.end()) it = cache_.emplace(text, PrepareSql(db_.get(), text, name_, true)).first;
    sqlite3_stmt* st = it->second.get();
    sqlite3_reset(st);
    sqlite3_clear_bindings(st);
    return st;
  }

  // The journal mode is chosen at the first write, so that a database opened
  // for writing but only read (the bank, by the results screen) is left as
  // it is.
  void BeforeWrite() {
    if (journalChosen_ || !sqlite3_get_autocommit(db_.get())) return;
    ChooseJournal(db_.get(), name_, file_);
    journalChosen_ = true;
  }

  void Close() {
    cache_.clear();  // statements go before the connection
    db_.reset();
  }

  // Whether the bank has its draw order table, asked once per connection:
  // the program never adds or drops a bank's tables.
  std::optional<bool> rankTable;

 private:
  std::string name_;
  SqliteDb db_;
  std::filesystem::path file_;
  bool journalChosen_;
  std::unordered_map<std::string, Stmt> cache_;
};

struct Row {
  std::int64_t rowid = 0;
  std::vector<Value> values;
};

struct RecordsetData {
  enum class Mode { None, Edit, Add };

  std::shared_ptr<Connection> conn;
  int type = dbOpenSnapshot;
  std::string table;  // the table that edits and additions go to; empty: read-only
  std::vector<std::string> columns;
  std::vector<Row> rows;
  long pos = 0;  // -1 before the first row, rows.size() after the last
  Mode mode = Mode::None;
  std::vector<Value> buffer;
  std::vector<bool> touched;
  bool open = true;
  // The statement text of the last write, by its kind and fields.
  struct Written {
    bool insert = false;
    std::vector<bool> touched;
    std::string text;
  } written;

  [[nodiscard]] bool HasCurrent() const { return pos >= 0 && pos < static_cast<long>(rows.size()); }

  [[nodiscard]] int Column(std::string_view name) const {
    for (std::size_t i = 0; i < columns.size(); ++i)
      if (SameIgnoringCase(columns[i], name)) return static_cast<int>(i);
    Raise(kErrItemNotFound, StdDescription(kErrItemNotFound) + " (field '" + std::string(name) + "')");
  }
};

namespace {

void Bind(sqlite3_stmt* st, int index, const Value& v, const Connection& c) {
  BindValue(c.Db(), st, index, v, c.Name());
}

// Runs a statement and keeps all its rows: the recordset is a fixed set.
void Fill(RecordsetData& rs, Connection& c, const ShapedSql& sql) {
  sqlite3_stmt* st = c.Prepare(sql.text);
  for (std::size_t i = 0; i < sql.params.size(); ++i) Bind(st, static_cast<int>(i) + 1, sql.params[i], c);
  const int first = sql.withRowid ? 1 : 0;
  const int count = sqlite3_column_count(st);
  for (int i = first; i < count; ++i) rs.columns.emplace_back(sqlite3_column_name(st, i));
  int rc;
  while ((rc = sqlite3_step(st)) == SQLITE_ROW) {
    Row row;
    row.rowid = first ? sqlite3_column_int64(st, 0) : 0;
    row.values.reserve(static_cast<std::size_t>(count - first));
    for (int i = first; i < count; ++i) row.values.push_back(ColumnValue(st, i));
    rs.rows.push_back(std::move(row));
  }
  sqlite3_reset(st);
  if (rc != SQLITE_DONE) RaiseSqlite(c.Db(), rc, c.Name());
}

std::string Quoted(const std::string& name) { return '"' + name + '"'; }

// The INSERT or UPDATE of the touched columns of the edit buffer.
std::string WriteText(const RecordsetData& rs, bool insert) {
  std::string cols, marks, sets;
  for (std::size_t i = 0; i < rs.columns.size(); ++i) {
    if (!rs.touched[i]) continue;
    if (!IsPlainName(rs.columns[i])) Raise(kErrNotUpdatable);
    const char* sep = cols.empty() ? "" : ", ";
    cols += sep + Quoted(rs.columns[i]);
    marks += sep + std::string("?");
    sets += sep + Quoted(rs.columns[i]) + " = ?";
  }
  const std::string t = Quoted(rs.table);
  if (!insert) return "UPDATE " + t + " SET " + sets + " WHERE _rowid_ = ?";
  return cols.empty() ? "INSERT INTO " + t + " DEFAULT VALUES"
                      : "INSERT INTO " + t + " (" + cols + ") VALUES (" + marks + ")";
}

// Runs an INSERT or UPDATE built from the edit buffer; returns the row id.
// A recordset adding row after row with the same fields builds its text once.
std::int64_t WriteRow(RecordsetData& rs, bool insert) {
  Connection& c = *rs.conn;
  c.BeforeWrite();
  const bool any = std::find(rs.touched.begin(), rs.touched.end(), true) != rs.touched.end();
  if (!insert && !any) return rs.rows[static_cast<std::size_t>(rs.pos)].rowid;
  if (rs.written.insert != insert || rs.written.touched != rs.touched)
    rs.written = {insert, rs.touched, WriteText(rs, insert)};
  sqlite3_stmt* st = c.Prepare(rs.written.text);
  int n = 0;
  for (std::size_t i = 0; i < rs.columns.size(); ++i)
    if (rs.touched[i]) Bind(st, ++n, rs.buffer[i], c);
  if (!insert) Bind(st, ++n, Value(rs.rows[static_cast<std::size_t>(rs.pos)].rowid), c);
  const int rc = sqlite3_step(st);
  sqlite3_reset(st);
  if (rc != SQLITE_DONE) RaiseSqlite(c.Db(), rc, c.Name());
  return insert ? sqlite3_last_insert_rowid(c.Db()) : rs.rows[static_cast<std::size_t>(rs.pos)].rowid;
}

// After an insert that left columns to their defaults, reads the row back.
std::vector<Value> ReadBack(RecordsetData& rs, std::int64_t rowid) {
  RecordsetData tmp;
  ShapedSql sql{"SELECT _rowid_, * FROM " + Quoted(rs.table) + " WHERE _rowid_ = ?", {Value(rowid)}, rs.table, true};
  Fill(tmp, *rs.conn, sql);
  return tmp.rows.empty() ? rs.buffer : tmp.rows.front().values;
}

// The rows of a query are binds of its shaped text.
sqlite3_stmt* Bound(Connection& c, const std::string& text, const ShapedSql& sql) {
  sqlite3_stmt* st = c.Prepare(text);
  for (std::size_t i = 0; i < sql.params.size(); ++i) Bind(st, static_cast<int>(i) + 1, sql.params[i], c);
  return st;
}

// Steps a statement, raising on failure; false at its end.
bool StepRow(sqlite3_stmt* st, const Connection& c) {
  const int rc = sqlite3_step(st);
  if (rc == SQLITE_ROW) return true;
  sqlite3_reset(st);
  if (rc != SQLITE_DONE) RaiseSqlite(c.Db(), rc, c.Name());
  return false;
}

// The first column of a one-row query as an integer (NULL and no row: 0).
std::int64_t OneInteger(Connection& c, sqlite3_stmt* st) {
  const std::int64_t n = StepRow(st, c) ? sqlite3_column_int64(st, 0) : 0;
  sqlite3_reset(st);
  return n;
}

long CountRows(Connection& c, const ShapedSql& sql) {
  return static_cast<long>(OneInteger(c, Bound(c, sql.text, sql)));
}

// Whether the file holds a table of that name, in any letter case.
bool TableExists(Connection& c, const std::string& name) {
  sqlite3_stmt* st = c.Prepare("SELECT 1 FROM sqlite_schema WHERE type = 'table' AND name = ?1 COLLATE NOCASE");
  sqlite3_bind_text(st, 1, name.data(), static_cast<int>(name.size()), SQLITE_TRANSIENT);
  return OneInteger(c, st) != 0;
}

// A column as an integer: stored integers directly, anything else converted
// as a field value is.
std::int64_t ColumnInteger(sqlite3_stmt* st, int i) {
  if (sqlite3_column_type(st, i) == SQLITE_INTEGER) return sqlite3_column_int64(st, i);
  return ColumnValue(st, i).AsInt64();
}

std::vector<std::int64_t> RowsAt(Connection& c, const ShapedSql& sql, const std::vector<long>& positions) {
  std::vector<std::size_t> order(positions.size());
  for (std::size_t k = 0; k < order.size(); ++k) order[k] = k;
  std::sort(order.begin(), order.end(), [&](std::size_t a, std::size_t b) { return positions[a] < positions[b]; });
  std::vector<std::int64_t> out(positions.size());
  sqlite3_stmt* st = Bound(c, sql.text, sql);
  const int column = sql.withRowid ? 1 : 0;
  long row = 0;
  for (std::size_t k = 0; k < order.size(); ++row) {
    if (!StepRow(st, c))
      Raise(kErrNoCurrentRecord, StdDescription(kErrNoCurrentRecord) + " (" + c.Name() + ": no row at position " +
                                     std::to_string(positions[order[k]]) + ")");
    for (; k < order.size() && positions[order[k]] == row; ++k) out[order[k]] = ColumnInteger(st, column);
  }
  sqlite3_reset(st);
  return out;
}

// A statement of the stored draw order with the page bound.
sqlite3_stmt* BoundPage(Connection& c, std::string_view sql, const BankPage& page) {
  sqlite3_stmt* st = c.Prepare(std::string(sql));
  CheckSqlite(c.Db(), sqlite3_bind_int64(st, 1, page.kateg), c.Name());
  CheckSqlite(c.Db(), sqlite3_bind_int64(st, 2, page.page), c.Name());
  CheckSqlite(c.Db(), sqlite3_bind_int64(st, 3, page.lang), c.Name());
  return st;
}

bool HasRankTable(Connection& c) {
  if (!c.rankTable) c.rankTable = TableExists(c, "QRANK");
  return *c.rankTable;
}

std::vector<std::int64_t> StoredOrderAt(Connection& c, const BankPage& page, const std::vector<long>& positions) {
  std::vector<std::int64_t> out;
  out.reserve(positions.size());
  for (const long p : positions) {
    sqlite3_stmt* st = BoundPage(c, kDrawOrderRowSql, page);
    CheckSqlite(c.Db(), sqlite3_bind_int64(st, 4, p), c.Name());
    if (!StepRow(st, c))
      Raise(kErrNoCurrentRecord, StdDescription(kErrNoCurrentRecord) + " (" + c.Name() +
                                     ": the stored draw order QRANK has no row at position " + std::to_string(p) + ")");
    out.push_back(ColumnInteger(st, 0));
    sqlite3_reset(st);
  }
  return out;
}

}  // namespace

// ---- Field ----

Value Field::Value() const {
  if (rs_->mode != RecordsetData::Mode::None) return rs_->buffer[static_cast<std::size_t>(column_)];
  if (!rs_->HasCurrent()) Raise(kErrNoCurrentRecord);
  return rs_->rows[static_cast<std::size_t>(rs_->pos)].values[static_cast<std::size_t>(column_)];
}

Field& Field::operator=(const qd::Value& v) {
  if (rs_->mode == RecordsetData::Mode::None) Raise(kErrUpdateWithoutEdit);
  rs_->buffer[static_cast<std::size_t>(column_)] = v;
  rs_->touched[static_cast<std::size_t>(column_)] = true;
  return *this;
}

// ---- Recordset ----

RecordsetData& Recordset::Live() const {
  if (!d_) Raise(kErrNoObject);
  if (!d_->open || !d_->conn->IsOpen()) Raise(kErrObjectClosed);
  return *d_;
}

bool Recordset::IsOpen() const { return d_ && d_->open && d_->conn->IsOpen(); }
bool Recordset::Eof() const { return Live().pos >= static_cast<long>(d_->rows.size()); }
bool Recordset::Bof() const { return Live().pos < 0 || d_->rows.empty(); }

void Recordset::MoveFirst() {
  RecordsetData& d = Live();
  if (d.rows.empty()) Raise(kErrNoCurrentRecord);
  d.mode = RecordsetData::Mode::None;
  d.pos = 0;
}

void Recordset::MoveLast() {
  RecordsetData& d = Live();
  if (d.rows.empty()) Raise(kErrNoCurrentRecord);
  d.mode = RecordsetData::Mode::None;
  d.pos = static_cast<long>(d.rows.size()) - 1;
}

void Recordset::MoveNext() {
  RecordsetData& d = Live();
  if (d.pos >= static_cast<long>(d.rows.size())) Raise(kErrNoCurrentRecord);
  d.mode = RecordsetData::Mode::None;
  ++d.pos;
}

long Recordset::RecordCount() const { return static_cast<long>(Live().rows.size()); }

long Recordset::AbsolutePosition() const {
  const RecordsetData& d = Live();
  return d.HasCurrent() ? d.pos : -1;
}

void Recordset::SetAbsolutePosition(long position) {
  RecordsetData& d = Live();
  if (position < 0 || position >= static_cast<long>(d.rows.size())) Raise(kErrInvalidArgument);
  d.mode = RecordsetData::Mode::None;
  d.pos = position;
}

Field Recordset::Fields(std::string_view name) const {
  RecordsetData& d = Live();
  return Field(&d, d.Column(name));
}

void Recordset::Edit() {
  RecordsetData& d = Live();
  if (d.table.empty()) Raise(kErrReadOnly);
  if (!d.HasCurrent()) Raise(kErrNoCurrentRecord);
  d.buffer = d.rows[static_cast<std::size_t>(d.pos)].values;
  d.touched.assign(d.columns.size(), false);
  d.mode = RecordsetData::Mode::Edit;
}

void Recordset::AddNew() {
  RecordsetData& d = Live();
  if (d.table.empty()) Raise(kErrReadOnly);
  d.buffer.assign(d.columns.size(), Value());
  d.touched.assign(d.columns.size(), false);
  d.mode = RecordsetData::Mode::Add;
}

void Recordset::Update() {
  RecordsetData& d = Live();
  if (d.mode == RecordsetData::Mode::None) Raise(kErrUpdateWithoutEdit);
  const bool insert = d.mode == RecordsetData::Mode::Add;
  const std::int64_t rowid = WriteRow(d, insert);
  d.mode = RecordsetData::Mode::None;
  if (!insert) {
    d.rows[static_cast<std::size_t>(d.pos)].values = std::move(d.buffer);
    return;
  }
  const bool allSet = std::find(d.touched.begin(), d.touched.end(), false) == d.touched.end();
  // A new row joins the end of the set; the current row stays where it was.
  const bool atEnd = d.pos >= static_cast<long>(d.rows.size());
  d.rows.push_back({rowid, allSet ? std::move(d.buffer) : ReadBack(d, rowid)});
  if (atEnd) d.pos = static_cast<long>(d.rows.size());
}

void Recordset::Close() {
  if (!d_ || !d_->open) return;
  d_->open = false;
  d_->rows.clear();
  d_->rows.shrink_to_fit();
}

// ---- Database ----

Connection& Database::Live() const {
  if (!c_) Raise(kErrNoObject);
  if (!c_->IsOpen()) Raise(kErrObjectClosed);
  return *c_;
}

bool Database::IsOpen() const { return c_ && c_->IsOpen(); }

const std::string& Database::Name() const { return Live().Name(); }

Recordset Database::OpenRecordset(const std::string& source, int type) {
  Connection& c = Live();
  if (type == 0) type = IsPlainName(source) ? dbOpenTable : dbOpenDynaset;
  auto d = std::make_shared<RecordsetData>();
  d->conn = c_;
  d->type = type;
  ShapedSql sql;
  if (type == dbOpenTable) {
    if (!IsPlainName(source)) Raise(kErrNoTable, "Cannot find the input table '" + source + "' in " + c.Name() + ".");
    sql = {"SELECT _rowid_, * FROM " + Quoted(source) + " ORDER BY _rowid_", {}, source, true};
  } else if (type == dbOpenDynaset || type == dbOpenSnapshot) {
    sql = ShapeSql(source);
  } else {
    Raise(kErrInvalidArgument);
  }
  try {
    Fill(*d, c, sql);
  } catch (const Error& e) {
    if (e.Number() == kErrNoTable && type == dbOpenTable)
      Raise(kErrNoTable, "Cannot find the input table '" + source + "' in " + c.Name() + ".");
    throw;
  }
  if (type != dbOpenSnapshot && sql.withRowid) d->table = sql.table;
  return Recordset(std::move(d));
}

void Database::Execute(const std::string& sql) {
  Connection& c = Live();
  c.BeforeWrite();
  const ShapedSql shaped = ShapeSql(sql);
  sqlite3_stmt* st = c.Prepare(shaped.text);
  for (std::size_t i = 0; i < shaped.params.size(); ++i) Bind(st, static_cast<int>(i) + 1, shaped.params[i], c);
  int rc;
  while ((rc = sqlite3_step(st)) == SQLITE_ROW) {}
  sqlite3_reset(st);
  if (rc != SQLITE_DONE) RaiseSqlite(c.Db(), rc, c.Name());
}

bool Database::HasTable(const std::string& name) const { return TableExists(Live(), name); }

void Database::BeginTrans() {
  Connection& c = Live();
  c.BeforeWrite();
  ExecSql(c.Db(), "BEGIN IMMEDIATE", c.Name());
}
void Database::CommitTrans() { ExecSql(Live().Db(), "COMMIT", Live().Name()); }

void Database::Rollback() {
  Connection& c = Live();
  if (!sqlite3_get_autocommit(c.Db())) ExecSql(c.Db(), "ROLLBACK", c.Name());
}

Transaction::Transaction(Database& db) : Transaction(db.Live().Db(), db.Live().Name()) {}

ReadTransaction::ReadTransaction(Database& db) : ReadTransaction(db.Live().Db(), db.Live().Name()) {}

void Database::Close() {
  if (c_) c_->Close();
}

void Database::CloseKeepingLog() {
  if (IsOpen()) sqlite3_db_config(c_->Db(), SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);
  Close();
}

void Database::Checkpoint() {
  Connection& c = Live();
  CheckSqlite(c.Db(), sqlite3_wal_checkpoint_v2(c.Db(), nullptr, SQLITE_CHECKPOINT_TRUNCATE, nullptr, nullptr),
              c.Name());
}

std::vector<std::int64_t> Database::ReadChosen(const std::string& sql, const RowChooser& choose) {
  Connection& c = Live();
  const ShapedSql shaped = ShapeSql(sql);
  ReadTransaction read(c.Db(), c.Name());
  const std::vector<long> positions = choose(CountRows(c, ShapeCount(sql)));
  std::vector<std::int64_t> out = RowsAt(c, shaped, positions);
  read.End();
  return out;
}

std::vector<std::int64_t> Database::ReadPageChosen(const BankPage& page, const RowChooser& choose) {
  Connection& c = Live();
  ReadTransaction read(c.Db(), c.Name());
  const bool table = HasRankTable(c);
  const long count = table ? static_cast<long>(OneInteger(c, BoundPage(c, kDrawOrderCountSql, page))) : 0;
  // A page without rows in the order is an empty page, or an order that an
  // edit emptied.
  const bool stored = count > 0 || (table && OneInteger(c, c.Prepare(std::string(kDrawOrderFilledSql))) != 0);
  std::vector<std::int64_t> out =
      stored ? StoredOrderAt(c, page, choose(count)) : ReadChosen(PageCodesSql(page), choose);
  read.End();
  return out;
}

// ---- Engine ----

void CheckDatabaseFile(const std::string& shownName, const std::string& path) {
  char head[32] = {};
  const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) Raise(kErrFileAccess, "Cannot read the file '" + shownName + "'.");
  const ssize_t got = ::pread(fd, head, sizeof head, 0);
  ::close(fd);
  if (got < 0) Raise(kErrFileAccess, "Cannot read the file '" + shownName + "'.");
  if (got >= 16 && std::memcmp(head, "SQLite format 3", 16) == 0) return;
  if (got >= 19 &&
      (std::memcmp(head + 4, "Standard Jet DB", 15) == 0 || std::memcmp(head + 4, "Standard ACE DB", 15) == 0))
    Raise(kErrUnrecognizedFormat, "'" + shownName +
                                      "' is an Access (Jet) database; the station reads SQLite 3 databases. "
                                      "Convert it with the bank tool: quendrill-bank import '" +
                                      shownName + "' NEW.mdb");
  if (got == 0) Raise(kErrUnrecognizedFormat, "'" + shownName + "' is empty: it is not a database.");
  Raise(kErrUnrecognizedFormat, "'" + shownName +
                                    "' is not a database: it is neither an SQLite 3 "
                                    "nor an Access file.");
}

void Engine::CheckAccount() {
  Account wanted{SystemDB, DefaultUser, DefaultPassword};
  if (verified_ && *verified_ == wanted) return;
  verified_.reset();
  const std::string note = AccountNote.empty() ? "" : "\n" + AccountNote;
  const auto file = FindFile(SystemDB);
  if (!file)
    Raise(kErrAccount, StdDescription(kErrAccount) + " The workgroup file '" + SystemDB + "' was not found." + note);
  if (!VerifyUser(*file, SystemDB, DefaultUser, DefaultPassword))
    Raise(kErrAccount, StdDescription(kErrAccount) + note);
  verified_ = std::move(wanted);
}

Database Engine::OpenDatabase(const std::string& name, bool exclusive, bool readOnly) {
  CheckAccount();
  const auto file = FindFile(name);
  if (!file) Raise(kErrNoFile, "Could not find file '" + name + "'.");
  CheckDatabaseFile(name, file->string());
  SqliteDb db = OpenSqlite(name, file->string(), readOnly ? SQLITE_OPEN_READONLY : SQLITE_OPEN_READWRITE);
  if (exclusive) ExecSql(db.get(), "PRAGMA locking_mode = EXCLUSIVE", name);
  // Every change is on disk when its statement returns.
  if (!readOnly) ExecSql(db.get(), "PRAGMA synchronous = FULL", name);
  return Database(std::make_shared<Connection>(name, std::move(db), *file, !readOnly));
}

Engine& DBEngine() {
  static Engine engine;
  return engine;
}

}  // namespace qd
