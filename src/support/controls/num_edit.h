#pragma once

// An edit box that only ever holds one floating-point number within its bounds. Every keystroke
// whose result is not exactly one such number is undone, together with the keys typed ahead of
// it; a blank never reaches the box. So the box cannot be emptied with Backspace, and a lone '-'
// or '.' typed into an empty box is undone.
//
// A dialog gets one by promoting its QLineEdit in the .ui file (class kestrovane::CNumEdit,
// header support/controls/num_edit.h).

#include <QLineEdit>

#include <cfloat>
#include <string>
#include <string_view>

namespace kestrovane {

// Results of the checks.
inline constexpr unsigned NumCheckGood = 0;
inline constexpr unsigned NumCheckOutOfRange = 1;
inline constexpr unsigned NumCheckNotANumber = 2;

class CNumEdit : public QLineEdit {
    Q_OBJECT

  public:
    explicit CNumEdit(QWidget* parent = nullptr);

    // Both bounds, the upper first.
    void GetRange(float& upper, float& lower) const;
    void SetRange(float upper, float lower);
    // When set, a failed check shows a message box with the problem.
    bool GetShowErrors() const { return showErrors_; }
    void SetShowErrors(bool showErrors) { showErrors_ = showErrors; }

    // The text read as one number ("%f"): NumCheckNotANumber when it holds none, NumCheckOutOfRange
    // when it lies outside the bounds, else NumCheckGood. Anything after the number is ignored.
    unsigned CheckText(std::string_view text) const;
    // The box's own text, which must hold nothing but white space after the number
    // (NumCheckNotANumber otherwise, unless the number is out of range).
    unsigned CheckWindowText() const;
    // The text becomes the value with six decimals.
    void SetValue(float value);
    // The number in the box; 0 when CheckWindowText fails.
    float GetValue() const;

  protected:
    void keyPressEvent(QKeyEvent* event) override;

  private:
    unsigned Check(std::string_view text, bool wordMatters) const;

    bool showErrors_ = false;
    float lower_ = -FLT_MAX;
    float upper_ = FLT_MAX;
};

}  // namespace kestrovane
