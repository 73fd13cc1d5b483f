#pragma once

#include <optional>
#include <string>

#include "pages/HtmlPageTarget.h"

namespace vg {

// The text pages that come with the program rather than with the handbook.
class BuiltinPage {
  public:
    explicit BuiltinPage(HtmlPageTarget& target) : target_(target) {}
    virtual ~BuiltinPage() = default;

    // Does nothing for a page number the program does not have.
    void LoadPage(int number);
    void Show(int command) { target_.Show(command); }
    std::string CopyTitle() const { return title_.value_or(std::string()); }
    const std::optional<std::string>& Html() const { return html_; }

    static bool HasPage(int number);

  private:
    HtmlPageTarget& target_;
    std::optional<std::string> title_;
    std::optional<std::string> html_;
};

}  // namespace vg
