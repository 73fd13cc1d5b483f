#include "pages/PageComposer.h"

namespace vg {

std::string CutUtf8(std::string text, std::size_t capacity) {
    if (text.size() <= capacity) return text;
    std::size_t end = capacity;
    // Step back over continuation bytes so the last character stays whole.
    while (end > 0 && (static_cast<unsigned char>(text[end]) & 0xC0) == 0x80) --end;
    text.resize(end);
    return text;
}

void PageComposer::Load() {
    target_.SetHideTitle(hideTitle_);
    target_.SetPage(title_, html_);
    target_.SetCopyText(copyText_);
}

void PageComposer::SetPlace(int placeKey, int tableField, int placeValue) {
    tableField_ = tableField;
    // The same key keeps the old place value and the composed state.
    if (placeKey != placeKey_) {
        placeKey_ = placeKey;
        placeValue_ = placeValue;
        composed_ = false;
    }
}

void PageComposer::SetTitle(std::string title) {
    title_ = CutUtf8(std::move(title), kTitleCapacity);
}

void PageComposer::AppendToTitle(std::string_view text) {
    title_ = CutUtf8(title_ + std::string(text), kTitleCapacity);
}

}  // namespace vg
