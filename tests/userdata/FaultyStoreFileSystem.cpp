#include "userdata/FaultyStoreFileSystem.h"

namespace vg::test {

namespace {

class FaultyFile : public StoreFile {
  public:
    // The file keeps a reference to the gate, which must outlive it.
    FaultyFile(std::unique_ptr<StoreFile> file, FaultyStoreFileSystem& gate)
        : file_(std::move(file)), gate_(gate) {}

    std::optional<std::uint64_t> Size() const override {
        return gate_.Allow() ? file_->Size() : std::nullopt;
    }
    bool ReadAt(std::uint64_t offset, std::span<char> destination) const override {
        return gate_.Allow() && file_->ReadAt(offset, destination);
    }
    bool Append(std::string_view bytes) override {
        bool partly = false;
        if (gate_.Allow(&partly)) return file_->Append(bytes);
        if (partly) {
            // Goes to the real file directly, so it is not counted again: of five bytes, two are
            // written. The kill action has to wait until after this, since it may end the process.
            file_->Append(bytes.substr(0, bytes.size() / 2));
            gate_.FinishKill();
        }
        return false;
    }
    bool Sync() override { return gate_.Allow(); }

  private:
    std::unique_ptr<StoreFile> file_;
    FaultyStoreFileSystem& gate_;
};

StoreFileSystem& Local() {
    return LocalStoreFileSystem();
}

}  // namespace

// With the fault at call 3, calls 1 and 2 pass. Fail refuses just call 3 and allows call 4; Kill
// refuses both. `partly` is written only once the fault is reached, so the caller must preset it
// to false.
bool FaultyStoreFileSystem::Allow(bool* partly) {
    ++calls_;
    if (fault_ == Fault::None || calls_ < at_) return true;
    const bool killedHere = calls_ == at_ && fault_ == Fault::Kill;
    if (partly)
        *partly = killedHere;
    else if (killedHere)
        FinishKill();
    return fault_ == Fault::Fail && calls_ != at_;
}

void FaultyStoreFileSystem::FinishKill() {
    if (killAction_) killAction_();
}

std::unique_ptr<StoreFile> FaultyStoreFileSystem::Wrap(std::unique_ptr<StoreFile> file) {
    // A failed open stays null instead of becoming a wrapper around nothing.
    if (!file) return nullptr;
    return std::make_unique<FaultyFile>(std::move(file), *this);
}

std::unique_ptr<StoreFile> FaultyStoreFileSystem::OpenExisting(const std::filesystem::path& path,
                                                               Mode mode) {
    return Allow() ? Wrap(Local().OpenExisting(path, mode)) : nullptr;
}

std::unique_ptr<StoreFile> FaultyStoreFileSystem::Create(const std::filesystem::path& path) {
    return Allow() ? Wrap(Local().Create(path)) : nullptr;
}

bool FaultyStoreFileSystem::Rename(const std::filesystem::path& from,
                                   const std::filesystem::path& to) {
    return Allow() && Local().Rename(from, to);
}

bool FaultyStoreFileSystem::RenameNoReplace(const std::filesystem::path& from,
                                            const std::filesystem::path& to) {
    return Allow() && Local().RenameNoReplace(from, to);
}

bool FaultyStoreFileSystem::Remove(const std::filesystem::path& path) {
    return Allow() && Local().Remove(path);
}

bool FaultyStoreFileSystem::Exists(const std::filesystem::path& path) {
    // A refused call answers true, unlike the other operations.
    return !Allow() || Local().Exists(path);
}

bool FaultyStoreFileSystem::SyncDirectory(const std::filesystem::path& directory) {
    return Allow() && std::filesystem::is_directory(directory);
}

bool FaultyStoreFileSystem::CanChange(const std::filesystem::path& path) {
    return Allow() && !locked_ && Local().CanChange(path);
}

}  // namespace vg::test
