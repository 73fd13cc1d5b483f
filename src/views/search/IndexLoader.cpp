#include "views/search/IndexLoader.h"

#include <QThread>

#include "database/ContentDatabase.h"
#include "platform/QtText.h"
#include "search/ContentFingerprint.h"
#include "search/IndexLocation.h"

namespace vg {

IndexLoader::IndexLoader(std::filesystem::path contentDirectory, QObject* parent)
    : QObject(parent), contentDirectory_(std::move(contentDirectory)) {}

IndexLoader::~IndexLoader() {
    stop_ = true;
    if (thread_) thread_->wait();
}

void IndexLoader::Start(bool rebuild) {
    if (thread_) return;
    stop_ = false;
    lastPercent_ = -1;
    thread_ = QThread::create([this, rebuild] { Load(rebuild); });
    connect(thread_, &QThread::finished, this, [this] {
        thread_->deleteLater();
        thread_ = nullptr;
    });
    // Building takes a core for seconds on a large handbook: the window's thread comes first.
    thread_->start(QThread::LowPriority);
}

void IndexLoader::Load(bool rebuild) {
    const std::string fingerprint = ContentFingerprint(contentDirectory_);
    if (fingerprint.empty()) return Finish({}, fingerprint);
    if (!rebuild) {
        if (std::unique_ptr<SearchIndex> index = OpenHandbookIndex(contentDirectory_, fingerprint))
            return Finish(index->Directory(), fingerprint);
    }
    // The reader's database is not shared across threads: the build reads its own.
    ContentDatabase database;
    database.OpenDatabase(contentDirectory_);
    if (!database.IsValid()) return Finish({}, fingerprint);
    const std::filesystem::path target = CachedIndexDirectory(fingerprint);
    const auto progress = [this](std::size_t done, std::size_t total) {
        const int percent = total == 0 ? 100 : static_cast<int>(done * 100 / total);
        if (percent != lastPercent_.exchange(percent)) {
            const int doneNow = static_cast<int>(done), totalNow = static_cast<int>(total);
            QMetaObject::invokeMethod(
                this, [this, doneNow, totalNow] { emit progressed(doneNow, totalNow); },
                Qt::QueuedConnection);
        }
        return !stop_.load();
    };
    const bool built = BuildIndexInPlace(database, target, fingerprint, progress).has_value();
    Finish(built ? target : std::filesystem::path(), fingerprint);
}

void IndexLoader::Finish(const std::filesystem::path& directory, const std::string& fingerprint) {
    if (stop_) return;
    const QString path = FromUtf8(directory.string());
    const QString name = FromUtf8(fingerprint);
    QMetaObject::invokeMethod(
        this, [this, path, name] { emit finished(path, name); }, Qt::QueuedConnection);
}

}  // namespace vg
