/*
 * Runs one prefs command against the progress store of a data folder and turns the outcome into an
 * exit code. The arguments are checked first, from the word count through the key catalogue to the
 * map table, so a mistyped command or key ends the run before a store is opened. Commands that
 * look then read through a read-only store without the folder's lock, while set and delete-all go
 * through OpenProgressStore, which takes it. What was asked for goes to out, and the reasons for a
 * refusal go mostly to err.
 */
#include "app/prefs_command.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <filesystem>
#include <optional>
#include <variant>

#include "app/game_keys.h"
#include "app/progress_store.h"
#include "core/local_save.h"
#include "platform/store/data_dir.h"
#include "platform/store/memory_store.h"
#include "platform/store/progress_db.h"
#include "platform/store/write_log_store.h"

namespace {

using engine::IStore;
using engine::StoreKind;
using SaveKey::SaveKind;

// A bad value shares code 2 with wrong use, so a script cannot tell them apart by the code. Codes
// 3 to 5 come from progress_store.h.
enum Exit { kOk = 0, kNotFound = 1, kUsage = 2, kBadValue = 2 };

std::string_view SaveKindName(SaveKind kind) {
  switch (kind) {
    case SaveKind::Int:
      return "integer";
    case SaveKind::Bool:
      return "boolean (1/0/true/false)";
    case SaveKind::Float:
      return "float";
    case SaveKind::String:
      return "string";
    case SaveKind::DoubleText:
      return "number kept as text";
  }
  return "unknown";
}

// How the store keeps each catalogue kind.
StoreKind StorageOf(SaveKind kind) {
  // Get compares a saved entry's kind with this, and the alternatives ParseValue returns have to
  // match it: booleans are kept as integers, and numbers kept as text are strings.
  switch (kind) {
    case SaveKind::Int:
    case SaveKind::Bool:
      return StoreKind::Int;
    case SaveKind::Float:
      return StoreKind::Float;
    case SaveKind::String:
    case SaveKind::DoubleText:
      return StoreKind::String;
  }
  return StoreKind::String;
}

// The whole text has to be the number. from_chars stops at the first character that does not fit,
// so "12x" leaves ptr short of end and is refused; a leading space or plus sign is refused too,
// and 2147483648 fails as an int32_t through ec.
template <class T>
std::optional<T> ParseWhole(const std::string& text) {
  T value{};
  const char* end = text.data() + text.size();
  auto [ptr, ec] = std::from_chars(text.data(), end, value);
  if (text.empty() || ec != std::errc() || ptr != end) return std::nullopt;
  return value;
}

std::optional<bool> ParseBool(std::string text) {
  // The character goes in as unsigned char because tolower is undefined for negative values.
  std::transform(text.begin(), text.end(), text.begin(),
                 [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  if (text == "1" || text == "true") return true;
  if (text == "0" || text == "false") return false;
  return std::nullopt;
}

using StoreValue = std::variant<std::int32_t, float, std::string>;

// The value as the store keeps it for this catalogue kind; nothing when the text does not fit.
std::optional<StoreValue> ParseValue(SaveKind kind, const std::string& text) {
  switch (kind) {
    case SaveKind::Int:
      if (auto v = ParseWhole<std::int32_t>(text)) return *v;
      break;
    case SaveKind::Bool:
      if (auto v = ParseBool(text)) return *v ? 1 : 0;
      break;
    case SaveKind::Float:
      // from_chars also accepts "inf" and "nan", so the finite check is what keeps them out of the
      // store.
      if (auto v = ParseWhole<float>(text); v && std::isfinite(*v)) return *v;
      break;
    case SaveKind::String:
      return text;
    case SaveKind::DoubleText:
      // The text goes to a double and back, so the store gets the form DoubleToText writes and not
      // the spelling that was typed.
      if (auto v = LocalSave::TextToDouble(text); v && std::isfinite(*v))
        return LocalSave::DoubleToText(*v);
      break;
  }
  return std::nullopt;
}

// The alternative held by the variant picks the setter, so the kind saved is decided in
// ParseValue. The result is false when the store reports a failed write.
bool Write(IStore& store, const std::string& key, const StoreValue& value) {
  if (auto* i = std::get_if<std::int32_t>(&value)) return store.SetInt(key, *i);
  if (auto* f = std::get_if<float>(&value)) return store.SetFloat(key, *f);
  return store.SetString(key, std::get<std::string>(value));
}

// The store a command works on, with the folder's lock when it writes.
struct OpenedStore {
  // Declared before the store, so it is destroyed after it: the folder stays locked until the
  // store has been closed.
  std::unique_ptr<engine::DataDirLock> lock;
  std::unique_ptr<IStore> store;
  int exit = kOk;  // why there is no store
  std::string dir;
};

// A folder given by the caller is taken as it is, without a look at the disk; only a missing
// default is reported here.
std::optional<std::string> FindDataDir(const std::string& dataDir, std::ostream& err) {
  if (!dataDir.empty()) return dataDir;
  auto found = engine::DefaultDataDir();
  if (!found) err << "No data folder: set XDG_DATA_HOME or HOME, or pass --data-dir\n";
  return found;
}

// Looking takes no lock: a running game's store is read in one statement, which sees whole
// writes only. Nothing is created, moved aside or written.
OpenedStore OpenForLooking(const std::string& dataDir, std::ostream& err) {
  OpenedStore o;
  auto dir = FindDataDir(dataDir, err);
  if (!dir) return {nullptr, nullptr, kExitStoreUnusable, {}};
  o.dir = *dir;
  const std::string path = engine::ProgressDbPath(*dir);
  std::error_code ec;
  // symlink_status does not follow links, so a link whose target is gone still counts as present
  // and goes on to the open below instead of passing for an empty save.
  if (!std::filesystem::exists(std::filesystem::symlink_status(path, ec))) {
    // An empty store in memory lets list print nothing and get answer "is not saved" without a
    // special case in either.
    o.store = std::make_unique<engine::MemoryStore>();  // nothing saved yet
    return o;
  }
  engine::StoreOpenResult opened = engine::OpenProgressDb(*dir, engine::StoreAccess::ReadOnly);
  if (!opened.store) {
    err << opened.error << "\n";
    o.exit = ExitCodeFor(opened.problem);
    return o;
  }
  o.store = std::move(opened.store);
  return o;
}

// Writing holds the folder as a game does, so a running game cannot write its own values back
// over the change a moment later.
OpenedStore OpenForWriting(const std::string& dataDir, const std::string& writeLog,
                           std::ostream& err) {
  OpenedStore o;
  auto dir = FindDataDir(dataDir, err);
  if (!dir) return {nullptr, nullptr, kExitStoreUnusable, {}};
  o.dir = *dir;
  ProgressStore opened = OpenProgressStore(*dir, "prefs");
  if (!opened.store) {
    err << opened.error << "\n";
    if (opened.problem == engine::StoreProblem::InUse)
      err << "Quit the game first; nothing was written\n";
    o.exit = ExitCodeFor(opened.problem);
    return o;
  }
  // The lock travels with the store, so it is held until the command returns.
  o.lock = std::move(opened.lock);
  o.store = std::move(opened.store);
  if (writeLog.empty()) return o;
  std::string error;
  // The logging store takes over the opened one and stands in its place, so the commands write
  // through the same IStore interface with or without a log.
  auto logged = engine::WriteLogStore::Open(std::move(o.store), writeLog, &error);
  if (!logged) {
    err << error << "\n";
    o.exit = kExitStoreUnusable;
    return o;
  }
  o.store = std::move(logged);
  return o;
}

// Entries are printed in the order the store gives them; nothing is sorted here, so the order by
// key that the usage text promises rests on Entries.
int List(IStore& store, std::ostream& out) {
  for (const auto& e : store.Entries())
    out << e.key << '\t' << engine::StoreKindName(e.kind) << '\t' << e.value << '\n';
  return kOk;
}

// Searches the raw entries instead of calling a typed getter, so that a missing key, a value of
// the wrong kind and unreadable number text each get their own message. All three return
// kNotFound.
int Get(IStore& store, const std::string& key, SaveKind kind, std::ostream& out,
        std::ostream& err) {
  auto entries = store.Entries();
  auto it = std::find_if(entries.begin(), entries.end(),
                         [&](const engine::StoreEntry& e) { return e.key == key; });
  if (it == entries.end()) {
    err << key << " is not saved\n";
    return kNotFound;
  }
  // For example, Grade saved as a string is refused here, because its catalogue kind is an
  // integer.
  if (it->kind != StorageOf(kind)) {
    err << key << " is saved as " << engine::StoreKindName(it->kind) << " " << it->value
        << ", but the game reads it as " << SaveKindName(kind) << " and sees its default\n";
    return kNotFound;
  }
  if (kind == SaveKind::DoubleText && !LocalSave::TextToDouble(it->value)) {
    err << key << " holds \"" << it->value << "\", which is not a number\n";
    return kNotFound;
  }
  out << it->value << '\n';
  return kOk;
}

}  // namespace

// Printed to out for help and to err for wrong use. The commands, keys and exit codes are written
// out by hand, so a change to any of them has to be repeated here.
std::string PrefsUsage() {
  return "Usage: tidecatch prefs COMMAND [--data-dir DIR]\n"
         "  list               every saved key with its kind and value, sorted by key\n"
         "  get KEY            the saved value of KEY\n"
         "  set KEY VALUE      save VALUE under KEY, in the kind the game keeps it in\n"
         "  delete-all [--yes] forget all saved progress (asks on a terminal; --yes otherwise)\n"
         "  keys               every key the game reads, for the maps of the map table\n"
         "set takes only keys the game reads: <map> a map of the map table, <kind> a member of "
         "the\n"
         "upgrade's enumeration (see keys).\n"
         "Keys: Gold, FishCoin, Diamond, FishFarmCoin_<map> (numbers kept as text);\n"
         "  Grade, Exp, CurMapID, TutorialID, BoatModelLv_<map>, Boat_<map>_<kind>_Lv,\n"
         "  Extra_<map>_<kind>_Lv, Bot_<map>_<kind>_Lv, Farm_<map>_<kind>_Lv (integers);\n"
         "  OpenMusic, OpenVibrate (1/0/true/false); LastPosX_<map>, LastPosZ_<map> (floats);\n"
         "  CatchFishList_<map> (fish ids joined by commas).\n"
         "Exit codes: 0 done; 1 key not saved; 2 wrong use or bad value; 3 the store cannot be\n"
         "  opened or is damaged (left as it is); 4 the game is running on the data folder (set\n"
         "  and delete-all refuse then); 5 the write failed.\n";
}

// This overload leaves yes false and terminal null, so delete-all called through it is refused
// whatever the folder holds.
int RunPrefsCommand(const std::vector<std::string>& args, const std::string& dataDir,
                    std::ostream& out, std::ostream& err, const std::string& writeLog) {
  PrefsContext context;
  context.dataDir = dataDir;
  context.writeLog = writeLog;
  return RunPrefsCommand(args, context, out, err);
}

int RunPrefsCommand(const std::vector<std::string>& args, const PrefsContext& context,
                    std::ostream& out, std::ostream& err) {
  const std::string& dataDir = context.dataDir;
  const std::string& writeLog = context.writeLog;
  const std::string command = args.empty() ? "" : args[0];
  // The count includes the command word: "set Grade 5" is three. delete-all expects one, since its
  // confirmation arrives as context.yes and not as a word in args.
  const size_t wanted = command == "get" ? 2 : command == "set" ? 3 : 1;
  // Tested before the word count, so help with extra words still prints the usage.
  if (command == "help" || command == "--help" || command == "-h") {
    out << PrefsUsage();
    return kOk;
  }
  bool known = command == "list" || command == "get" || command == "set" ||
               command == "delete-all" || command == "keys";
  if (!known || args.size() != wanted) {
    if (!command.empty() && !known) err << "Unknown prefs command \"" << command << "\"\n";
    err << PrefsUsage();
    return kUsage;
  }

  // Filled for get and set only, the two commands that dereference it further down.
  std::optional<SaveKind> kind;
  if (command == "get" || command == "set") {
    // For get this is the only check on the key; the map table is not consulted, so an entry for a
    // map that has left the table can still be looked up.
    kind = SaveKey::KindOf(args[1]);
    if (!kind) {
      err << "\"" << args[1] << "\" is not in the key catalogue; see tidecatch prefs help\n";
      return command == "set" ? kUsage : kNotFound;
    }
  }
  if (command == "set" || command == "keys") {
    // Only keys the game reads: a map of the map table, a kind of its enumeration. Anything
    // else would be written, reported as done, and never looked at.
    std::string error;
    if (!LoadMapTableForKeys(context.contentDir, &error)) {
      err << error << "\n";
      return kNotFound;
    }
    const std::vector<std::string> keys = KeysTheGameReads();
    if (command == "keys") {
      for (const std::string& k : keys) out << k << '\n';
      return kOk;
    }
    // The binary search relies on KeysTheGameReads returning its keys in sorted order.
    if (!std::binary_search(keys.begin(), keys.end(), args[1])) {
      err << "\"" << args[1] << "\" is not a key the game reads (no such map in the map table, "
          << "or no such kind); nothing was written. tidecatch prefs keys lists them all\n";
      return kUsage;
    }
  }

  if (command == "list" || command == "get") {
    OpenedStore looked = OpenForLooking(dataDir, err);
    if (!looked.store) return looked.exit;
    if (command == "list") return List(*looked.store, out);
    return Get(*looked.store, args[1], *kind, out, err);
  }

  // From here on only set and delete-all are left. The lock stays held while delete-all waits for
  // its answer, so no other holder of the folder can change what was counted.
  OpenedStore opened = OpenForWriting(dataDir, writeLog, err);
  if (!opened.store) return opened.exit;
  IStore* store = opened.store.get();
  if (command == "delete-all") {
    // Counted before deleting, because the question and the final message both need the number.
    size_t count = store->Entries().size();
    if (!context.yes) {
      // An empty variable in a script once named the player's real folder: never without a yes.
      if (!context.terminal) {
        err << "prefs delete-all forgets all " << count << " saved keys in " << opened.dir
            << "; without a terminal to ask on it needs --yes. Nothing was deleted\n";
        return kUsage;
      }
      out << "Delete all " << count << " saved keys in " << opened.dir
          << "? Type yes to confirm: " << std::flush;
      std::string answer;
      std::getline(*context.terminal, answer);
      // The match is exact, so "Yes" is a no. At the end of input getline leaves the answer empty,
      // which also deletes nothing.
      if (answer != "yes" && answer != "y") {
        out << "Nothing was deleted\n";
        return kUsage;
      }
    }
    if (!store->DeleteAll()) return kExitNotSaved;
    out << "Deleted " << count << " saved keys\n";
    return kOk;
  }

  // The value is parsed only after the store is open, so a bad value given while the folder is in
  // use ends with the code for the store, not with kBadValue.
  auto value = ParseValue(*kind, args[2]);
  if (!value) {
    err << "\"" << args[2] << "\" is not a valid " << SaveKindName(*kind) << " for " << args[1]
        << "; nothing was written\n";
    return kBadValue;
  }
  return Write(*store, args[1], *value) ? kOk : kExitNotSaved;
}
