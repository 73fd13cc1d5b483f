// launcher: starts the reader that lies beside it with the same arguments and waits for it.
#include "launcher/ReaderPath.h"
#include "launcher/ReaderProcess.h"

int main(int argc, char** argv) {
    std::error_code error;
    const std::filesystem::path self = vg::OwnProgramFile(error);
    const std::filesystem::path reader = vg::ReaderBeside(self);
    if (error) return vg::CannotStart(reader, error.message());
    // The reader gets the launcher's argument vector as it is, its program name included; a
    // caller that passed none at all gets the reader's path there.
    char* const fallback[] = {const_cast<char*>(reader.c_str()), nullptr};
    return vg::RunAndWait(reader, argc > 0 ? argv : fallback);
}
