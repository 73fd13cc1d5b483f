/*
 * Writes a small handbook source of four files into a temporary directory and lets tests read or
 * alter them. The main file holds two pages inline and names a third by path, which together give
 * 3 pages, 4 tables and 1 figure. The picture is copied from the sample handbook, so the build
 * must supply its location. A test typically constructs the fixture, breaks one detail with
 * Replace or Write, and then hands Path() to the code under test.
 */
#include "authoring/SourceFixture.h"

#include <gtest/gtest.h>

#include <fstream>

#include "authoring/FileAccess.h"

namespace vg::test {

namespace {

constexpr const char* kHandbook = R"({
  "database": "VantrelGuide Database by ZELMOR",
  "figures": ["figures/dot.png"],
  "pages": [
    {"title": "Credits", "kind": 2001, "tables": [
      {"name": "Credits", "columns": [{"type": "Text", "label": "Text"}], "rows": [[{"file": "texts/credits.html"}]]}
    ]},
    "pages/agents.json",
    {"title": "Figures", "kind": 4000, "tables": [
      {"name": "Fig_01", "columns": [{"type": "UInt16", "label": "Figure", "key": true}, {"type": "Text", "label": "Title"}],
       "rows": [[{"figure": "figures/dot.png"}, "A dot"]]}
    ]}
  ]
}
)";

// The rows cover edge values: a null prefixed link, an empty text, a negative number, and 70000,
// which is too large for 16 bits and needs the Int32 column.
constexpr const char* kAgents = R"({
  "title": "Agents",
  "kind": 1002,
  "tables": [
    {
      "name": "A_01",
      "labels": "Class",
      "columns": [{"type": "UInt16", "label": "Class", "key": true}, {"type": "Text", "label": "Name"}],
      "rows": [[1, "Penicillins"], [2, "Cephalosporins"]],
      "uids": {"0": 77, "2": null}
    },
    {
      "name": "A_02",
      "labels": "Agent|Dose",
      "role": 5,
      "columns": [
        {"type": "UInt16", "label": "Class"},
        {"type": "UInt16", "label": "Agent", "key": true},
        {"type": "Text", "label": "Link", "prefixed": true},
        {"type": "Text", "label": "Name"},
        {"type": "Text", "label": "Dose"},
        {"type": "Int32"}
      ],
      "rows": [
        [1, 1, "{@Credits}", "Amoxicillin", "500 mg <A HREF='{@A_02:2#0}'>next</A>", -5],
        [2, 2, null, "Cefazolin", "", 70000]
      ]
    }
  ]
}
)";

}  // namespace

SourceFixture::SourceFixture() {
    Write("handbook.json", kHandbook);
    Write("pages/agents.json", kAgents);
    // The {@} stands for a literal {@, so the expanded text reads "Sample {@text."
    Write("texts/credits.html", "Sample {@}text.\n");
    Write("figures/dot.png", SamplePicture());
}

void SourceFixture::Write(const std::string& name, const std::string& bytes) const {
    // An output stream does not create directories, so "pages/agents.json" could not be opened
    // without this step.
    std::filesystem::create_directories((dir_ / name).parent_path());
    // Binary mode keeps newlines and picture bytes as given. The temporary stream closes at the
    // end of the statement, so the file is complete on return.
    std::ofstream(dir_ / name, std::ios::binary | std::ios::trunc) << bytes;
}

std::string SourceFixture::Read(const std::string& name) const {
    return ReadWholeFile(dir_ / name).value_or("");
}

void SourceFixture::Replace(const std::string& name, const std::string& from,
                            const std::string& to) const {
    std::string text = Read(name);
    std::size_t at = text.find(from);
    // On failure this leaves Replace with the file unchanged, but the calling test goes on.
    ASSERT_NE(at, std::string::npos) << from << " is not in " << name;
    Write(name, text.replace(at, from.size(), to));
}

std::string SampleFigure(const std::string& name) {
    return ReadWholeFile(std::filesystem::path(VG_SAMPLE_SOURCE) / "figures" / name).value_or("");
}

std::string SamplePicture() {
    return SampleFigure("gram-stain.png");
}

}  // namespace vg::test
