#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "support/TempDir.h"

namespace vg::test {

// What became of the damaged variants of a handbook.
struct CampaignFigures {
    int variants = 0;
    int reported = 0;     // vgtool check answers otherwise than for the undamaged handbook
    int harmless = 0;     // every table's cells and every composed page are as they were
    int contentOnly = 0;  // the tables' structure is as it was: only texts or cell values differ
    int missed = 0;       // structure damaged, and check says nothing about it
    std::vector<std::string> missedVariants;  // the first few, described

    std::string Summary() const;
};

// Damages a packed handbook in the ways a storage fault does, one variant at a time: every
// single-bit flip of Struct.pdb, every length each of the three files can be cut to, and
// `randomFlips` single-bit flips at random places of Data.pdb and of Strings.pdb (fixed seed).
// Each variant is run through the checker and, when it reports nothing new, compared with the
// undamaged handbook as the reader reads it.
class CorruptionCampaign {
  public:
    explicit CorruptionCampaign(const std::filesystem::path& content);

    CampaignFigures Run(int randomFlips, std::uint32_t seed);

  private:
    struct Reading;
    void Try(const std::string& file, const std::string& bytes, const std::string& what,
             CampaignFigures& figures);
    Reading Read() const;

    TempDir work_;
    std::vector<std::string> names_;
    std::vector<std::string> originals_;
    std::string baselineProblems_;
    std::string baselineCells_;
    std::string baselineShape_;
};

}  // namespace vg::test
