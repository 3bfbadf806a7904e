#pragma once

// Tool tips from a control's help text. A control's help text is its dynamic property "helpText"
// in the dialog's .ui file: a status text, and after a line feed the tip.
//
//     <property name="helpText" stdset="0">
//      <string>Edit data format of selected files.&#10;Edit format of selected files (ALT+E)</string>
//     </property>

#include <string>

class QWidget;

namespace kestrovane {

inline constexpr const char* HelpTextProperty = "helpText";

// A tool-tip request: the control it is for (null when the tool is no widget) and the tip that the
// request receives.
struct ToolTipRequest {
    const QWidget* tool = nullptr;
    std::string tip;
};

// Fills the request from the control's help text. text receives the status part: the whole help
// text when it holds no line feed (and then no tip is set), else what comes before the first line
// feed, the tip being what follows it. Answers the control, or null (and leaves the request alone)
// when the tool is no widget or has no name.
const QWidget* GetToolTipText(ToolTipRequest& request, std::string& text);

}  // namespace kestrovane
