#pragma once

// The edit boxes of the expected board's limits, which the import settings and the format editor
// both show: numbers from 0 to 1000, in the units the user chose.

class QLineEdit;
class QString;

namespace kestrovane {

// The limit as the box shows it: "%.15g", so that a stored value reads back as it was.
QString BoardSizeText(double value);

// The box read as one number from 0 to 1000; false, with the message shown and the focus on the
// box, for anything else.
bool ReadBoardSizeEdit(QLineEdit* edit, double& value);

}  // namespace kestrovane
