#pragma once

#include <functional>
#include <memory>

#include "userdata/StoreFileSystem.h"

namespace vg::test {

// The machine's file system with one fault at a chosen call. Every call counts, those on open
// files too, from 1. `Fail` makes that one call fail without doing anything; `Kill` makes it and
// every later call do nothing, as if the program had been killed there, except that a write cut
// off by the kill puts its first half on the disk. A killed program loses nothing it has
// written, so syncs are counted but not made.
class FaultyStoreFileSystem : public StoreFileSystem {
  public:
    enum class Fault { None, Fail, Kill };

    FaultyStoreFileSystem(Fault fault = Fault::None, int at = 0) : fault_(fault), at_(at) {}

    // Run once the killed call has done what it does (nothing, or half a write): a helper
    // program ends itself there with a real kill.
    void SetKillAction(std::function<void()> action) { killAction_ = std::move(action); }

    // Every directory and file counts as one this program may not change.
    void SetLocked(bool locked) { locked_ = locked; }
    // The clock that names copies of damaged stores, fixed; 0 is the machine's.
    void SetNow(std::time_t now) { now_ = now; }

    int Calls() const { return calls_; }
    bool Killed() const { return fault_ == Fault::Kill && calls_ >= at_; }

    // Whether the next call may do its work. A torn write asks `partly` whether it may do half,
    // and calls `FinishKill` once it has.
    bool Allow(bool* partly = nullptr);
    void FinishKill();

    std::unique_ptr<StoreFile> OpenExisting(const std::filesystem::path& path, Mode mode) override;
    std::unique_ptr<StoreFile> Create(const std::filesystem::path& path) override;
    bool Rename(const std::filesystem::path& from, const std::filesystem::path& to) override;
    bool RenameNoReplace(const std::filesystem::path& from,
                         const std::filesystem::path& to) override;
    bool Remove(const std::filesystem::path& path) override;
    bool Exists(const std::filesystem::path& path) override;
    bool SyncDirectory(const std::filesystem::path& directory) override;
    bool CanChange(const std::filesystem::path& path) override;
    std::time_t Now() override { return now_ != 0 ? now_ : StoreFileSystem::Now(); }

  private:
    std::unique_ptr<StoreFile> Wrap(std::unique_ptr<StoreFile> file);

    Fault fault_;
    int at_;
    int calls_ = 0;
    bool locked_ = false;
    std::time_t now_ = 0;
    std::function<void()> killAction_;
};

}  // namespace vg::test
