#pragma once

// Working a real window from a test: its controls by their object names, and clicks on them.

#include <QAbstractButton>
#include <QCheckBox>
#include <QDialogButtonBox>
#include <QPushButton>
#include <QRadioButton>
#include <QString>
#include <QWidget>
#include <QtTest/QTest>

#include <gtest/gtest.h>

namespace kestrovane::testing {

// The child of `parent` with the type T and the object name `name`; null, and a failure of the
// test, when there is none.
template <typename T>
T* Child(QWidget& parent, const char* name) {
    T* child = parent.findChild<T*>(QString::fromLatin1(name));
    EXPECT_NE(child, nullptr) << name;
    return child;
}

inline void Click(QAbstractButton* button) {
    ASSERT_NE(button, nullptr);
    // A check box or radio button takes a click on its box or its text, not beside them.
    if (qobject_cast<QCheckBox*>(button) != nullptr || qobject_cast<QRadioButton*>(button) != nullptr)
        QTest::mouseClick(button, Qt::LeftButton, {}, QPoint(6, button->height() / 2));
    else
        QTest::mouseClick(button, Qt::LeftButton);
}

// Clicks a button of the dialog's button box (by default the one named "buttons").
inline void Press(QWidget& dialog, QDialogButtonBox::StandardButton which, const char* box = "buttons") {
    QDialogButtonBox* buttons = Child<QDialogButtonBox>(dialog, box);
    ASSERT_NE(buttons, nullptr);
    Click(buttons->button(which));
}

}  // namespace kestrovane::testing
