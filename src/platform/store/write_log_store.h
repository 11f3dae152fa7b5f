#pragma once
// A store that notes every write in a side file, before and after making it, so that a checker
// can tell after a crash which values the store must hold: a write followed by "ok" had
// returned and must be there; a write with nothing after it was in flight at the crash and may
// or may not have landed.
//
// One record a line, fields split by tabs, with "\\", "\t" and "\n" escaped in keys and values:
//   set <kind> <key> <value>   about to write (kind and value as the prefs listing shows them)
//   delete <key>               about to delete one key
//   delete-all                 about to delete every key
//   ok | failed                how the write just noted ended; after a group of writes made
//                              in one transaction, how all of them ended
#include <memory>
#include <string>

#include "platform/store/store.h"

namespace engine {

class WriteLogStore : public IStore {
 public:
  // Appends to the log at logPath. Null, with the reason in *error, when it cannot be opened.
  static std::unique_ptr<WriteLogStore> Open(std::unique_ptr<IStore> inner,
                                             const std::string& logPath, std::string* error);
  ~WriteLogStore() override;

  std::optional<std::int32_t> GetInt(std::string_view key) const override;
  std::optional<float> GetFloat(std::string_view key) const override;
  std::optional<std::string> GetString(std::string_view key) const override;
  bool SetInt(std::string_view key, std::int32_t value) override;
  bool SetFloat(std::string_view key, float value) override;
  bool SetString(std::string_view key, std::string_view value) override;
  bool HasKey(std::string_view key) const override;
  bool DeleteKey(std::string_view key) override;
  bool DeleteAll() override;
  std::vector<StoreEntry> Entries() const override;
  // Notes each write of the group, then one outcome for all of them: a transaction lands
  // whole or not at all.
  bool Apply(const std::vector<StoreWrite>& writes) override;
  std::string LastError() const override { return inner_->LastError(); }

 private:
  void NoteWrite(const StoreWrite& write);
  WriteLogStore(std::unique_ptr<IStore> inner, int fd, std::string path);
  // Each record goes out in one write call, so a kill leaves whole lines, at most one cut short.
  void Note(const std::string& record);
  bool Outcome(bool ok);

  std::unique_ptr<IStore> inner_;
  int fd_;
  std::string path_;
  bool noteFailed_ = false;
};

// The text a record holds for a key or value: backslash, tab and newline escaped.
std::string EscapeLogField(std::string_view text);

}  // namespace engine
