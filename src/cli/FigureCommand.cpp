/*
 * Looks up one figure's picture in the image store, describes it and, on request, copies its bytes
 * to a file. It resolves the content directory itself and opens the image store there without
 * going through RunOnDatabase, so the handbook database need not be valid.
 */
#include "cli/FigureCommand.h"

#include <climits>
#include <fstream>
#include <ostream>

#include "authoring/PictureFile.h"
#include "userdata/ImageStore.h"

namespace vg {

int RunFigure(CommandContext& context) {
    const std::optional<long long> figure = ParseInteger(context.args.at(0));
    std::optional<std::string> out;
    // Only the exact three-argument form sets out. Two arguments, or three with another word in
    // the middle, therefore fail the test below.
    if (context.args.size() == 3 && context.args[1] == "--out") out = context.args[2];
    // The INT_MAX bound protects the cast to int made for the lookup.
    if (!figure || *figure < 0 || *figure > INT_MAX || (context.args.size() != 1 && !out)) {
        context.err << "vgtool: usage: vgtool figure N [--out FILE] (N a figure number from 0)\n";
        return kExitUsage;
    }
    const std::filesystem::path directory = ResolveContentDirectory(context.contentOption);
    const ImageStore images(directory);
    if (images.Store().Failed()) {
        context.err << "the image store " << kImageStoreIndexName << " / " << kImageStoreDataName
                    << " in " << directory.string() << " is missing one of its two files\n";
        return kExitBadDatabase;
    }
    const std::optional<std::string> file = images.PictureFile(static_cast<int>(*figure));
    if (!file) {
        context.err << "figure " << *figure << " has no picture in the image store ("
                    << images.Store().RecordCount() / 2 << " figures)\n";
        return kExitFailure;
    }
    // An unrecognised format is not an error: the length is still printed and the bytes can still
    // be written out.
    if (const std::optional<PictureInfo> info = InspectPicture(*file))
        context.out << PictureFormatName(info->format) << ' ' << info->width << " x "
                    << info->height << ", ";
    else
        context.out << "not a PNG, JPEG, GIF or BMP file, ";
    context.out << file->size() << " bytes\n";
    if (out) {
        // Binary mode keeps the picture's bytes unchanged, and an existing file is replaced.
        std::ofstream stream(*out, std::ios::binary | std::ios::trunc);
        // The flush brings out write errors still held back by buffering. The description has
        // already been printed by then, so a failed write is shown by the message and status.
        if (!stream.write(file->data(), static_cast<std::streamsize>(file->size())) ||
            !stream.flush()) {
            context.err << "vgtool: cannot write " << *out << '\n';
            return kExitFailure;
        }
    }
    return kExitOk;
}

}  // namespace vg
