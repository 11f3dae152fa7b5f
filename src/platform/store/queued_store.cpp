/*
 * Answers reads from a copy in memory and sends writes to the disk store on a thread of its own,
 * so the caller does not wait for the disk. Each setter changes memory_ first and then queues the
 * same write; the writer applies the whole queue as one group and removes it only after success.
 * mutex_ guards the queue and the failure state but not memory_, so calls that read or change
 * values must not overlap.
 */
#include "platform/store/queued_store.h"

#include <chrono>
#include <map>

#include "platform/log/log.h"

namespace engine {

namespace {
// While commits fail, how long the writer waits before trying again when nothing new comes.
constexpr auto kRetryPause = std::chrono::seconds(1);
// While someone waits in Flush.
constexpr auto kFlushRetryPause = std::chrono::milliseconds(100);
// How long a store being destroyed waits for its queue.
constexpr double kDestroyPatienceSeconds = 3.0;
}  // namespace

// Fills memory_ with everything on disk, so later reads never go to the disk store.
QueuedStore::QueuedStore(std::unique_ptr<IStore> disk) : disk_(std::move(disk)) {
  // Typed reads, not the listing's text: a tiny float's text would not read back everywhere.
  for (const StoreEntry& e : disk_->Entries()) {
    switch (e.kind) {
      case StoreKind::Int:
        if (auto v = disk_->GetInt(e.key)) memory_.SetInt(e.key, *v);
        break;
      case StoreKind::Float:
        if (auto v = disk_->GetFloat(e.key)) memory_.SetFloat(e.key, *v);
        break;
      case StoreKind::String:
        memory_.SetString(e.key, e.value);
        break;
    }
  }
  // Started last: until here this thread uses disk_, afterwards only the writer does.
  writer_ = std::thread([this] { WriterLoop(); });
}

QueuedStore::~QueuedStore() {
  // An owner that flushed and gave up has said so; waiting again would only delay the end.
  Flush(gaveUp_ ? 0.0 : kDestroyPatienceSeconds);
  {
    // Setting stop_ under the mutex keeps the writer from missing it between testing its condition
    // and going to sleep.
    std::lock_guard<std::mutex> lock(mutex_);
    stop_ = true;
  }
  wake_.notify_all();
  // The join waits for a commit still running, so the count below is final and the members outlive
  // the thread.
  writer_.join();
  const StoreHealth h = Health();
  if (h.unsaved > 0)
    Log::Error("Progress store: " + std::to_string(h.unsaved) + " writes are not on disk (" +
               h.problem + ") and are lost");
}

std::optional<std::int32_t> QueuedStore::GetInt(std::string_view key) const {
  return memory_.GetInt(key);
}
std::optional<float> QueuedStore::GetFloat(std::string_view key) const {
  return memory_.GetFloat(key);
}
std::optional<std::string> QueuedStore::GetString(std::string_view key) const {
  return memory_.GetString(key);
}
bool QueuedStore::HasKey(std::string_view key) const {
  return memory_.HasKey(key);
}
std::vector<StoreEntry> QueuedStore::Entries() const {
  return memory_.Entries();
}

bool QueuedStore::SetInt(std::string_view key, std::int32_t value) {
  memory_.SetInt(key, value);
  Enqueue({StoreWrite::Op::Set, std::string(key), value});
  // True means queued, not saved; Health and Flush tell what has reached the disk.
  return true;
}

bool QueuedStore::SetFloat(std::string_view key, float value) {
  // A float that memory refuses is not queued either, so the two stay alike.
  if (!memory_.SetFloat(key, value)) return false;
  Enqueue({StoreWrite::Op::Set, std::string(key), value});
  return true;
}

bool QueuedStore::SetString(std::string_view key, std::string_view value) {
  memory_.SetString(key, value);
  Enqueue({StoreWrite::Op::Set, std::string(key), std::string(value)});
  return true;
}

bool QueuedStore::DeleteKey(std::string_view key) {
  memory_.DeleteKey(key);
  Enqueue({StoreWrite::Op::Delete, std::string(key), {}});
  return true;
}

bool QueuedStore::DeleteAll() {
  memory_.DeleteAll();
  Enqueue({StoreWrite::Op::DeleteAll, {}, {}});
  return true;
}

void QueuedStore::Enqueue(StoreWrite write) {
  {
    std::lock_guard<std::mutex> lock(mutex_);
    queue_.push_back({std::move(write), false});
    // A new write ends the retry pause early.
    if (failing_) retryNow_ = true;
    // Writes being committed do not count, since Fold cannot touch them.
    if (queue_.size() - inFlight_ >= kFoldAt) Fold();
  }
  wake_.notify_one();
}

// Shortens the waiting part of the queue without changing its outcome, keeping the last write of
// each key: a=1, b=2, a=3 becomes b=2, a=3. The caller holds mutex_.
void QueuedStore::Fold() {
  // Only what the writer is not committing right now can be folded.
  std::vector<Pending> tail(queue_.begin() + static_cast<std::ptrdiff_t>(inFlight_), queue_.end());
  queue_.erase(queue_.begin() + static_cast<std::ptrdiff_t>(inFlight_), queue_.end());
  // A delete-all makes everything before it moot; it starts the folded tail.
  size_t from = 0;
  bool failedBefore = false;
  // Finds the last delete-all: with set a, delete-all, set b, from becomes 1 and the set of a is
  // dropped.
  for (size_t i = 0; i < tail.size(); ++i)
    if (tail[i].write.op == StoreWrite::Op::DeleteAll) from = i;
  for (size_t i = 0; i < from; ++i) failedBefore = failedBefore || tail[i].failed;
  std::map<std::string, size_t, std::less<>> last;  // key -> index of its last write
  for (size_t i = from; i < tail.size(); ++i)
    if (tail[i].write.op != StoreWrite::Op::DeleteAll) last[tail[i].write.key] = i;
  for (size_t i = from; i < tail.size(); ++i) {
    const bool keep =
        tail[i].write.op == StoreWrite::Op::DeleteAll || last.find(tail[i].write.key)->second == i;
    if (keep) {
      tail[i].failed = tail[i].failed || failedBefore;
      queue_.push_back(std::move(tail[i]));
    }
  }
}

// Holds the mutex except while it waits or commits. It leaves when stop_ is set and the queue is
// empty, or when stop_ is set while commits fail.
void QueuedStore::WriterLoop() {
  std::unique_lock<std::mutex> lock(mutex_);
  for (;;) {
    if (queue_.empty()) {
      if (stop_) return;
      wake_.wait(lock, [&] { return stop_ || !queue_.empty(); });
      continue;
    }
    // After a failure the writer rests for up to a second, unless a new write, a Flush or the end
    // wakes it.
    if (failing_ && !retryNow_ && flushers_ == 0) {
      if (stop_) return;  // the destructor's flush has given up
      wake_.wait_for(lock, kRetryPause, [&] { return stop_ || retryNow_ || flushers_ > 0; });
      if (stop_) return;
    }
    retryNow_ = false;
    std::vector<StoreWrite> group;
    group.reserve(queue_.size());
    // The group is a copy; the originals stay queued, so a failed commit loses nothing.
    for (const Pending& p : queue_) group.push_back(p.write);
    // Marks the front of the queue as taken before the lock is released, so a Fold during the
    // commit leaves it alone.
    inFlight_ = group.size();
    lock.unlock();
    const bool ok = disk_->Apply(group);
    const std::string error = ok ? std::string() : disk_->LastError();
    lock.lock();
    if (ok) {
      // Writes may have joined behind the group meanwhile: with 3 in flight and 2 new ones, the
      // first 3 go and 2 stay for the next round.
      queue_.erase(queue_.begin(), queue_.begin() + static_cast<std::ptrdiff_t>(inFlight_));
      if (failing_) Log::Info("Progress store: saving again; the waiting writes are on disk");
      failing_ = false;
      problem_.clear();
    } else {
      // The same reported error is logged once, not at each retry.
      if (!failing_ || error != problem_)
        Log::Error("Progress store: cannot save (" + error + "); " + std::to_string(queue_.size()) +
                   " writes wait in memory and are tried again");
      failing_ = true;
      problem_ = error.empty() ? std::string("the write failed") : error;
      lastProblem_ = problem_;
      // The failed mark makes a write count once in failedWrites_, however often it is retried.
      for (size_t i = 0; i < inFlight_; ++i)
        if (!queue_[i].failed) {
          queue_[i].failed = true;
          ++failedWrites_;
        }
    }
    inFlight_ = 0;
    // Signalled after failures too; Flush tests the queue again and goes on waiting.
    done_.notify_all();
    if (!ok && flushers_ > 0) {
      // Someone is waiting: try again soon, not at the next write.
      wake_.wait_for(lock, kFlushRetryPause, [&] { return stop_; });
    }
  }
}

// unsaved includes the group being committed. problem empties once saving works again, while
// lastProblem stays.
StoreHealth QueuedStore::Health() const {
  std::lock_guard<std::mutex> lock(mutex_);
  StoreHealth h;
  h.unsaved = queue_.size();
  h.failedWrites = failedWrites_;
  h.problem = failing_ ? problem_ : std::string();
  h.lastProblem = lastProblem_;
  return h;
}

// Waits until the queue is empty, including writes added meanwhile, or the time is up. A timeout
// of 0 only tests the queue.
bool QueuedStore::Flush(double timeoutSeconds) {
  std::unique_lock<std::mutex> lock(mutex_);
  const auto deadline =
      std::chrono::steady_clock::now() + std::chrono::duration<double>(timeoutSeconds);
  // Counted before the wake, so the writer sees someone waiting and skips its long pause.
  ++flushers_;
  wake_.notify_one();
  const bool empty = done_.wait_until(lock, deadline, [&] { return queue_.empty(); });
  --flushers_;
  // Remembered for the destructor, which then does not wait a second time.
  gaveUp_ = !empty;
  return empty;
}

}  // namespace engine
