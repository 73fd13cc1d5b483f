#pragma once

namespace vg {

// The system wait cursor, shown for the whole of a navigation.
class WaitCursor {
  public:
    WaitCursor() = default;
    ~WaitCursor();
    WaitCursor(const WaitCursor&) = delete;
    WaitCursor& operator=(const WaitCursor&) = delete;

    void Show();
    void Hide();
    bool IsShown() const { return shown_; }

  private:
    bool shown_ = false;
};

}  // namespace vg
