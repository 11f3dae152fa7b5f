#include "platform/store/sqlite_store.h"

#include <sqlite3.h>
#include <unistd.h>

#include <cstring>
#include <ctime>
#include <filesystem>
#include <limits>
#include <system_error>
#include <variant>

#include "platform/log/log.h"
#include "platform/store/memory_store.h"

namespace engine {
namespace fs = std::filesystem;

namespace {

// The value column has no declared type, so each value keeps the storage class it was bound with.
constexpr const char* kCreateTable =
    "CREATE TABLE IF NOT EXISTS prefs ("
    "key TEXT PRIMARY KEY NOT NULL, "
    "kind TEXT NOT NULL CHECK (kind IN ('int', 'float', 'string')), "
    "value NOT NULL) WITHOUT ROWID";
constexpr const char* kExpectedColumns[] = {"key|1", "kind|0", "value|0"};

// Alternatives in the order of StoreKind.
using Value = std::variant<std::int32_t, float, std::string>;

struct DbCloser {
  void operator()(sqlite3* db) const { sqlite3_close_v2(db); }
};
using DbHandle = std::unique_ptr<sqlite3, DbCloser>;

// Leaves a shared statement ready for its next use however the call ends.
class StatementUse {
 public:
  explicit StatementUse(sqlite3_stmt* stmt) : stmt_(stmt) {}
  ~StatementUse() {
    sqlite3_reset(stmt_);
    sqlite3_clear_bindings(stmt_);
  }
  StatementUse(const StatementUse&) = delete;
  StatementUse& operator=(const StatementUse&) = delete;
  sqlite3_stmt* get() const { return stmt_; }

 private:
  sqlite3_stmt* stmt_;
};

void BindText(sqlite3_stmt* stmt, int index, std::string_view text) {
  // A null pointer would bind SQL NULL, not the empty text.
  sqlite3_bind_text64(stmt, index, text.data() ? text.data() : "", text.size(), SQLITE_STATIC,
                      SQLITE_UTF8);
}

std::string ColumnText(sqlite3_stmt* stmt, int col) {
  const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(stmt, col));
  return text ? std::string(text, sqlite3_column_bytes(stmt, col)) : std::string();
}

std::string_view KindText(const Value& v) {
  return StoreKindName(static_cast<StoreKind>(v.index()));
}

// Runs one statement to the end; each row becomes its columns joined by "|".
int Exec(sqlite3* db, const char* sql, std::vector<std::string>* rows = nullptr) {
  sqlite3_stmt* stmt = nullptr;
  int rc = sqlite3_prepare_v2(db, sql, -1, &stmt, nullptr);
  if (rc != SQLITE_OK) return rc;
  while ((rc = sqlite3_step(stmt)) == SQLITE_ROW) {
    if (!rows) continue;
    std::string row;
    for (int c = 0; c < sqlite3_column_count(stmt); ++c) {
      if (c > 0) row += '|';
      row += ColumnText(stmt, c);
    }
    rows->push_back(std::move(row));
  }
  sqlite3_finalize(stmt);
  return rc == SQLITE_DONE ? SQLITE_OK : rc;
}

class SqliteStore : public IStore {
 public:
  SqliteStore(DbHandle db, std::string path) : db_(std::move(db)), path_(std::move(path)) {}
  ~SqliteStore() override {
    for (sqlite3_stmt* s : {get_, upsert_, delete_, deleteAll_, list_}) sqlite3_finalize(s);
  }

  int Prepare() {
    const std::pair<sqlite3_stmt**, const char*> statements[] = {
        {&get_, "SELECT kind, value FROM prefs WHERE key = ?1"},
        {&upsert_,
         "INSERT INTO prefs (key, kind, value) VALUES (?1, ?2, ?3) "
         "ON CONFLICT (key) DO UPDATE SET kind = excluded.kind, value = excluded.value"},
        {&delete_, "DELETE FROM prefs WHERE key = ?1"},
        {&deleteAll_, "DELETE FROM prefs"},
        {&list_, "SELECT key, kind, value FROM prefs ORDER BY key"},
    };
    for (auto [stmt, sql] : statements) {
      int rc = sqlite3_prepare_v3(db_.get(), sql, -1, SQLITE_PREPARE_PERSISTENT, stmt, nullptr);
      if (rc != SQLITE_OK) return rc;
    }
    return SQLITE_OK;
  }

  std::optional<std::int32_t> GetInt(std::string_view key) const override {
    return Get<std::int32_t>(key);
  }
  std::optional<float> GetFloat(std::string_view key) const override { return Get<float>(key); }
  std::optional<std::string> GetString(std::string_view key) const override {
    return Get<std::string>(key);
  }

  bool SetInt(std::string_view key, std::int32_t value) override { return Set(key, value); }
  bool SetFloat(std::string_view key, float value) override {
    return !RefuseNotANumber(key, value) && Set(key, value);
  }
  bool SetString(std::string_view key, std::string_view value) override {
    return Set(key, std::string(value));
  }

  bool HasKey(std::string_view key) const override {
    StatementUse use(get_);
    BindText(get_, 1, key);
    int rc = sqlite3_step(get_);
    if (rc != SQLITE_ROW && rc != SQLITE_DONE) ReportError("cannot read", key);
    return rc == SQLITE_ROW;
  }

  bool DeleteKey(std::string_view key) override {
    StatementUse use(delete_);
    BindText(delete_, 1, key);
    return Finish(delete_, "cannot delete", key);
  }

  bool DeleteAll() override {
    StatementUse use(deleteAll_);
    return Finish(deleteAll_, "cannot delete", "every key");
  }

  // One transaction for the group: a kill or a failure leaves all of it or none.
  bool Apply(const std::vector<StoreWrite>& writes) override {
    quiet_ = true;
    int rc = Exec(db_.get(), "BEGIN IMMEDIATE");
    bool ok = rc == SQLITE_OK;
    if (!ok) lastError_ = sqlite3_errmsg(db_.get());
    for (size_t i = 0; ok && i < writes.size(); ++i) ok = ApplyOne(*this, writes[i]);
    if (ok && (rc = Exec(db_.get(), "COMMIT")) != SQLITE_OK) {
      lastError_ = sqlite3_errmsg(db_.get());
      ok = false;
    }
    if (!ok && sqlite3_get_autocommit(db_.get()) == 0) Exec(db_.get(), "ROLLBACK");
    quiet_ = false;
    return ok;
  }

  std::string LastError() const override { return lastError_; }

  std::vector<StoreEntry> Entries() const override {
    std::vector<StoreEntry> out;
    StatementUse use(list_);
    int rc;
    while ((rc = sqlite3_step(list_)) == SQLITE_ROW) {
      std::string key = ColumnText(list_, 0);
      auto value = ReadValue(list_, 1, key);
      if (!value) continue;
      StoreKind kind = static_cast<StoreKind>(value->index());
      if (auto* i = std::get_if<std::int32_t>(&*value)) {
        out.push_back({std::move(key), kind, StoreValueText(*i)});
      } else if (auto* f = std::get_if<float>(&*value)) {
        out.push_back({std::move(key), kind, StoreValueText(*f)});
      } else {
        out.push_back({std::move(key), kind, std::get<std::string>(std::move(*value))});
      }
    }
    if (rc != SQLITE_DONE) ReportError("cannot list", "the keys");
    return out;
  }

 private:
  template <class T>
  std::optional<T> Get(std::string_view key) const {
    StatementUse use(get_);
    BindText(get_, 1, key);
    int rc = sqlite3_step(get_);
    if (rc != SQLITE_ROW) {
      if (rc != SQLITE_DONE) ReportError("cannot read", key);
      return std::nullopt;
    }
    auto value = ReadValue(get_, 0, key);
    if (value && std::holds_alternative<T>(*value)) return std::get<T>(std::move(*value));
    return std::nullopt;
  }

  bool Set(std::string_view key, const Value& value) {
    StatementUse use(upsert_);
    BindText(upsert_, 1, key);
    BindText(upsert_, 2, KindText(value));
    if (auto* i = std::get_if<std::int32_t>(&value)) {
      sqlite3_bind_int(upsert_, 3, *i);
    } else if (auto* f = std::get_if<float>(&value)) {
      sqlite3_bind_double(upsert_, 3, *f);
    } else {
      BindText(upsert_, 3, std::get<std::string>(value));
    }
    return Finish(upsert_, "cannot write", key);
  }

  // The kind and value columns of the current row; nothing for a value that does not match its
  // kind, which only a foreign writer can leave behind.
  std::optional<Value> ReadValue(sqlite3_stmt* stmt, int kindCol, std::string_view key) const {
    std::string kind = ColumnText(stmt, kindCol);
    int type = sqlite3_column_type(stmt, kindCol + 1);
    if (kind == "int" && type == SQLITE_INTEGER) {
      sqlite3_int64 v = sqlite3_column_int64(stmt, kindCol + 1);
      if (v >= std::numeric_limits<std::int32_t>::min() &&
          v <= std::numeric_limits<std::int32_t>::max())
        return Value(static_cast<std::int32_t>(v));
    } else if (kind == "float" && type == SQLITE_FLOAT) {
      return Value(static_cast<float>(sqlite3_column_double(stmt, kindCol + 1)));
    } else if (kind == "string" && type == SQLITE_TEXT) {
      return Value(ColumnText(stmt, kindCol + 1));
    }
    Log::Warning("Progress store " + path_ + ": the value of \"" + std::string(key) +
                 "\" does not match its kind \"" + kind + "\"; ignoring it");
    return std::nullopt;
  }

  bool Finish(sqlite3_stmt* stmt, const char* what, std::string_view key) {
    if (sqlite3_step(stmt) == SQLITE_DONE) return true;
    ReportError(what, key);
    return false;
  }

  void ReportError(const char* what, std::string_view key) const {
    lastError_ = sqlite3_errmsg(db_.get());
    // A group's failure is its caller's to report, once, not one line a write.
    if (quiet_) return;
    Log::Error("Progress store " + path_ + ": " + what + " \"" + std::string(key) +
               "\": " + sqlite3_errmsg(db_.get()));
  }

  DbHandle db_;
  std::string path_;
  mutable std::string lastError_;
  bool quiet_ = false;
  sqlite3_stmt* get_ = nullptr;
  sqlite3_stmt* upsert_ = nullptr;
  sqlite3_stmt* delete_ = nullptr;
  sqlite3_stmt* deleteAll_ = nullptr;
  sqlite3_stmt* list_ = nullptr;
};

enum class Outcome { Ok, Damaged, Failed };

struct Attempt {
  Outcome outcome;
  std::unique_ptr<IStore> store;
  std::string reason;
};

Attempt Fail(Outcome outcome, std::string reason) {
  return {outcome, nullptr, std::move(reason)};
}

// Only what the file holds can make it damaged; a file we cannot reach, read or lock is whole
// for all we know, and must be left where it is.
bool IsDamage(int rc) {
  int primary = rc & 0xff;
  return primary == SQLITE_NOTADB || primary == SQLITE_CORRUPT;
}

// SQLite's own words, with the system's reason where there is one ("unable to open database
// file" alone does not say whether the file is missing, locked away or out of descriptors).
std::string Message(sqlite3* db, int rc, const std::string& path) {
  std::string text = db ? sqlite3_errmsg(db) : sqlite3_errstr(rc);
  const int sys = db ? sqlite3_system_errno(db) : 0;
  if (sys != 0 && (rc & 0xff) != SQLITE_BUSY) text += std::string(" (") + std::strerror(sys) + ")";
  if (rc == SQLITE_READONLY_DIRECTORY) text += " (the folder is read-only)";
  if ((rc & 0xff) == SQLITE_BUSY) text += " (another program is writing to it)";
  std::error_code ec;
  if (fs::is_symlink(fs::symlink_status(path, ec)) && !fs::exists(fs::status(path, ec)))
    text += "; it is a link to " + fs::read_symlink(path, ec).string() + ", which does not exist";
  return text;
}

Attempt Failed(sqlite3* db, int rc, const std::string& path) {
  return Fail(IsDamage(rc) ? Outcome::Damaged : Outcome::Failed, Message(db, rc, path));
}

// The schema is ours, or the file is empty; anything else is someone else's database. Sets
// *empty when the file holds no table at all.
Attempt CheckSchema(sqlite3* db, const std::string& path, bool* empty) {
  std::vector<std::string> tables;
  int rc = Exec(db, "SELECT name FROM sqlite_schema WHERE type = 'table'", &tables);
  if (rc != SQLITE_OK) return Failed(db, rc, path);
  *empty = tables.empty();
  if (tables.empty()) return {Outcome::Ok, nullptr, {}};
  std::vector<std::string> columns;
  rc = Exec(db, "SELECT name, pk FROM pragma_table_info('prefs')", &columns);
  if (rc != SQLITE_OK) return Failed(db, rc, path);
  if (!std::equal(columns.begin(), columns.end(), std::begin(kExpectedColumns),
                  std::end(kExpectedColumns)))
    return Fail(Outcome::Damaged, "not a progress store: no prefs table of key, kind and value");
  return {Outcome::Ok, nullptr, {}};
}

// A file URI for path that SQLite reads as unchanging: no locks, no log.
std::string ImmutableUri(const std::string& path) {
  std::string uri = "file:";
  for (char c : path) {
    if (c == '%' || c == '?' || c == '#') {
      char hex[4];
      std::snprintf(hex, sizeof hex, "%%%02X", static_cast<unsigned char>(c));
      uri += hex;
    } else {
      uri += c;
    }
  }
  return uri + "?immutable=1";
}

// immutable: for looking at a store in a folder nobody can write, where SQLite cannot make the
// index a reader of its log needs, and no writer can be adding to the log either.
Attempt TryOpen(const std::string& path, StoreAccess access, bool immutable = false) {
  const bool readOnly = access == StoreAccess::ReadOnly;
  sqlite3* raw = nullptr;
  int flags = readOnly ? SQLITE_OPEN_READONLY : SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE;
  if (immutable) flags |= SQLITE_OPEN_URI;
  int rc =
      sqlite3_open_v2(immutable ? ImmutableUri(path).c_str() : path.c_str(), &raw, flags, nullptr);
  DbHandle db(raw);
  if (rc != SQLITE_OK) return Failed(raw, rc, path);
  sqlite3_extended_result_codes(raw, 1);
  // Another program's short write is waited for; a long one is not: the writer thread tries
  // again a second later, and the player hears about it meanwhile.
  sqlite3_busy_timeout(raw, 250);
  // SQLite opens a file it may not write read-only without a word; every write would then fail.
  if (!readOnly && sqlite3_db_readonly(raw, "main") == 1)
    return Fail(Outcome::Failed,
                "the file is read-only (" + std::string(sqlite3_errstr(SQLITE_READONLY)) + ")");

  std::vector<std::string> rows;
  rc = Exec(raw, "PRAGMA integrity_check", &rows);
  if (rc != SQLITE_OK) return Failed(raw, rc, path);
  if (rows.size() != 1 || rows[0] != "ok")
    return Fail(Outcome::Damaged,
                "integrity check failed: " + (rows.empty() ? std::string("no answer") : rows[0]));

  bool empty = false;
  if (Attempt schema = CheckSchema(raw, path, &empty); schema.outcome != Outcome::Ok) return schema;
  // Looking needs no table; a store nobody has written yet lists nothing.
  if (readOnly && empty) return {Outcome::Ok, std::make_unique<MemoryStore>(), {}};

  if (!readOnly) {
    rows.clear();
    rc = Exec(raw, "PRAGMA journal_mode = WAL", &rows);
    if (rc != SQLITE_OK) return Failed(raw, rc, path);
    if (rows.empty() || rows[0] != "wal")
      return Fail(Outcome::Failed, "cannot switch the journal to WAL");
    // FULL syncs the log on every commit, so a write survives a power loss once it returns.
    if ((rc = Exec(raw, "PRAGMA synchronous = FULL")) != SQLITE_OK ||
        (rc = Exec(raw, kCreateTable)) != SQLITE_OK)
      return Failed(raw, rc, path);
    // Taking the write lock once shows now, not at the first sale, that another program is
    // holding it or that the place cannot be written.
    if ((rc = Exec(raw, "BEGIN IMMEDIATE")) != SQLITE_OK) return Failed(raw, rc, path);
    if ((rc = Exec(raw, "ROLLBACK")) != SQLITE_OK) return Failed(raw, rc, path);
  }

  auto store = std::make_unique<SqliteStore>(std::move(db), path);
  if ((rc = store->Prepare()) != SQLITE_OK) return Fail(Outcome::Failed, sqlite3_errstr(rc));
  return {Outcome::Ok, std::move(store), {}};
}

std::string AsideName(const std::string& path) {
  std::time_t now = std::time(nullptr);
  std::tm local{};
  localtime_r(&now, &local);
  char stamp[32];
  std::strftime(stamp, sizeof stamp, "%Y%m%d-%H%M%S", &local);
  std::string base = path + ".damaged-" + stamp;
  std::string name = base;
  std::error_code ec;
  for (int n = 2; fs::exists(fs::symlink_status(name, ec)); ++n)
    name = base + "-" + std::to_string(n);
  return name;
}

// The log and index files go along: a log left behind would be replayed into the fresh store.
bool MoveAside(const std::string& path, const std::string& aside, std::string* error) {
  for (const char* suffix : {"", "-wal", "-shm"}) {
    std::string from = path + suffix;
    std::error_code ec;
    if (*suffix && !fs::exists(fs::symlink_status(from, ec))) continue;
    fs::rename(from, aside + suffix, ec);
    if (ec) {
      *error = "cannot rename " + from + ": " + ec.message();
      return false;
    }
  }
  return true;
}

}  // namespace

StoreOpenResult OpenSqliteStore(const std::string& path, StoreAccess access) {
  auto unusable = [&](const std::string& reason) {
    return StoreOpenResult{
        nullptr, "Cannot open the progress store " + path + ": " + reason + "; it is left as it is",
        StoreProblem::Unusable};
  };
  Attempt first = TryOpen(path, access);
  if (first.outcome == Outcome::Failed && access == StoreAccess::ReadOnly) {
    // In a folder nobody can write, a store with nothing in its log is as it will stay.
    std::error_code ec;
    const std::string folder = fs::path(path).parent_path().string();
    const bool logHoldsWrites =
        fs::exists(path + "-wal", ec) && fs::file_size(path + "-wal", ec) > 0;
    if (!logHoldsWrites && ::access(folder.empty() ? "." : folder.c_str(), W_OK) != 0) {
      Attempt still = TryOpen(path, access, true);
      if (still.outcome != Outcome::Failed) first = std::move(still);
    }
  }
  if (first.outcome == Outcome::Ok) return {std::move(first.store), {}, StoreProblem::None};
  if (first.outcome == Outcome::Failed) return unusable(first.reason);
  if (access == StoreAccess::ReadOnly)
    return {nullptr,
            "Progress store " + path + " is damaged (" + first.reason +
                "); the game moves it aside when it next starts",
            StoreProblem::Damaged};

  std::string aside = AsideName(path);
  std::string error;
  if (!MoveAside(path, aside, &error)) {
    std::string message = "Progress store " + path + " is damaged (" + first.reason +
                          ") and cannot be moved aside: " + error;
    Log::Error(message);
    return {nullptr, message, StoreProblem::Damaged};
  }
  Log::Error("Progress store " + path + " is damaged (" + first.reason + "); moved it to " + aside +
             " and started a fresh store");

  Attempt fresh = TryOpen(path, access);
  if (fresh.outcome == Outcome::Ok) return {std::move(fresh.store), {}, StoreProblem::None};
  return {nullptr, "Cannot create a fresh progress store at " + path + ": " + fresh.reason,
          StoreProblem::Unusable};
}

}  // namespace engine
