// The record store and the picture decoding, each beside the least it could cost:
// - opening a store of 10 000 records beside one read of the index bytes that opening must read;
// - adding a record to a store of 10 000 records beside adding one to an empty store;
// - a figure's picture from the image store, decoded, beside Qt's image reader decoding the same
//   image file already in memory, timed in turns.
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <unistd.h>

#include <QBuffer>
#include <QImageReader>

#include "PairedTiming.h"
#include "authoring/FileAccess.h"
#include "authoring/ImageStoreLayout.h"
#include "authoring/RecordStoreFiles.h"
#include "support/FileBytes.h"
#include "support/TempDir.h"
#include "userdata/ImageStore.h"
#include "views/figure/PictureDecoder.h"

namespace {

using namespace vg;

constexpr int kManyRecords = 10000;

// A store of `count` bookmark-sized records in a directory of its own.
class StoreOnDisk {
  public:
    explicit StoreOnDisk(int count) {
        const RecordStoreFiles files =
            BuildRecordStore(std::vector<std::string>(count, std::string(40, 'b')));
        test::WriteFile(Index(), files.index);
        test::WriteFile(Data(), files.data);
    }
    std::filesystem::path Index() const { return dir_ / "bookmarks.vsi"; }
    std::filesystem::path Data() const { return dir_ / "bookmarks.vsd"; }

  private:
    test::TempDir dir_;
};

void BM_OpenStore(benchmark::State& state) {
    const StoreOnDisk files(kManyRecords);
    for (auto _ : state) {
        const RecordStore store(files.Index(), files.Data());
        benchmark::DoNotOptimize(store.RecordCount());
    }
}
BENCHMARK(BM_OpenStore)->Unit(benchmark::kMicrosecond);

void BM_ReadIndexBytes(benchmark::State& state) {
    const StoreOnDisk files(kManyRecords);
    std::string bytes(kManyRecords * kRecordIndexEntrySize, '\0');
    for (auto _ : state) {
        const int fd = ::open(files.Index().c_str(), O_RDONLY | O_CLOEXEC);
        benchmark::DoNotOptimize(::read(fd, bytes.data(), bytes.size()));
        ::close(fd);
    }
}
BENCHMARK(BM_ReadIndexBytes)->Unit(benchmark::kMicrosecond);

// Adds one record to a store of `range(0)` records; the record is taken out again untimed.
void BM_AddRecord(benchmark::State& state) {
    const StoreOnDisk files(static_cast<int>(state.range(0)));
    RecordStore store(files.Index(), files.Data());
    const std::string record(40, 'n');
    for (auto _ : state) {
        if (store.AddRecord(record) != 0) state.SkipWithError("AddRecord failed");
        state.PauseTiming();
        store.DeleteRecords(store.RecordCount() - 1);
        state.ResumeTiming();
    }
}
BENCHMARK(BM_AddRecord)->Arg(0)->Arg(kManyRecords)->Unit(benchmark::kMicrosecond);

const char* const kFigures[] = {"gram-stain.png",       "concentration-time.png",
                                "crcl-by-age.jpg",      "diabetic-foot.gif",
                                "therapy-duration.bmp", "antibiotic-time-out.png"};

// The sample handbook's figures, one image store of them.
class SampleImageStore {
  public:
    SampleImageStore() {
        std::vector<FigureModel> figures;
        for (const char* name : kFigures)
            figures.push_back(
                {name, ReadWholeFile(std::filesystem::path(VG_SAMPLE_FIGURES) / name).value()});
        const RecordStoreFiles files = BuildImageStore(figures);
        test::WriteFile(dir_ / kImageStoreIndexName, files.index);
        test::WriteFile(dir_ / kImageStoreDataName, files.data);
    }
    const std::filesystem::path& Directory() const { return dir_.Path(); }

  private:
    test::TempDir dir_;
};

// Both sides timed in turns (see PairedTiming): the ratio is the figure to read.
void BM_LoadPicture(benchmark::State& state) {
    const SampleImageStore sample;
    const ImageStore images(sample.Directory());
    const int figure = static_cast<int>(state.range(0));
    state.SetLabel(kFigures[figure]);
    QByteArray bytes = QByteArray::fromStdString(
        ReadWholeFile(std::filesystem::path(VG_SAMPLE_FIGURES) / kFigures[figure]).value());
    PairedTiming timing;
    for (auto _ : state) {
        timing.TimeWork([&] {
            const QImage picture = DecodePicture(images.PictureFile(figure).value());
            if (picture.isNull()) state.SkipWithError("no picture");
        });
        timing.TimeBaseline([&] {
            QBuffer buffer(&bytes);
            buffer.open(QIODevice::ReadOnly);
            QImageReader reader(&buffer);
            const QImage image = reader.read();
            if (image.isNull()) state.SkipWithError("no image");
        });
    }
    timing.Report(state, 1);
}
BENCHMARK(BM_LoadPicture)->DenseRange(0, std::size(kFigures) - 1)->Unit(benchmark::kMicrosecond);

}  // namespace
