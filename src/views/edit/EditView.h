#pragma once

#include <QWidget>
#include <string>

class QLabel;
class QLineEdit;
class QPlainTextEdit;

namespace vg {

class TitleStrip;
class ViewContext;

// The note form: a heading strip, a one-line "Title:" box and a multi-line text box filling the
// rest of the view rectangle. It knows nothing about notes: its owner fills it, reads it back
// and stores the result, and its Save and Cancel are the bottom bar's.
class EditView : public QWidget {
    Q_OBJECT
  public:
    static constexpr int kHeadingId = 1000;
    static constexpr int kTextBoxId = 1001;
    static constexpr int kTitleRowId = 1002;  // the label and the title box alike
    static constexpr int kHeadingHeight = 18;

    EditView(const ViewContext& context, QWidget* mainWindow);

    void SetTitle(const std::string& text);
    // 0 left, 1 centred, 2 right.
    void SetTitleAlignment(int alignment);
    // Puts both texts into the boxes; an empty title takes the input focus into the title box.
    void SetFields(const std::string& title, const std::string& text);
    int TitleLength() const;
    int TextLength() const;
    std::string GetTitle() const;
    // Line breaks come back as the text box's CR LF pairs.
    std::string GetText() const;
    // 0 hides; anything else fills the view rectangle and shows.
    void Show(int flag);

    QLineEdit* TitleBox() const { return titleBox_; }
    QPlainTextEdit* TextBox() const { return textBox_; }

  private:
    const ViewContext& context_;
    TitleStrip* heading_;
    QLabel* label_;
    QLineEdit* titleBox_;
    QPlainTextEdit* textBox_;
};

}  // namespace vg
