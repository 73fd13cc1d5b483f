#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "pages/HtmlPageTarget.h"
#include "pages/PlaceView.h"

namespace vg {

class ContentDatabase;

// Every composed page sits in this frame.
inline constexpr std::string_view kPageFrameStart =
    "<HTML><BODY LINK=#086BE7><FONT FACE='PPC_Font2'>";
inline constexpr std::string_view kPageFrameEnd = "</FONT></BODY></HTML>";
// Titles live in a 256-byte field.
inline constexpr std::size_t kTitleCapacity = 255;

// A page that is plain HTML: a subclass builds the title and the HTML from the content
// database; Load hands both to the HTML view. Composition needs no window.
class PageComposer : public PlaceView {
  public:
    PageComposer(ContentDatabase& database, HtmlPageTarget& target)
        : database_(database), target_(target) {}
    ~PageComposer() override = default;
    PageComposer(const PageComposer&) = delete;
    PageComposer& operator=(const PageComposer&) = delete;

    virtual void GoToAnchor(std::string_view anchor) { target_.GoToAnchor(anchor); }
    virtual void Load();
    void Show(int command) override { target_.Show(command); }
    const void* Surface() const override { return &target_; }
    virtual int TableField() const { return tableField_; }
    virtual std::string CopyTitle() const { return title_; }
    virtual void SetPlace(int placeKey, int tableField, int placeValue);
    virtual void SetTitleAlignment(int alignment) { target_.SetTitleAlignment(alignment); }
    virtual void SetHideTitle(bool hide) { hideTitle_ = hide; }

    // False from construction and after SetPlace moved to another place, until composed.
    bool IsComposed() const { return composed_; }
    const std::string& Html() const { return html_; }
    const std::string& Title() const { return title_; }
    bool HideTitle() const { return hideTitle_; }

  protected:
    ContentDatabase& Database() const { return database_; }
    // Sets the title, cut to the title field at a character boundary.
    void SetTitle(std::string title);
    void AppendToTitle(std::string_view text);

    std::string html_;
    // What Ctrl+C copies when nothing is selected; most pages have nothing.
    std::string copyText_;
    bool composed_ = false;
    int placeKey_ = -1;
    int placeValue_ = -1;

  private:
    ContentDatabase& database_;
    HtmlPageTarget& target_;
    int tableField_ = -1;
    std::string title_;
    bool hideTitle_ = false;
};

// Cuts UTF-8 text to at most `capacity` bytes without splitting a character.
std::string CutUtf8(std::string text, std::size_t capacity);

}  // namespace vg
