/*
 * Splits a control's help text at its first line feed into a status text and a tip.
 */
#include "support/controls/tool_tips.h"

#include <QVariant>
#include <QWidget>

#include "platform/display_text.h"

namespace kestrovane {

const QWidget* GetToolTipText(ToolTipRequest& request, std::string& text) {
    const QWidget* tool = request.tool;
    if (tool == nullptr || tool->objectName().isEmpty())
        return nullptr;
    const QVariant help = tool->property(HelpTextProperty);
    text = help.isValid() ? LibraryText(help.toString()) : std::string();
    if (text.empty())
        return tool;
    std::string tip;
    if (const std::size_t lineFeed = text.find('\n'); lineFeed != std::string::npos) {
        // The tip is copied out before resize() cuts it off. "a\nb\nc" gives the status "a" and
        // the tip "b\nc".
        tip = text.substr(lineFeed + 1);
        text.resize(lineFeed);
    }
    // With nothing after the line feed, the request keeps the tip it came with.
    if (!tip.empty())
        request.tip = tip;
    return tool;
}

}  // namespace kestrovane
