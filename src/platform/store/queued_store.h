#pragma once
// The store a game plays on: reads and writes answer from memory at once, and a writer thread
// commits the writes to the store underneath, in order. A durable write costs a disk sync (a
// third of a millisecond here, tens of milliseconds on a slow disk), which the frame must never
// wait for; nor for a store another program keeps busy.
//
// A commit that fails (a full disk, a read-only place, an I/O error, a busy store) keeps its
// writes at the head of the queue; they are tried again, in order, before each later write is
// committed, every second while nothing else comes, and on quit. Everything waiting goes down
// in one transaction, so the disk only ever holds a state the game was in. Health() says what
// the disk does not hold yet and why.
#include <condition_variable>
#include <deque>
#include <memory>
#include <mutex>
#include <thread>

#include "platform/store/memory_store.h"
#include "platform/store/store.h"

namespace engine {

class QueuedStore : public IStore {
 public:
  // Reads every entry of disk into memory, then owns it and its writer thread.
  explicit QueuedStore(std::unique_ptr<IStore> disk);
  // Waits for the queue, as Flush does with a few seconds' patience, then stops the thread.
  ~QueuedStore() override;

  std::optional<std::int32_t> GetInt(std::string_view key) const override;
  std::optional<float> GetFloat(std::string_view key) const override;
  std::optional<std::string> GetString(std::string_view key) const override;
  // Taken at once (true); a float that is not a number is refused (false), as every store does.
  bool SetInt(std::string_view key, std::int32_t value) override;
  bool SetFloat(std::string_view key, float value) override;
  bool SetString(std::string_view key, std::string_view value) override;
  bool HasKey(std::string_view key) const override;
  bool DeleteKey(std::string_view key) override;
  bool DeleteAll() override;
  std::vector<StoreEntry> Entries() const override;

  StoreHealth Health() const override;
  // Waits until every write made so far is committed, trying failed ones again meanwhile;
  // false when some are still not on disk after timeoutSeconds.
  bool Flush(double timeoutSeconds) override;

  // Waiting writes are folded into one write per key (in the order of their last writes) once
  // there are this many: a long outage must not fill memory, and the folded queue leaves the
  // disk in the same state, since all of it is committed in one transaction.
  static constexpr std::size_t kFoldAt = 4096;

 private:
  struct Pending {
    StoreWrite write;
    bool failed = false;  // counted in failedWrites already
  };
  void Enqueue(StoreWrite write);
  void Fold();  // with mutex_ held
  void WriterLoop();

  MemoryStore memory_;  // the game thread's view: every write made, saved or not
  std::unique_ptr<IStore> disk_;

  mutable std::mutex mutex_;
  std::condition_variable wake_;  // the writer: a write came, a flush or the stop was asked
  std::condition_variable done_;  // flushers: a commit finished
  std::deque<Pending> queue_;
  std::size_t inFlight_ = 0;  // entries at the head the writer is committing now
  bool stop_ = false;
  int flushers_ = 0;  // callers waiting in Flush: retry without the pause
  bool failing_ = false;
  bool retryNow_ = false;  // a write came while failing: try again before it
  std::uint64_t failedWrites_ = 0;
  std::string problem_;
  std::string lastProblem_;
  bool gaveUp_ = false;
  std::thread writer_;
};

}  // namespace engine
