/*
 * Checks the sources under a root against its layers.txt and collects the problems as text instead
 * of stopping at the first. The table is read first, with each folder's permissions already
 * expanded through the folders below it, so a later check is a single set lookup. Every .h and
 * .cpp file is then scanned line by line, and the same longest-prefix search places both the file
 * and the headers it includes. All steps append to one problem list, which is the result.
 */
#include "support/IncludeRules.h"

#include <algorithm>
#include <fstream>
#include <map>
#include <set>
#include <sstream>

namespace vg::test {

namespace {

struct Layer {
    bool noQt = false;
    std::set<std::string> allowed;  // itself and everything it builds on, in turn
};

using LayerTable = std::map<std::string, Layer>;

// An unreadable file yields one problem and an empty table, so every source is then reported as
// lying in no folder.
LayerTable ReadTable(const std::filesystem::path& file, std::vector<std::string>& problems) {
    LayerTable table;
    std::ifstream in(file);
    if (!in) problems.push_back(file.string() + ": cannot be read");
    std::string line;
    for (int number = 1; std::getline(in, line); ++number) {
        if (line.empty() || line.front() == '#') continue;
        const bool noQt = line.find("[no Qt]") != std::string::npos;
        // The mark must go before the line is split, or "[no" and "Qt]" would be taken for
        // folders.
        if (noQt) line.erase(line.find("[no Qt]"), 7);
        std::istringstream words(line);
        std::string folder;
        words >> folder;
        Layer layer{noQt, {folder}};
        for (std::string below; words >> below;) {
            auto found = table.find(below);
            if (found == table.end()) {
                problems.push_back(file.string() + ":" + std::to_string(number) + ": " + folder +
                                   " builds on " + below + ", which no earlier line names");
                continue;
            }
            // Copying the lower folder's finished set makes permissions transitive: after "text",
            // "database text" and "pages database", pages may include pages, database and text.
            layer.allowed.insert(found->second.allowed.begin(), found->second.allowed.end());
        }
        table[folder] = std::move(layer);
    }
    return table;
}

// The table folder a path lies in: the longest one it starts with ("views/html" before
// "views"); empty when none.
std::string FolderOf(const LayerTable& table, const std::string& path) {
    std::string best;
    // The added "/" keeps "views" from matching "viewsets/A.h".
    for (const auto& [folder, layer] : table)
        if (path.starts_with(folder + "/") && folder.size() > best.size()) best = folder;
    return best;
}

void CheckFile(const LayerTable& table, const std::filesystem::path& root,
               const std::filesystem::path& file, std::vector<std::string>& problems) {
    const std::string relative = file.lexically_relative(root).generic_string();
    const std::string folder = FolderOf(table, relative);
    if (folder.empty()) {
        problems.push_back(relative + ": lies in no folder of layers.txt");
        return;
    }
    const Layer& layer = table.at(folder);
    std::ifstream in(file);
    std::string line;
    for (int number = 1; std::getline(in, line); ++number) {
        const std::size_t start = line.find_first_not_of(" \t");
        if (start == std::string::npos || line.compare(start, 8, "#include") != 0) continue;
        const std::size_t open = line.find_first_of("\"<", start + 8);
        if (open == std::string::npos) continue;
        // The closing mark must match the opening one; a line without it, such as an include of a
        // macro, is passed over.
        const std::size_t close = line.find(line[open] == '"' ? '"' : '>', open + 1);
        if (close == std::string::npos) continue;
        const std::string header = line.substr(open + 1, close - open - 1);
        const std::string where = relative + ":" + std::to_string(number) + ": ";
        if (line[open] == '<') {
            // Any angle-bracket header starting with a capital Q counts as Qt; other such headers
            // are not held to the table.
            if (layer.noQt && header.starts_with("Q"))
                problems.push_back(where + folder + " is free of Qt but includes <" + header + ">");
            continue;
        }
        const std::string target = FolderOf(table, header);
        if (target.empty())
            problems.push_back(where + "\"" + header + "\" names no folder of layers.txt");
        else if (!layer.allowed.contains(target))
            problems.push_back(where + folder + " may not include " + header + " (" + target +
                               " is not below it)");
    }
}

}  // namespace

std::vector<std::string> CheckIncludeRules(const std::filesystem::path& sourceRoot) {
    std::vector<std::string> problems;
    const LayerTable table = ReadTable(sourceRoot / "layers.txt", problems);
    std::vector<std::filesystem::path> files;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(sourceRoot)) {
        const std::string extension = entry.path().extension().string();
        if (entry.is_regular_file() && (extension == ".h" || extension == ".cpp"))
            files.push_back(entry.path());
    }
    // Directory iteration has no fixed order, so sorting keeps the report the same from run to
    // run.
    std::ranges::sort(files);
    for (const std::filesystem::path& file : files) CheckFile(table, sourceRoot, file, problems);
    return problems;
}

}  // namespace vg::test
