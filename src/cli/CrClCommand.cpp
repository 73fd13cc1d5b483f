#include "cli/CrClCommand.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <ostream>

#include "models/CrClCalculation.h"
#include "pages/CrClResultPage.h"
#include "pages/PageDirectory.h"
#include "text/LinkAddress.h"
#include "userdata/SettingsFile.h"

namespace vg {

namespace {

// The options fill the form as the user would; unnamed edits keep the fresh form's "0".
std::optional<CrClTexts> ReadOptions(const std::vector<std::string>& args, std::ostream& err) {
    // Sex starts as female, and a later --male or --female replaces an earlier one.
    CrClTexts texts{"0", "0", "0", "0", kFemale};
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& arg = args[i];
        if (arg == "--female" || arg == "--male") {
            texts.sex = arg == "--male" ? kMale : kFemale;
            continue;
        }
        std::string* field = arg == "--age"          ? &texts.age
                             : arg == "--weight"     ? &texts.weight
                             : arg == "--creatinine" ? &texts.creatinine
                             : arg == "--height"     ? &texts.height
                                                     : nullptr;
        // An unknown option and a known one without a value end in the same usage message. The
        // following argument is taken as the value whatever it looks like, so "--age --male" makes
        // the age text "--male".
        if (!field || i + 1 >= args.size()) {
            err << "Usage: vgtool crcl [--age T] [--weight T] [--creatinine T] [--height T] "
                   "[--female|--male]\n";
            return std::nullopt;
        }
        *field = args[++i];
    }
    return texts;
}

// The history lines exactly as the settings file writes them, from the settings file's own
// writer in a private directory of the moment.
std::vector<std::string> HistoryLines(const std::vector<StoredPlace>& places) {
    std::string pattern = (std::filesystem::temp_directory_path() / "vgtool-XXXXXX").string();
    // mkdtemp replaces the six X characters inside the string itself, so pattern must be writable
    // and holds the real directory name only after this call. On failure the history is simply
    // empty.
    if (!::mkdtemp(pattern.data())) return {};
    const std::filesystem::path directory = pattern;
    const SettingsFile file(directory / SettingsFile::kFileName);
    std::vector<std::string> lines;
    if (file.Write(Settings{}, places)) {
        // The stream's scope ends before the directory is removed, so the file is closed by then.
        std::ifstream in(file.Path());
        for (std::string line; std::getline(in, line);)
            if (line.starts_with("HItem=")) lines.push_back(line);
    }
    std::error_code error;
    // The error_code form keeps a failed cleanup from throwing, so the lines already gathered are
    // still returned.
    std::filesystem::remove_all(directory, error);
    return lines;
}

StoredPlace PlaceOf(const PageDirectory& pages, const char* name,
                    std::span<const std::uint16_t> records, std::string title) {
    const std::optional<int> table = pages.Find(name);
    // Places count tables from 1, which leaves 0 for a page that was not found: table 4 is stored
    // as 5.
    return {table ? *table + 1 : 0, {records.begin(), records.end()}, std::move(title)};
}

}  // namespace

int RunCrCl(ContentDatabase& database, CommandContext& context) {
    const std::optional<CrClTexts> texts = ReadOptions(context.args, context.err);
    if (!texts) return kExitUsage;
    const auto read = CrClCalculation::Read(*texts);
    if (const auto* refusal = std::get_if<CrClRefusal>(&read)) {
        context.err << refusal->caption << ": " << refusal->text << '\n';
        return kExitFailure;
    }
    const CrClInputs& inputs = std::get<CrClInputs>(read);
    const CrClResult result = CrClCalculation::Calculate(inputs);

    PageDirectory pages;
    pages.Build(database);
    RecordedPage page;
    CrClResultPage composer(database, page);
    composer.Compose(result, CrClCalculation::ExtrasOf(inputs));
    const int dosingTable = composer.DosingTable(result);
    context.out << FormatWhole(result.clearance) << '\t'
                << (CrClResultPage::IsNormal(result) ? "normal" : "abnormal") << '\t'
                << (dosingTable >= 0 ? MakeLinkAddress(dosingTable + 1, 0) : "none") << '\n';
    context.out << page.title << '\n' << page.html << '\n';
    const auto inputRecords = inputs.ToRecords();
    const auto resultRecords = result.ToRecords();
    for (const std::string& line : HistoryLines(
             {PlaceOf(pages, PageDirectory::kCrClCalculator, inputRecords, CrClCalculation::kTitle),
              PlaceOf(pages, PageDirectory::kCrClResult, resultRecords, CrClResultPage::kTitle)}))
        context.out << line << '\n';
    return kExitOk;
}

}  // namespace vg
