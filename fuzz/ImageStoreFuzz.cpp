// Opens an image store made from the fuzz input and decodes the picture of every figure, and of
// the one past the last. A picture that decodes must be in the figure view's one format (RGB32)
// and within the size the store allows.
#include <QImage>
#include <cstdlib>

#include "FuzzInput.h"
#include "WorkDirectory.h"
#include "support/FileBytes.h"
#include "userdata/ImageStore.h"
#include "views/figure/PictureDecoder.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* bytes, std::size_t size) {
    const std::vector<std::string> parts = vg::fuzz::SplitParts(bytes, size, 2);
    const std::filesystem::path& directory = vg::fuzz::WorkDirectory();
    vg::test::WriteFile(directory / vg::kImageStoreIndexName, parts[0]);
    vg::test::WriteFile(directory / vg::kImageStoreDataName, parts[1]);
    const vg::ImageStore images(directory);
    for (int figure = 0; figure <= images.Store().RecordCount() / 2; ++figure) {
        const std::optional<std::string> file = images.PictureFile(figure);
        if (!file) continue;
        const QImage picture = vg::DecodePicture(*file);
        if (!picture.isNull() &&
            (picture.format() != QImage::Format_RGB32 || picture.width() > vg::kMaxPictureSide ||
             picture.height() > vg::kMaxPictureSide))
            std::abort();
    }
    return 0;
}
