// vg_render_bitmaps FILE: draws every bitmap with the program's own drawing code at the common
// device pixel ratios and writes them to FILE as C++ source, the table PrerenderedBitmaps.h
// declares. The build runs it; the file it writes is never edited by hand.
#include <QGuiApplication>
#include <QImage>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <string>
#include <system_error>
#include <vector>

#include "resources/BitmapDrawing.h"

namespace {

// A plain window and one scaled twice, as the reader's --scale 2 gives.
constexpr qreal kRatios[] = {1.0, 2.0};
constexpr int kValuesPerLine = 8;

struct Rendered {
    std::string name;
    int id;
    qreal ratio;
    QImage image;
};

void WritePixels(std::ostream& out, const Rendered& bitmap) {
    out << "const std::uint32_t " << bitmap.name << "[] = {";
    const QImage& image = bitmap.image;
    int count = 0;
    char value[16];
    for (int y = 0; y < image.height(); ++y) {
        const auto* row = reinterpret_cast<const std::uint32_t*>(image.constScanLine(y));
        for (int x = 0; x < image.width(); ++x, ++count) {
            std::snprintf(value, sizeof value, "0x%x,", static_cast<unsigned>(row[x]));
            out << (count % kValuesPerLine == 0 ? "\n    " : " ") << value;
        }
    }
    out << "\n};\n\n";
}

bool Write(const std::filesystem::path& file) {
    std::vector<Rendered> bitmaps;
    for (qreal ratio : kRatios) {
        for (int id = 0; id < vg::kBitmapIdEnd; ++id) {
            QImage image = vg::DrawBitmap(id, ratio);
            if (image.isNull()) continue;
            if (image.depth() != 32) {
                std::cerr << "vg_render_bitmaps: bitmap " << id << " is not 32-bit\n";
                return false;
            }
            const std::string name = "kBitmap" + std::to_string(id) + "At" +
                                     std::to_string(qRound(ratio * 100)) + "Percent";
            bitmaps.push_back({name, id, ratio, std::move(image)});
        }
    }

    // Written beside the file and moved over it, so a failed run leaves no half file.
    const std::filesystem::path partial = file.string() + ".partial";
    {
        std::ofstream out(partial);
        out << "// Written by vg_render_bitmaps from the program's own drawing code.\n"
               "#include \"resources/PrerenderedBitmaps.h\"\n\n"
               "namespace vg {\n\nnamespace {\n\n";
        for (const Rendered& bitmap : bitmaps) WritePixels(out, bitmap);
        out << "const PrerenderedBitmap kBitmaps[] = {\n";
        char ratio[16];
        for (const Rendered& bitmap : bitmaps) {
            std::snprintf(ratio, sizeof ratio, "%.2f", bitmap.ratio);
            out << "    {" << bitmap.id << ", " << ratio << ", " << bitmap.image.width() << ", "
                << bitmap.image.height() << ", static_cast<QImage::Format>("
                << static_cast<int>(bitmap.image.format()) << "), " << bitmap.name << "},\n";
        }
        out << "};\n\n}  // namespace\n\n"
               "std::span<const PrerenderedBitmap> PrerenderedBitmaps() { return kBitmaps; }\n\n"
               "}  // namespace vg\n";
        if (!out.flush()) {
            std::cerr << "vg_render_bitmaps: cannot write " << partial << '\n';
            return false;
        }
    }
    std::error_code error;
    std::filesystem::rename(partial, file, error);
    if (error) {
        std::cerr << "vg_render_bitmaps: cannot write " << file << ": " << error.message() << '\n';
        return false;
    }
    return true;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::cerr << "Usage: vg_render_bitmaps FILE.cpp\n";
        return 64;
    }
    // Always the same platform, whatever display the build runs under, so the pixels are those
    // of the windowless drawing the reader does at these ratios.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    return Write(argv[1]) ? 0 : 1;
}
