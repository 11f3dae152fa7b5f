#pragma once
// One game per data folder. Two processes writing one store each keep their own copy of the
// values in memory and write them back over each other's, so the folder is locked for as long
// as a game (or a prefs command that writes) runs. The lock is an advisory record lock on a file
// beside the store; the kernel drops it when the process ends, however it ends, so a kill never
// leaves a stale lock behind.
#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace engine {

inline constexpr const char* kLockFileName = "progress.db.lock";

class DataDirLock {
 public:
  ~DataDirLock();
  DataDirLock(const DataDirLock&) = delete;
  DataDirLock& operator=(const DataDirLock&) = delete;

  struct Holder {
    long pid = 0;      // 0 when the holder cannot be told (another pid namespace)
    std::string role;  // what it wrote into the file: "game" or "prefs"; empty when unknown
  };

  struct Result {
    std::unique_ptr<DataDirLock> lock;  // null when the folder is not ours
    std::optional<Holder> heldBy;       // set when another process holds the lock
    std::string error;                  // why, when lock is null
  };

  // Takes the lock on dir (which must exist) without waiting, noting this process's id and
  // role in the file for whoever finds it taken.
  static Result Acquire(const std::string& dir, std::string_view role);
  // As Acquire, but waits up to waitSeconds while the holder names waitFor as its role (a
  // prefs command is over in a moment; a game is not).
  static Result Acquire(const std::string& dir, std::string_view role, std::string_view waitFor,
                        double waitSeconds);

 private:
  explicit DataDirLock(int fd) : fd_(fd) {}
  int fd_;
};

// "process 1234 (game)" and the like, for messages.
std::string DescribeHolder(const DataDirLock::Holder& holder);

}  // namespace engine
