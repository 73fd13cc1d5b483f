#include "reader/ReaderOptions.h"

#include <string_view>

#include "platform/Accelerators.h"
#include "platform/WindowScale.h"

namespace vg {

namespace {

// "LINK" or "LINK,RECORD" with RECORD a number from 0 to 65535.
std::optional<GoTarget> ParseGoTarget(const std::string& value) {
    // Only the first comma splits: "L140002,2,3" leaves "2,3" as the record, which the digit test
    // refuses. LINK itself is not checked here.
    const std::size_t comma = value.find(',');
    if (comma == std::string::npos) return GoTarget{value, std::nullopt};
    const std::string record = value.substr(comma + 1);
    // std::stoul would accept a sign or leading spaces and throw on no digits or on overflow; one
    // to five plain digits rule all of that out.
    if (record.empty() || record.size() > 5 ||
        record.find_first_not_of("0123456789") != std::string::npos)
        return std::nullopt;
    const unsigned long number = std::stoul(record);
    // Five digits still reach 99999, and the cast below would turn 65536 into 0.
    if (number > 0xFFFF) return std::nullopt;
    return GoTarget{value.substr(0, comma), static_cast<std::uint16_t>(number)};
}

// The handheld's window is the smallest; the largest keeps a picture at the largest window
// scale within what an image can hold.
constexpr WindowSize kSmallestSize{240, 294};
constexpr int kLargestSide = 4096;

// A side's length: one to four decimal digits, nothing else.
std::optional<int> ParseSide(std::string_view text) {
    if (text.empty() || text.size() > 4 || text.find_first_not_of("0123456789") != text.npos)
        return std::nullopt;
    int value = 0;
    for (char digit : text) value = value * 10 + (digit - '0');
    return value;
}

// "WIDTHxHEIGHT", each side from the handheld's up to the largest.
std::optional<WindowSize> ParseWindowSize(std::string_view value) {
    const std::size_t cross = value.find('x');
    if (cross == std::string_view::npos) return std::nullopt;
    const std::optional<int> width = ParseSide(value.substr(0, cross));
    const std::optional<int> height = ParseSide(value.substr(cross + 1));
    if (!width || !height || *width < kSmallestSize.width || *height < kSmallestSize.height ||
        *width > kLargestSide || *height > kLargestSide)
        return std::nullopt;
    return WindowSize{*width, *height};
}

std::string BadWindowSize(std::string_view value) {
    return "--size takes WIDTHxHEIGHT, from " + std::to_string(kSmallestSize.width) + "x" +
           std::to_string(kSmallestSize.height) + " to " + std::to_string(kLargestSide) + "x" +
           std::to_string(kLargestSide) + " (before --scale), not \"" + std::string(value) + "\"";
}

}  // namespace

ReaderOptions ParseReaderOptions(const std::vector<std::string>& args) {
    ReaderOptions options;
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string_view arg = args[i];
        auto value = [&](const char* name) -> std::optional<std::string> {
            const std::string prefix = std::string(name) + "=";
            if (arg.starts_with(prefix)) return std::string(arg.substr(prefix.size()));
            if (arg != name) return std::nullopt;
            if (i + 1 >= args.size()) {
                options.error = std::string(name) + " needs a value";
                return std::nullopt;
            }
            return args[++i];
        };
        if (arg == "-h" || arg == "--help") {
            options.help = true;
        } else if (arg == "--version") {
            options.version = true;
        } else if (arg == "--no-sip") {
            options.noSip = true;
        } else if (auto content = value("--content")) {
            options.content = *content;
        } else if (auto file = value("--screenshot")) {
            options.screenshot = *file;
        } else if (auto target = value("--go")) {
            options.go = ParseGoTarget(*target);
            if (!options.go)
                options.error = "--go takes LINK or LINK,RECORD with RECORD from 0 to 65535";
        } else if (auto size = value("--size")) {
            options.size = ParseWindowSize(*size);
            if (!options.size) options.error = BadWindowSize(*size);
        } else if (auto factor = value("--scale")) {
            options.scale = ParseWindowScale(*factor);
            if (!options.scale) options.error = BadWindowScale(*factor);
        } else if (options.error.empty()) {
            options.error = "unknown option \"" + std::string(arg) + "\"";
        }
        if (!options.error.empty()) return options;
    }
    if (options.go && !options.screenshot) options.error = "--go needs --screenshot";
    if (options.size && !options.screenshot) options.error = "--size needs --screenshot";
    return options;
}

std::string ReaderUsage() {
    std::string usage =
        "Usage: VantrelGuide [OPTIONS]\n\n"
        "The Vantrel Guide 2006 handbook reader.\n\n"
        "Options:\n"
        "  --content DIR      read the handbook (Struct.pdb, Data.pdb, Strings.pdb) from DIR\n"
        "                     (default: $VANTREL_CONTENT, else the program's directory)\n"
        "  --no-sip           never open the on-screen keyboard (beside a real keyboard it\n"
        "                     opens only when asked for with Ctrl+Shift+K)\n"
        "  --screenshot FILE  start without a display, go to the home page, save the whole\n"
        "                     window as a PNG image in FILE and exit\n"
        "  --size WxH         with --screenshot: the window W x H pixels large (before\n"
        "                     --scale; from 240x294, the handheld's screen, to 4096x4096),\n"
        "                     laid out for that size before the picture is taken\n"
        "  --go LINK[,RECORD] with --screenshot: follow the link address LINK (e.g. L030001)\n"
        "                     after the home page, before the picture is taken; RECORD is a\n"
        "                     second record number (a grid's mode: L140002,2)\n"
        "  --scale FACTOR     draw the whole window FACTOR times larger: 1 to 4 in steps of\n"
        "                     0.25 (default: $VANTREL_SCALE, else the factor last given)\n"
        "  --version          print the version and exit\n"
        "  -h, --help         print this help and exit\n\n"
        "Files: settings and history in VantrelGuide05.ini, the window scale in\n"
        "VantrelGuideDesktop.ini, both in $VANTREL_CONFIG (default ~/.config/VantrelGuide).\n"
        "Exit status: 0 done (also when another copy is running: it comes to the front),\n"
        "1 the screenshot could not be made, 2 content files missing or damaged, 64 wrong "
        "usage;\n"
        "through the launcher (vantrelguide) also 127 the reader could not be started and\n"
        "128 + N the reader was ended by signal N.\n\n"
        "Keys:\n";
    for (const Accelerator& accelerator : AcceleratorTable()) {
        const std::string keys = accelerator.keys;
        usage += "  " + keys + std::string(keys.size() < 19 ? 19 - keys.size() : 1, ' ') +
                 accelerator.does + '\n';
    }
    return usage +
           "  Up, Down           scroll the page by a line\n"
           "  Page Up, Page Down scroll the page by a screen\n"
           "  Home, End          the top or the end of the page\n"
           "  Tab, Shift+Tab     the next or the previous link on the page\n"
           "  Enter              follow that link\n";
}

std::string ReaderVersion() {
    return "VantrelGuide 6.1.0 (Vantrel Guide 2006)\n";
}

}  // namespace vg
