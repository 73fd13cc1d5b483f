#pragma once

#include <QString>
#include <filesystem>

namespace vg {

// The font file that lies beside the program, added for the run. Pages and views ask for the
// face "PPC_Font2"; it is mapped to whatever family the file holds.
class PrivateFont {
  public:
    static constexpr const char* kFaceName = "PPC_Font2";
    static constexpr const char* kFileName = "ppc_font2.ttf";

    PrivateFont() = default;
    ~PrivateFont() { Remove(); }
    PrivateFont(const PrivateFont&) = delete;
    PrivateFont& operator=(const PrivateFont&) = delete;

    // False when the file is missing or no font; the face then falls back to a sans-serif font.
    bool Add(const std::filesystem::path& file);
    bool Remove();
    bool IsAdded() const { return id_ >= 0; }
    QString Family() const { return family_; }

  private:
    int id_ = -1;
    QString family_;
};

}  // namespace vg
