// Fills the directory given with the starting corpus of one fuzz target.
#include <fstream>
#include <iostream>
#include <string_view>

#include "FuzzInput.h"
#include "authoring/FileAccess.h"
#include "authoring/ImageStoreLayout.h"
#include "authoring/PdbWriter.h"
#include "support/Fixtures.h"

namespace {

namespace fs = std::filesystem;

void WriteSeed(const fs::path& directory, const std::string& name, const std::string& bytes) {
    std::ofstream(directory / name, std::ios::binary) << bytes;
}

// Four bytes, lowest first: 300 becomes 2C 01 00 00.
std::string Field(std::uint32_t value) {
    std::string bytes;
    for (int i = 0; i < 4; ++i) bytes += static_cast<char>(value >> (8 * i));
    return bytes;
}

void ContentSeeds(const fs::path& directory) {
    vg::ContentFiles files = vg::PdbWriter::Build(vg::test::DemoHandbook());
    WriteSeed(directory, "demo", vg::fuzz::JoinInput({files.structure, files.data, files.strings}));
}

// A bookmark store, a note store, and a store whose compaction stopped after its new index was
// written: index, data, compacted index, compacted data, then which files exist and the text.
void RecordStoreSeeds(const fs::path& directory) {
    const vg::RecordStoreFiles bookmarks = vg::BuildRecordStore(
        {Field(1103) + "Dosing", Field(7) + "Rash <b>", Field(0x01020304) + "x"});
    WriteSeed(directory, "bookmarks",
              vg::fuzz::JoinParts({bookmarks.index, bookmarks.data, "", "", "\x03Title"}));
    const vg::RecordStoreFiles notes = vg::BuildRecordStore(
        {Field(1) + Field(5) + Field(9) + "Title" + "Line\r\nTwo", Field(0) + Field(0) + Field(0),
         Field(0) + Field(300) + Field(2) + "t"});
    WriteSeed(directory, "notes",
              vg::fuzz::JoinParts({notes.index, notes.data, "", "", "\x03Note\ttext"}));
    const vg::RecordStoreFiles compacted = vg::BuildRecordStore({Field(7) + "Kept"});
    WriteSeed(directory, "compaction",
              vg::fuzz::JoinParts({bookmarks.index, bookmarks.data + "dead", compacted.index,
                                   compacted.data, "\x0F"}));
    // Damaged note stores: an index cut inside its last entry, an entry past the data file's end,
    // and a new index beside the store that proves no compaction.
    WriteSeed(
        directory, "torn",
        vg::fuzz::JoinParts({notes.index.substr(0, notes.index.size() - 1), notes.data, "", "",
                             "\x03"
                             "added"}));
    WriteSeed(directory, "past-end",
              vg::fuzz::JoinParts({notes.index, notes.data.substr(0, notes.data.size() - 1), "", "",
                                   "\x03the added record"}));
    WriteSeed(directory, "stray-new",
              vg::fuzz::JoinParts({notes.index, notes.data, notes.index.substr(8), "", "\x07x"}));
}

void SettingsSeeds(const fs::path& directory) {
    WriteSeed(directory, "written",
              "[GENERAL]\nProduct=Vantrel Guide\nVersion=6.1.0\nPlatform=ARM\n\n[VIEW]\n"
              "Div=0.45000\nFontSize=1\nShowSplash=0\n\n[History]\nHItem=0000010000|Home\n"
              "HItem=1f00020012abcd|Caf\xC3\xA9 page\nHItem=030000|no records\n");
    WriteSeed(directory, "odd",
              "  Divider=1e3\r\nFontSize=-7\n;HItem=0000010000|commented\nHItem=0300010002|t\r\n"
              "HItem=zz|bad\nHItem=0300020002|short\nShowSplash=x\nHItem=0a0001ffff|" +
                  std::string(800, 'L') + "\nHItem=0000010000|no line feed");
}

// A 2 x 2 24-bit BMP.
std::string TinyBmp() {
    // The file size 70 is 54 header bytes (14 + 40) plus 16 pixel bytes.
    std::string bmp = "BM" + Field(70) + Field(0) + Field(54);
    // The explicit length keeps the zero bytes, which would otherwise end the string early.
    bmp += Field(40) + Field(2) + Field(2) + std::string("\x01\x00\x18\x00", 4) + Field(0) +
           Field(16) + Field(2835) + Field(2835) + Field(0) + Field(0);
    // One blue and one red pixel, stored blue first, take 6 bytes; two more pad the row to a
    // multiple of four.
    for (int row = 0; row < 2; ++row) bmp += std::string("\xFF\x00\x00\x00\xFF\x00\x00\x00", 8);
    return bmp;
}

void ImageStoreSeeds(const fs::path& directory) {
    // The built-in picture needs no file, so there is a seed even when no sample can be read;
    // unreadable samples are left out.
    std::vector<vg::FigureModel> figures = {{"figures/tiny.bmp", TinyBmp()}};
    for (const char* name : {"gram-stain.png", "diabetic-foot.gif", "crcl-by-age.jpg"})
        if (std::optional<std::string> bytes =
                vg::ReadWholeFile(fs::path(VG_SAMPLE_FIGURES) / name))
            figures.push_back({std::string("figures/") + name, std::move(*bytes)});
    // Each figure gets a store and a seed of its own, in the two parts that the image store target
    // splits.
    for (const vg::FigureModel& figure : figures) {
        const vg::RecordStoreFiles store = vg::BuildImageStore({figure});
        WriteSeed(directory, fs::path(figure.name).filename().string(),
                  vg::fuzz::JoinParts({store.index, store.data}));
    }
}

// Pages as composed, and the markup the sanitiser bounds or drops.
void PageHtmlSeeds(const fs::path& directory) {
    const auto repeat = [](std::string_view text, int times) {
        std::string out;
        for (int i = 0; i < times; ++i) out += text;
        return out;
    };
    WriteSeed(directory, "content-page",
              "<HTML><BODY LINK=#086BE7><FONT FACE='PPC_Font2'><B><FONT FACE='PPC_Font2' "
              "COLOR=#5589C4>Amikacin</FONT>:</B><BR><BR><B><A NAME=\"0\"></A>Dose:</B> 15 "
              "mg/kg <I>q24h</I><MENU><LI><A HREF='L05012c#2'>one</A></MENU></FONT></BODY></HTML>");
    WriteSeed(directory, "nested-tables",
              repeat("<TABLE><TR><TD>", 10) + "cell" + repeat("</TD></TR></TABLE>", 10));
    WriteSeed(directory, "loose-cells",
              "<TD>a<TR><TD>b<TABLE><TD>c</TABLE><TBODY><TR></TBODY><TD/><CAPTION>d</CAPTION>");
    WriteSeed(directory, "line-breaks", repeat("x<BR>", 200) + repeat("<P>p<LI>l<DIV>d", 50));
    WriteSeed(directory, "references",
              "<IMG SRC=\"/etc/shadow\"><TABLE BACKGROUND='fifo'><TR><TD BACKGROUND=x>c</TD></TR>"
              "</TABLE><LINK REL=stylesheet HREF=s.css><P STYLE=\"background: url(/dev/zero)\">"
              "<STYLE>@import 'a.css'; p { -qt-table-type: frame }</STYLE>"
              "<IMG SRC=\"data:image/png;base64,AAAA\">");
    WriteSeed(directory, "quoting",
              "< table ><\"td\"><t&#97;ble><B title='it\\'s <TD>' x=\"<TR>\"><!-- <TABLE> -->"
              "<!DOCTYPE x><B <TD>>\xC2\xA0<\xE2\x80\xA9td>");
}

}  // namespace

int main(int argc, char** argv) {
    const std::string_view target = argc > 1 ? argv[1] : "";
    if (argc != 3 || target.starts_with("-")) {
        const bool help = target == "-h" || target == "--help";
        (help ? std::cout : std::cerr)
            << "Usage: vg_fuzz_seed TARGET CORPUS_DIR\n"
               "Fills CORPUS_DIR with the starting corpus of the fuzz target TARGET\n"
               "(content_database, record_store, image_store, settings, page_html); a target\n"
               "without seeds of its own starts from an empty corpus.\n";
        return help ? 0 : 64;
    }
    const auto seeds = target == "content_database" ? ContentSeeds
                       : target == "record_store"   ? RecordStoreSeeds
                       : target == "image_store"    ? ImageStoreSeeds
                       : target == "settings"       ? SettingsSeeds
                       : target == "page_html"      ? PageHtmlSeeds
                                                    : nullptr;
    fs::create_directories(argv[2]);
    if (seeds)
        seeds(argv[2]);
    else
        std::cerr << "vg_fuzz_seed: no seeds for " << target
                  << "; it starts from an empty corpus\n";
    return 0;
}
