#pragma once

#include <QObject>
#include <QString>
#include <atomic>
#include <filesystem>

class QThread;

namespace vg {

// Finds the handbook's search index, or builds one, on a thread of its own so that the window
// never waits: the shipped index when it fits the content, else the one built for this user,
// else a new one built into the user's cache. Tells how far a build has come as it goes.
class IndexLoader : public QObject {
    Q_OBJECT
  public:
    explicit IndexLoader(std::filesystem::path contentDirectory, QObject* parent = nullptr);
    // Stops a build under way and waits for its thread.
    ~IndexLoader() override;

    // Starts looking (and building when it must); `rebuild` builds anew whatever is there, for
    // an index found damaged while searching. Does nothing while a run is under way.
    void Start(bool rebuild = false);
    bool Running() const { return thread_ != nullptr; }

  signals:
    void progressed(int done, int total);
    // The index's directory and the content's fingerprint; an empty directory when none could
    // be found or built.
    void finished(const QString& directory, const QString& fingerprint);

  private:
    // Runs on the loader's thread.
    void Load(bool rebuild);
    void Finish(const std::filesystem::path& directory, const std::string& fingerprint);

    std::filesystem::path contentDirectory_;
    QThread* thread_ = nullptr;
    std::atomic<bool> stop_ = false;
    std::atomic<int> lastPercent_ = -1;
};

}  // namespace vg
