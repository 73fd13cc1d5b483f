// Writes the demonstration handbook as one fuzz input into the directory given.
#include <fstream>
#include <iostream>

#include "FuzzInput.h"
#include "authoring/PdbWriter.h"
#include "support/Fixtures.h"

int main(int argc, char** argv) {
    if (argc != 2) {
        std::cerr << "Usage: vg_fuzz_seed CORPUS_DIR\n";
        return 64;
    }
    vg::ContentFiles files = vg::PdbWriter::Build(vg::test::DemoHandbook());
    std::filesystem::create_directories(argv[1]);
    std::ofstream(std::filesystem::path(argv[1]) / "demo", std::ios::binary)
        << vg::fuzz::JoinInput({files.structure, files.data, files.strings});
    return 0;
}
