#include <gtest/gtest.h>

#include <cstdlib>
#include <iostream>

#include "authoring/CorruptionCampaign.h"
#include "support/Fixtures.h"

namespace vg {
namespace {

constexpr int kRandomFlips = 300;
constexpr std::uint32_t kSeed = 20061;

// Every damage a storage fault can do to the structure of a small handbook is either reported
// by vgtool check or changes nothing the reader shows; what remains is a change of a text or a
// cell value, which no format without checksums can tell from an edit.
TEST(CorruptionCampaign, NoStructuralDamageGoesUnreported) {
    test::TempDir content;
    test::WriteHandbook(test::DemoHandbook(), content.Path());
    test::CampaignFigures figures =
        test::CorruptionCampaign(content.Path()).Run(kRandomFlips, kSeed);
    std::cout << figures.Summary() << '\n';
    EXPECT_EQ(figures.missed, 0) << figures.Summary();
    EXPECT_GT(figures.reported, figures.variants / 2);
}

// The same campaign over the handbook in $VG_CAMPAIGN_CONTENT (scripts/corruption-campaign packs
// the sample handbook for it); skipped when that is not set.
TEST(CorruptionCampaign, OverTheHandbookInVG_CAMPAIGN_CONTENT) {
    const char* directory = std::getenv("VG_CAMPAIGN_CONTENT");
    if (!directory || !*directory) GTEST_SKIP() << "VG_CAMPAIGN_CONTENT is not set";
    test::CampaignFigures figures = test::CorruptionCampaign(directory).Run(kRandomFlips, kSeed);
    std::cout << figures.Summary() << '\n';
    EXPECT_EQ(figures.missed, 0) << figures.Summary();
}

}  // namespace
}  // namespace vg
