#include "platform/store/data_dir_lock.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstring>
#include <filesystem>
#include <thread>

namespace engine {

namespace {

struct flock WholeFile(short type) {
  struct flock l {};
  l.l_type = type;
  l.l_whence = SEEK_SET;
  l.l_start = 0;
  l.l_len = 0;
  return l;
}

// The holder as the kernel knows it, else as the file says (the kernel reports no pid across
// pid namespaces, and the holder may not have written the file yet).
DataDirLock::Holder FindHolder(int fd) {
  DataDirLock::Holder holder;
  struct flock probe = WholeFile(F_WRLCK);
  if (fcntl(fd, F_GETLK, &probe) == 0 && probe.l_type != F_UNLCK && probe.l_pid > 0)
    holder.pid = probe.l_pid;
  char text[64] = {};
  ssize_t n = pread(fd, text, sizeof text - 1, 0);
  if (n > 0) {
    long filePid = 0;
    char role[16] = {};
    if (std::sscanf(text, "%ld %15s", &filePid, role) >= 1) {
      if (holder.pid == 0 || holder.pid == filePid) {
        holder.pid = filePid;
        holder.role = role;
      }
    }
  }
  return holder;
}

}  // namespace

DataDirLock::~DataDirLock() {
  // Closing the only descriptor of the file drops the lock; the file stays for the next game.
  ::close(fd_);
}

DataDirLock::Result DataDirLock::Acquire(const std::string& dir, std::string_view role) {
  return Acquire(dir, role, {}, 0);
}

DataDirLock::Result DataDirLock::Acquire(const std::string& dir, std::string_view role,
                                         std::string_view waitFor, double waitSeconds) {
  Result r;
  const std::string path = (std::filesystem::path(dir) / kLockFileName).string();
  int fd = ::open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0644);
  if (fd < 0) {
    r.error = "cannot open the lock file " + path + ": " + std::strerror(errno);
    return r;
  }
  const auto deadline =
      std::chrono::steady_clock::now() + std::chrono::duration<double>(waitSeconds);
  for (;;) {
    struct flock l = WholeFile(F_WRLCK);
    if (fcntl(fd, F_SETLK, &l) == 0) break;
    const int error = errno;
    if (error != EACCES && error != EAGAIN) {
      r.error = "cannot lock " + path + ": " + std::strerror(error);
      ::close(fd);
      return r;
    }
    Holder holder = FindHolder(fd);
    const bool wait =
        !waitFor.empty() && holder.role == waitFor && std::chrono::steady_clock::now() < deadline;
    if (!wait) {
      r.heldBy = holder;
      r.error = "it is in use by " + DescribeHolder(holder);
      ::close(fd);
      return r;
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
  }
  // Who holds it, for the next one to find: "<pid> <role>".
  const std::string note = std::to_string(::getpid()) + " " + std::string(role) + "\n";
  if (ftruncate(fd, 0) != 0 || pwrite(fd, note.data(), note.size(), 0) < 0) {
    // The note only helps a message; the lock itself holds without it.
  }
  r.lock = std::unique_ptr<DataDirLock>(new DataDirLock(fd));
  return r;
}

std::string DescribeHolder(const DataDirLock::Holder& holder) {
  std::string who = holder.role == "prefs"  ? "a \"tidecatch prefs\" command"
                    : holder.role == "game" ? "another Tidecatch game"
                                            : "another program";
  if (holder.pid > 0) who += " (process " + std::to_string(holder.pid) + ")";
  return who;
}

}  // namespace engine
