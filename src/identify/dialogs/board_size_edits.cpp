/*
 * Converts an expected board limit between its stored number and the text of its edit box; reading
 * changes the caller's value only once the text has passed every check.
 */
#include "identify/dialogs/board_size_edits.h"

#include <QLineEdit>
#include <QString>

#include <string>
#include <string_view>

#include "identify/import_settings.h"
#include "platform/display_text.h"
#include "support/controls/window_helpers.h"
#include "support/scan.h"
#include "support/string_util.h"

namespace kestrovane {

QString BoardSizeText(double value) {
    return QString::fromStdString(FormatString("%.15g", value));
}

bool ReadBoardSizeEdit(QLineEdit* edit, double& value) {
    const std::string text = LibraryText(edit->text());
    double number = 0;
    int used = 0;
    // %n gives where the number ended, so "12 mm" is refused for the text left behind it.
    if (Scan(text, "%lf%n", number, used) != 1 || !TrimString(std::string_view(text).substr(used)).empty())
        return FailDataExchange(edit, "Please enter a number.");
    // Negated so that NaN, which fails both comparisons, is refused too.
    if (!(number >= 0.0 && number <= MaxBoardSizeSetting))
        return FailDataExchange(edit, "Please enter a number between 0 and 1000.");
    value = number;
    return true;
}

}  // namespace kestrovane
