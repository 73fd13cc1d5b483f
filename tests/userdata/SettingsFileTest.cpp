#include <gtest/gtest.h>
#include <sys/stat.h>

#include <chrono>
#include <clocale>
#include <cstdio>
#include <fstream>
#include <future>
#include <sstream>
#include <string>

#include "support/FileBytes.h"
#include "support/TempDir.h"
#include "userdata/SettingsFile.h"

namespace vg {
namespace {

using test::ReadFile;
using test::WriteFile;

class SettingsFileTest : public ::testing::Test {
  protected:
    std::filesystem::path Path() const { return dir_ / SettingsFile::kFileName; }

    // Reads the file; the history lines it holds go to `read_`.
    bool Read(Settings& settings) {
        // The callback only appends, so places from an earlier read in the same test would
        // otherwise stay in the list.
        read_.clear();
        return SettingsFile(Path()).Read(settings,
                                         [this](StoredPlace place) { read_.push_back(place); });
    }

    test::TempDir dir_;
    std::vector<StoredPlace> read_;
};

TEST_F(SettingsFileTest, WritesItsExactFormat) {
    Settings settings;
    settings.fontSize = -1;
    // A history line is two hex digits of table field, four of record count, four for each record,
    // then a bar and the title. So 0x1f with records 0x12 and 0xabcd gives 1f 0002 0012 abcd. The
    // line feed in the last title becomes a space, since a line holds one entry.
    std::vector<StoredPlace> entries = {
        {0, {0}, "Home"}, {0x1f, {0x12, 0xabcd}, "Caf\xC3\xA9 page"}, {3, {}, "line\nbreak"}};
    ASSERT_TRUE(SettingsFile(Path()).Write(settings, entries));
    EXPECT_EQ(ReadFile(Path()),
              "[GENERAL]\nProduct=Vantrel Guide\nVersion=6.1.0\nPlatform=ARM\n\n"
              "[VIEW]\nDiv=0.45000\nFontSize=-1\nShowSplash=1\n\n"
              "[History]\nHItem=0000010000|Home\nHItem=1f00020012abcd|Caf\xC3\xA9 page\n"
              "HItem=030000|line break\n");
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir_.Path()), {}), 1)
        << "no temporary file is left behind";
}

TEST_F(SettingsFileTest, ReadsKeysByPrefixAndSkipsBadHistoryLines) {
    // Of the five HItem lines two survive. The others lack the bar, have digits that are not hex,
    // or announce two records and carry one; each is dropped without ending the read.
    WriteFile(Path(),
              "[VIEW]\n  Divider=0.7\nFontSize=1\n;ShowSplash=5\nShowSplash=3\nno equals sign\n"
              "[History]\nHItem=0300010002|Agents: Penicillins\nHItem=030001|no bar\n"
              "HItem=zz00010002|bad digits\nHItem=0300020002|one record short\n"
              "HItem=0000010000|Home");
    Settings settings;
    // Differs from the value in the file, so the check below cannot pass on a value left
    // untouched.
    settings.dividerRatio = 0.1f;
    ASSERT_TRUE(Read(settings));
    EXPECT_FLOAT_EQ(settings.dividerRatio, 0.7f);  // "Divider" matches the key Div
    EXPECT_EQ(settings.fontSize, 1);
    EXPECT_EQ(settings.showSplash, 0);  // a file was read
    ASSERT_EQ(read_.size(), 2u);
    EXPECT_EQ(read_[0].tableField, 3);
    EXPECT_EQ(read_[0].records, std::vector<std::uint16_t>{2});
    EXPECT_EQ(read_[0].title, "Agents: Penicillins");
    EXPECT_EQ(read_[1].title, "Home");  // the last line had no line feed
}

TEST_F(SettingsFileTest, DividerRatioReadsTheNumberAtTheStartOfTheValue) {
    const struct {
        const char* value;
        float ratio;
    } cases[] = {{"0.45000", 0.45f}, {" 0.3", 0.3f}, {"+0.25", 0.25f}, {"-0.5", -0.5f},
                 {"0.6abc", 0.6f},   {"1e-1", 0.1f}, {"abc", 0.0f},    {"", 0.0f},
                 {"0,45000", 0.0f},  {".5", 0.5f}};
    // Text with no number at its start gives 0, not the default of 0.45. Parsing ends at the first
    // character that does not fit, so "0,45000" gives 0 and "0.6abc" gives 0.6.
    for (const auto& c : cases) {
        // There is no [VIEW] line: the key is found without its section.
        WriteFile(Path(), std::string("Div=") + c.value + "\n");
        Settings settings;
        Read(settings);
        EXPECT_FLOAT_EQ(settings.dividerRatio, c.ratio) << c.value;
    }
}

TEST_F(SettingsFileTest, WithoutAFileTheDefaultsStand) {
    Settings settings;
    // Ratio and splash start away from their defaults, so the checks show that a failed read
    // resets them.
    settings.dividerRatio = 0.9f;
    settings.showSplash = 0;
    settings.fontSize = 1;
    EXPECT_FALSE(Read(settings));
    EXPECT_FLOAT_EQ(settings.dividerRatio, 0.45f);
    EXPECT_EQ(settings.showSplash, 1);
    EXPECT_EQ(settings.fontSize, 1) << "the font size keeps its value";
}

TEST_F(SettingsFileTest, OnlyAMissingFileIsReplaced) {
    Settings settings;
    // A FIFO in the file's place: reading must not wait for a writer, and writing leaves it.
    ASSERT_EQ(::mkfifo(Path().c_str(), 0600), 0);
    // Opening a FIFO for reading normally waits for a writer. A separate thread lets the test
    // notice that with a time limit.
    auto read = std::async(std::launch::async, [&] { return Read(settings); });
    ASSERT_EQ(read.wait_for(std::chrono::seconds(20)), std::future_status::ready)
        << "reading a FIFO blocked";
    // Also ends the other thread's use of `settings`, which the calls below share.
    EXPECT_FALSE(read.get());
    EXPECT_FALSE(SettingsFile(Path()).Write(settings, {}));
    EXPECT_TRUE(std::filesystem::is_fifo(Path()));
    std::filesystem::remove(Path());

    // A directory of that name cannot be read either, and stays.
    std::filesystem::create_directory(Path());
    EXPECT_FALSE(Read(settings));
    EXPECT_FALSE(SettingsFile(Path()).Write(settings, {}));
    EXPECT_TRUE(std::filesystem::is_directory(Path()));
    std::filesystem::remove(Path());

    // A readable file and a missing one are written.
    EXPECT_TRUE(SettingsFile(Path()).Write(settings, {}));
    // The file exists by now, so this call replaces where the one before created.
    EXPECT_TRUE(SettingsFile(Path()).Write(settings, {}));
}

TEST_F(SettingsFileTest, AReadOnlyFileIsKeptAsItIsAndAReplacedOneKeepsItsPermissions) {
    const std::string kept = "[VIEW]\nFontSize=1\n[History]\nHItem=0300010002|Kept\n";
    WriteFile(Path(), kept);
    ASSERT_EQ(::chmod(Path().c_str(), 0444), 0);
    const SettingsFile file(Path());
    EXPECT_FALSE(file.CanChange());
    Settings settings;
    ASSERT_TRUE(Read(settings));
    EXPECT_FALSE(file.Write(settings, {}));
    EXPECT_EQ(ReadFile(Path()), kept);
    EXPECT_EQ(std::filesystem::status(Path()).permissions(),
              std::filesystem::perms::owner_read | std::filesystem::perms::group_read |
                  std::filesystem::perms::others_read);
    EXPECT_EQ(file.ConditionMessage(),
              "The settings file " + Path().string() +
                  " cannot be changed: it is kept as it is, and the history and settings of this "
                  "session will not be saved.");

    ASSERT_EQ(::chmod(Path().c_str(), 0600), 0);
    EXPECT_TRUE(file.CanChange());
    EXPECT_EQ(file.ConditionMessage(), "");
    ASSERT_TRUE(file.Write(settings, {}));
    EXPECT_NE(ReadFile(Path()), kept);
    EXPECT_EQ(std::filesystem::status(Path()).permissions(),
              std::filesystem::perms::owner_read | std::filesystem::perms::owner_write);
}

TEST_F(SettingsFileTest, TheTemporaryFileIsNewAndFollowsNoLink) {
    // The name an earlier version used for its temporary file, pointing elsewhere.
    std::filesystem::path victim = dir_ / "victim";
    WriteFile(victim, "keep");
    std::filesystem::path oldTemporary = Path();
    oldTemporary += ".new";
    std::filesystem::create_symlink(victim, oldTemporary);
    ASSERT_TRUE(SettingsFile(Path()).Write(Settings{}, {{1, {2}, "t"}}));
    EXPECT_EQ(ReadFile(victim), "keep");
    // The status of the name itself, not of a link's target: the settings file must not have
    // become a link.
    EXPECT_TRUE(std::filesystem::is_regular_file(std::filesystem::symlink_status(Path())));
    // The victim, the link and the settings file; a leftover temporary file would make four.
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir_.Path()), {}), 3);
}

// Sets LC_NUMERIC to a locale with a decimal comma for the test's lifetime, as Qt does from the
// user's locale.
class CommaLocale {
  public:
    // A null locale only queries. The name is copied because later setlocale calls may overwrite
    // the returned string.
    CommaLocale() : previous_(std::setlocale(LC_NUMERIC, nullptr)) {
        for (const char* name : {"de_DE.UTF-8", "de_DE.utf8", "fr_FR.UTF-8", "nl_NL.UTF-8"}) {
            if (std::setlocale(LC_NUMERIC, name)) {
                char text[16];
                // A locale can be accepted by name and still not use a comma, so its output
                // decides.
                std::snprintf(text, sizeof text, "%.1f", 0.5);
                if (std::string(text) == "0,5") return;
            }
        }
        std::setlocale(LC_NUMERIC, previous_.c_str());
        // An empty name marks that no comma locale is set; Active and the destructor both rely on
        // it.
        previous_.clear();
    }
    ~CommaLocale() {
        if (!previous_.empty()) std::setlocale(LC_NUMERIC, previous_.c_str());
    }
    bool Active() const { return !previous_.empty(); }

  private:
    std::string previous_;
};

TEST_F(SettingsFileTest, TheDividerRatioIsWrittenAndReadWithADecimalPointUnderAnyLocale) {
    CommaLocale locale;
    if (!locale.Active())
        GTEST_SKIP() << "no locale with a decimal comma is installed (Debian: locales-all)";
    Settings settings;
    settings.dividerRatio = 0.3125f;
    ASSERT_TRUE(SettingsFile(Path()).Write(settings, {}));
    // Formatting by the locale would have written 0,31250.
    EXPECT_NE(ReadFile(Path()).find("\nDiv=0.31250\n"), std::string::npos) << ReadFile(Path());
    WriteFile(Path(), "Div=0.45000\n");
    ASSERT_TRUE(Read(settings));
    // A parser that follows the locale would stop at the point and give 0.
    EXPECT_FLOAT_EQ(settings.dividerRatio, 0.45f);
}

}  // namespace
}  // namespace vg
