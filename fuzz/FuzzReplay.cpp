// The main of a fuzz target where libFuzzer is not linked in (a GCC build, the sanitizer build
// the tests run on), so that every target runs in the tests and an oracle that has gone stale
// fails there:
//
//   fuzz_NAME [--seconds SECONDS] [--seed SEED] INPUT...
//
// Runs every input file given, and every file of each directory given, once; then, for SECONDS
// (default 0), inputs made from them by a few random changes each, drawn from SEED (default 1),
// so that a run repeats itself. Before each input runs it is kept in memory, and
// should the target fail (an oracle's abort, a sanitizer's report, a crash) it is written to
// "fuzz-failure-NAME" in the working directory, to be run again alone.
#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <csignal>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <iterator>
#include <random>
#include <string>
#include <vector>

#if defined(__SANITIZE_ADDRESS__)
#include <sanitizer/common_interface_defs.h>
#endif

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* bytes, std::size_t size);

namespace {

namespace fs = std::filesystem;

// The input running now, for the failure handlers, which may only make system calls.
const std::string* running = nullptr;
std::string failurePath;

void WriteRunningInput() {
    if (!running) return;
    const int fd = ::open(failurePath.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0) return;
    std::size_t done = 0;
    while (done < running->size()) {
        const ssize_t n = ::write(fd, running->data() + done, running->size() - done);
        if (n <= 0) break;
        done += static_cast<std::size_t>(n);
    }
    ::close(fd);
    const char note[] = "\nfuzz replay: the failing input is written to ";
    (void)!::write(2, note, sizeof note - 1);
    (void)!::write(2, failurePath.data(), failurePath.size());
    (void)!::write(2, "\n", 1);
    running = nullptr;
}

void OnFatalSignal(int signal) {
    WriteRunningInput();
    std::signal(signal, SIG_DFL);
    std::raise(signal);
}

void Run(const std::string& input) {
    running = &input;
    LLVMFuzzerTestOneInput(reinterpret_cast<const std::uint8_t*>(input.data()), input.size());
    running = nullptr;
}

std::string ReadWhole(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}

// A few random changes of the kinds that break file formats: flipped bits, odd byte values,
// bytes cut out, put in or repeated, a cut end, and the start of one input before the end of
// another.
std::string Mutate(std::string input, const std::vector<std::string>& corpus, std::mt19937& random,
                   std::size_t maxSize) {
    const auto below = [&random](std::size_t n) { return n == 0 ? 0 : random() % n; };
    for (int change = 0, changes = 1 + static_cast<int>(random() % 4); change < changes; ++change) {
        const std::size_t at = below(input.size());
        const std::size_t length = 1 + below(std::min<std::size_t>(input.size() - at, 16));
        switch (random() % 7) {
            case 0:
                if (!input.empty()) input[at] = static_cast<char>(input[at] ^ (1u << below(8)));
                break;
            case 1:
                if (!input.empty()) {
                    static constexpr unsigned char kOdd[] = {0,    1,   0x7F, 0x80,
                                                             0xFF, '|', '=',  '\n'};
                    input[at] = static_cast<char>(kOdd[below(sizeof kOdd)]);
                }
                break;
            case 2:
                if (!input.empty()) input.erase(at, length);
                break;
            case 3:
                for (std::size_t i = 0, n = 1 + below(8); i < n; ++i)
                    input.insert(input.begin() + static_cast<std::ptrdiff_t>(at),
                                 static_cast<char>(random()));
                break;
            case 4:
                if (!input.empty()) input.insert(below(input.size()), input.substr(at, length));
                break;
            case 5:
                input.resize(at);
                break;
            default: {
                const std::string& other = corpus[below(corpus.size())];
                input = input.substr(0, at) + other.substr(below(other.size()));
                break;
            }
        }
    }
    if (input.size() > maxSize) input.resize(maxSize);
    return input;
}

}  // namespace

int main(int argc, char** argv) {
    double seconds = 0;
    std::uint32_t seed = 1;
    std::vector<std::string> corpus;
    for (int i = 1; i < argc; ++i) {
        const std::string argument = argv[i];
        if ((argument == "--seconds" || argument == "--seed") && i + 1 < argc) {
            const char* value = argv[++i];
            if (argument == "--seconds")
                seconds = std::atof(value);
            else
                seed = static_cast<std::uint32_t>(std::strtoul(value, nullptr, 10));
        } else if (argument.starts_with("-")) {
            const bool help = argument == "-h" || argument == "--help";
            (help ? std::cout : std::cerr)
                << "Usage: " << argv[0] << " [--seconds N] [--seed S] INPUT...\n"
                << "Runs the fuzz target on every input file (and every file of each directory)\n"
                   "given, then on changed copies of them for N seconds.\n";
            return help ? 0 : 64;
        } else if (fs::is_directory(argument)) {
            for (const auto& entry : fs::directory_iterator(argument))
                if (entry.is_regular_file()) corpus.push_back(ReadWhole(entry.path()));
        } else {
            corpus.push_back(ReadWhole(argument));
        }
    }
    if (corpus.empty()) corpus.emplace_back();

    failurePath = "fuzz-failure-" + fs::path(argv[0]).filename().string();
    for (int signal : {SIGABRT, SIGSEGV, SIGBUS, SIGFPE, SIGILL})
        std::signal(signal, OnFatalSignal);
#if defined(__SANITIZE_ADDRESS__)
    __sanitizer_set_death_callback(WriteRunningInput);
#endif

    for (const std::string& input : corpus) Run(input);
    std::size_t maxSize = 4096;
    for (const std::string& input : corpus) maxSize = std::max(maxSize, 2 * input.size());
    std::mt19937 random(seed);
    const auto end = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
    long runs = static_cast<long>(corpus.size());
    std::string input;
    while (std::chrono::steady_clock::now() < end) {
        // Half the time a seed changed afresh, half the time the last input changed further.
        if (input.empty() || random() % 2 == 0) input = corpus[random() % corpus.size()];
        input = Mutate(std::move(input), corpus, random, maxSize);
        Run(input);
        ++runs;
    }
    std::cout << "fuzz replay: " << runs << " inputs, none failed\n";
    return 0;
}
