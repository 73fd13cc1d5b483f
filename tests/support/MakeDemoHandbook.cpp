// Writes the small demonstration handbook into the directory given as the only argument.
#include <iostream>

#include "support/Fixtures.h"

int main(int argc, char** argv) {
    if (argc != 2) {
        std::cerr << "Usage: vg_make_demo_handbook DIR\n";
        return 64;
    }
    try {
        vg::test::WriteHandbook(vg::test::DemoHandbook(), argv[1]);
    } catch (const std::exception& error) {
        std::cerr << "vg_make_demo_handbook: " << error.what() << '\n';
        return 1;
    }
    return 0;
}
