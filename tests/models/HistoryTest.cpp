#include <gtest/gtest.h>

#include "models/History.h"

namespace vg {
namespace {

// The span covers the by-value parameter, which ends with this call. Tests read the record
// afterwards, so History has to hold its own copy.
int Add(History& history, int field, std::uint16_t record, std::optional<std::string> anchor = {},
        std::string title = "t") {
    return history.AddEntry(std::move(title), field, std::span(&record, 1), anchor);
}

TEST(History, KeepsTheFiftyNewestEntries) {
    History history;
    // The titles run from "1" to "51", and the 51st entry pushes out the oldest, which leaves "2"
    // in front.
    for (int i = 1; i <= 51; ++i) Add(history, i, 0, {}, std::to_string(i));
    EXPECT_EQ(history.EntryCount(), 50);
    EXPECT_EQ(history.Entries().front().title, "2");
    EXPECT_EQ(history.CurrentIndex(), 0);
}

TEST(History, AnEntryEqualToTheCurrentOneIsDropped) {
    History history;
    // Field, records and anchor decide equality and the title does not, so "another title" is
    // still a duplicate.
    EXPECT_EQ(Add(history, 3, 1, {}, "first"), 0);
    EXPECT_EQ(Add(history, 3, 1, {}, "another title"), -1);
    EXPECT_EQ(Add(history, 3, 1, std::string("2")), 0);
    EXPECT_EQ(Add(history, 3, 1, std::string("2")), -1);
    EXPECT_EQ(Add(history, 3, 1, std::string("")), 0);  // an empty anchor is not no anchor
    EXPECT_EQ(history.EntryCount(), 3);
}

TEST(History, SkipNextDropsOneEntry) {
    History history;
    history.SetSkipNext(true);
    EXPECT_EQ(Add(history, 1, 0), -1);
    // The flag is used up by the entry it drops, so the same place is recorded on the next call.
    EXPECT_FALSE(history.SkipNext());
    EXPECT_EQ(Add(history, 1, 0), 0);
}

TEST(History, ReplaceCurrentAndCurrentPlace) {
    History history;
    std::uint16_t records[] = {7, 8};
    EXPECT_EQ(history.ReplaceCurrent("x", true, true, 2, records), -1);
    int field = -1, record = -1;
    history.GetCurrentPlace(field, record);  // no current entry: both untouched
    EXPECT_EQ(field, -1);
    Add(history, 1, 5);
    Add(history, 2, 6);
    history.GetCurrentPlace(field, record);
    EXPECT_EQ(field, 2);
    EXPECT_EQ(record, 6);
    EXPECT_EQ(history.ReplaceCurrent("calc", false, true, 9, records), 0);
    // With several records the place reports the first, here 7 out of {7, 8}.
    history.GetCurrentPlace(field, record);
    EXPECT_EQ(field, 9);
    EXPECT_EQ(record, 7);
    EXPECT_EQ(history.Entries().back().title, "calc");
    EXPECT_EQ(history.Entries().back().records.size(), 2u);
    EXPECT_EQ(history.ReplaceCurrent(std::nullopt, false, false, 0, {}), 0);
    EXPECT_EQ(history.Entries().back().title, "calc");  // no title given: the old one stays
}

// Steps ask the owner to show the entry, which then comes back as an AddEntry that the
// skip-next flag drops; newer entries go when a new place follows a step back.
TEST(History, StepsGoToTheEntryWithoutRecordingItAgain) {
    History history;
    std::vector<int> shown;
    history.onGoTo = [&](const HistoryEntry& entry) {
        shown.push_back(entry.tableField);
        EXPECT_EQ(history.AddEntry(entry.title, entry.tableField, entry.records, entry.anchor), -1);
    };
    for (int field : {1, 2, 3}) Add(history, field, 0);
    // Index 0 is the newest of fields 1, 2, 3. Stepping back shows field 2, going to index 2 shows
    // field 1, and stepping forward shows field 2 again. The refused moves show nothing.
    EXPECT_EQ(history.StepForward(), -1);
    EXPECT_EQ(history.StepBack(), 0);
    EXPECT_EQ(history.CurrentIndex(), 1);
    EXPECT_EQ(history.GoToEntry(2), 0);
    EXPECT_EQ(history.StepBack(), -1);
    EXPECT_EQ(history.GoToEntry(3), -1);
    EXPECT_EQ(history.StepForward(), 0);
    EXPECT_EQ(shown, (std::vector<int>{2, 1, 2}));
    EXPECT_FALSE(history.SkipNext());
    EXPECT_EQ(history.EntryCount(), 3);
    // The current entry is field 2 at this point, so field 3 is dropped before 9 is appended: 1,
    // 2, 9.
    Add(history, 9, 0);
    EXPECT_EQ(history.EntryCount(), 3);
    EXPECT_EQ(history.Entries().back().tableField, 9);
    EXPECT_EQ(history.CurrentIndex(), 0);
}

// A step to a place whose view records nothing of its own (a grid, a group of the selection
// tree) must not leave the flag set for the next visit.
TEST(History, TheFlagEndsWithTheStepsNavigationEvenWhenNothingWasRecorded) {
    History history;
    history.onGoTo = [](const HistoryEntry&) {};
    for (int field : {1, 2}) Add(history, field, 0);
    EXPECT_EQ(history.StepBack(), 0);
    EXPECT_FALSE(history.SkipNext());
    Add(history, 7, 0);
    ASSERT_EQ(history.EntryCount(), 2);
    EXPECT_EQ(history.Entries().back().tableField, 7);
}

TEST(History, TellsTheButtonsOnlyWhileEnabled) {
    History history;
    std::vector<HistoryButtons> told;
    history.onButtonsChanged = [&](HistoryButtons buttons) { told.push_back(buttons); };
    Add(history, 1, 0);
    EXPECT_TRUE(told.empty());
    history.EnableButtons(true);
    Add(history, 2, 0);
    Add(history, 2, 0);  // dropped, still told
    history.StepBack();
    ASSERT_EQ(told.size(), 3u);
    // At the newest of two entries the last flag is off, and at the oldest the first one is.
    // Enabling the buttons sends no message by itself.
    EXPECT_EQ(told[0], (HistoryButtons{true, true, false}));
    EXPECT_EQ(told[1], (HistoryButtons{true, true, false}));
    EXPECT_EQ(told[2], (HistoryButtons{false, true, true}));
}

}  // namespace
}  // namespace vg
