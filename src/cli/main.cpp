// vgtool: inspect, print and build the reader's content files.
#include <iostream>

#include "cli/VgTool.h"

int main(int argc, char** argv) {
    return vg::RunVgtool(std::vector<std::string>(argv + 1, argv + argc), std::cout, std::cerr);
}
