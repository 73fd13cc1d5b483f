#pragma once

#include <gtest/gtest.h>

#include "database/ContentDatabase.h"
#include "pages/PageDirectory.h"
#include "support/Fixtures.h"
#include "support/ReaderHandbook.h"
#include "support/TempDir.h"

namespace vg::test {

// The reader's test handbook, open with its page directory; the parameter chooses index entries
// that name their target table (false) or hold its table field (true).
class ReaderHandbookTest : public ::testing::TestWithParam<bool> {
  protected:
    void SetUp() override {
        WriteHandbook(ReaderHandbook(GetParam()), dir_.Path());
        database_.OpenDatabase(dir_.Path());
        pages_.Build(database_);
    }

    TempDir dir_;
    ContentDatabase database_;
    PageDirectory pages_;
};

}  // namespace vg::test
