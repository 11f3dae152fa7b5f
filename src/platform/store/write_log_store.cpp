/*
 * Wraps another store and keeps a record of its writes in an append-only text log. A changing call
 * notes what it is about to do, lets the inner store do it, then passes the result through
 * Outcome, which notes how it ended and hands the same result back. That order is what gives a
 * missing outcome its meaning, so a new kind of write has to keep it. Reads go straight to the
 * inner store and leave no record.
 */
#include "platform/store/write_log_store.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "platform/log/log.h"

namespace engine {

// The backslash is escaped too, so that a real tab and a backslash followed by the letter t stay
// different in the log: the first becomes one backslash and t, the second two backslashes and t.
std::string EscapeLogField(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  for (char c : text) {
    if (c == '\\') {
      out += "\\\\";
    } else if (c == '\t') {
      out += "\\t";
    } else if (c == '\n') {
      out += "\\n";
    } else {
      out += c;
    }
  }
  return out;
}

std::unique_ptr<WriteLogStore> WriteLogStore::Open(std::unique_ptr<IStore> inner,
                                                   const std::string& logPath, std::string* error) {
  // O_APPEND puts records after those of earlier runs, and O_CLOEXEC keeps the descriptor from
  // programs this process starts.
  int fd = ::open(logPath.c_str(), O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0644);
  if (fd < 0) {
    *error = "Cannot open the write log " + logPath + ": " + std::strerror(errno);
    // inner was taken by value, so a failed open destroys the store that was passed in; the caller
    // does not get it back.
    return nullptr;
  }
  // The constructor is private, which rules out make_unique. From here the object owns fd and
  // closes it in its destructor.
  return std::unique_ptr<WriteLogStore>(new WriteLogStore(std::move(inner), fd, logPath));
}

WriteLogStore::WriteLogStore(std::unique_ptr<IStore> inner, int fd, std::string path)
    : inner_(std::move(inner)), fd_(fd), path_(std::move(path)) {}

WriteLogStore::~WriteLogStore() {
  ::close(fd_);
}

void WriteLogStore::Note(const std::string& record) {
  const std::string line = record + '\n';
  size_t done = 0;
  while (done < line.size()) {
    ssize_t n = ::write(fd_, line.data() + done, line.size() - done);
    // A signal that interrupts the call before anything is written is no failure; the same bytes
    // are tried again.
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) {
      // The log is a witness, not part of the game: playing on matters more than the record.
      if (!noteFailed_) Log::Error("Write log " + path_ + ": " + std::strerror(errno));
      // Silences later messages, not later attempts: the next record is still written if the log
      // works again.
      noteFailed_ = true;
      return;
    }
    // write may take fewer bytes than asked, so the loop goes on from the first byte not yet
    // written.
    done += static_cast<size_t>(n);
  }
}

bool WriteLogStore::Outcome(bool ok) {
  Note(ok ? "ok" : "failed");
  return ok;
}

std::optional<std::int32_t> WriteLogStore::GetInt(std::string_view key) const {
  return inner_->GetInt(key);
}
std::optional<float> WriteLogStore::GetFloat(std::string_view key) const {
  return inner_->GetFloat(key);
}
std::optional<std::string> WriteLogStore::GetString(std::string_view key) const {
  return inner_->GetString(key);
}
bool WriteLogStore::HasKey(std::string_view key) const {
  return inner_->HasKey(key);
}
std::vector<StoreEntry> WriteLogStore::Entries() const {
  return inner_->Entries();
}

void WriteLogStore::NoteWrite(const StoreWrite& w) {
  switch (w.op) {
    case StoreWrite::Op::DeleteAll:
      return Note("delete-all");
    case StoreWrite::Op::Delete:
      return Note("delete\t" + EscapeLogField(w.key));
    case StoreWrite::Op::Set:
      break;
  }
  if (const auto* i = std::get_if<std::int32_t>(&w.value)) {
    Note("set\tint\t" + EscapeLogField(w.key) + '\t' + StoreValueText(*i));
  } else if (const auto* f = std::get_if<float>(&w.value)) {
    Note("set\tfloat\t" + EscapeLogField(w.key) + '\t' + StoreValueText(*f));
  } else {
    Note("set\tstring\t" + EscapeLogField(w.key) + '\t' +
         EscapeLogField(std::get<std::string>(w.value)));
  }
}

bool WriteLogStore::Apply(const std::vector<StoreWrite>& writes) {
  // Without this an empty group would leave an outcome in the log with no write before it.
  if (writes.empty()) return true;
  for (const StoreWrite& w : writes) NoteWrite(w);
  return Outcome(inner_->Apply(writes));
}

bool WriteLogStore::SetInt(std::string_view key, std::int32_t value) {
  Note("set\tint\t" + EscapeLogField(key) + '\t' + StoreValueText(value));
  return Outcome(inner_->SetInt(key, value));
}

bool WriteLogStore::SetFloat(std::string_view key, float value) {
  // A refused float changes nothing, so there is nothing to note.
  if (RefuseNotANumber(key, value)) return false;
  Note("set\tfloat\t" + EscapeLogField(key) + '\t' + StoreValueText(value));
  return Outcome(inner_->SetFloat(key, value));
}

bool WriteLogStore::SetString(std::string_view key, std::string_view value) {
  Note("set\tstring\t" + EscapeLogField(key) + '\t' + EscapeLogField(value));
  return Outcome(inner_->SetString(key, value));
}

bool WriteLogStore::DeleteKey(std::string_view key) {
  Note("delete\t" + EscapeLogField(key));
  return Outcome(inner_->DeleteKey(key));
}

bool WriteLogStore::DeleteAll() {
  Note("delete-all");
  return Outcome(inner_->DeleteAll());
}

}  // namespace engine
