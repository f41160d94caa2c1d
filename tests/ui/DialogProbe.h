// Looking into the entry and calendar dialogs from a test: their controls by
// object name, OK pressed with the mouse, the tab order walked with the Tab
// key and the names screen readers are given.
#pragma once

#include "platform/CString.h"
#include "tests/Sjis.h"
#include "ModalAnswer.h"

#include <QAccessible>
#include <QApplication>
#include <QCheckBox>
#include <QDialog>
#include <QRadioButton>
#include <QStyle>
#include <QStyleOptionButton>
#include <QPushButton>
#include <QTest>

namespace probe {

inline CString Sjis(const QString& text) { return ::Sjis(text.toStdString()); }

template <class T = QWidget>
T* Control(const QDialog& dialog, const char* name) {
    return dialog.findChild<T*>(QString::fromLatin1(name));
}

// Shows dialog as the active window, so that keys go where its focus is.
// A click on the box or circle of a check box or radio button, as a user
// aims: the blank to the right of a stretched button's label is no part of
// it in every style.
inline void ClickBox(QAbstractButton* button) {
    QStyleOptionButton option;
    option.initFrom(button);
    const auto element =
        qobject_cast<QRadioButton*>(button) ? QStyle::SE_RadioButtonIndicator : QStyle::SE_CheckBoxIndicator;
    const QRect indicator = button->style()->subElementRect(element, &option, button);
    QTest::mouseClick(button, Qt::LeftButton, {}, indicator.center());
}

inline bool ShowActive(QDialog& dialog) {
    dialog.show();
    dialog.activateWindow();
    return QTest::qWaitForWindowActive(&dialog);
}

// Types text into widget one key at a time; keys beyond Latin-1 arrive as
// key events that carry their character, as from a keyboard layout that has it.
inline void Type(QWidget* widget, const QString& text) {
    for (const char32_t character : text.toUcs4()) {
        const QString typed = QString::fromUcs4(&character, 1);
        if (character < 0x80)
            QTest::keyClick(widget, char(character));
        else
            QTest::sendKeyEvent(QTest::Click, widget, Qt::Key_unknown, typed, Qt::NoModifier);
    }
}

// Replaces the text of a field as a user does: select everything, delete, type.
inline void Retype(QWidget* field, const QString& text) {
    field->setFocus();
    QTest::keyClick(field, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClick(field, Qt::Key_Delete);
    Type(field, text);
}

// Clicks OK with the mouse; the text of the message box it brought up, if any.
inline QString ClickOk(QDialog& dialog) {
    MessageBoxAnswer answer;
    QTest::mouseClick(Control<QPushButton>(dialog, "ok"), Qt::LeftButton);
    return answer.texts.value(0);
}

// The object names of the controls Tab visits, from the one with the focus
// round to it again.
inline QStringList TabCycle(const QDialog& dialog) {
    QStringList order;
    QWidget* first = dialog.focusWidget();
    QWidget* current = first;
    do {
        order << (current ? current->objectName() : QStringLiteral("(none)"));
        if (!current) break;
        QTest::keyClick(current, Qt::Key_Tab);
        current = dialog.focusWidget();
    } while (current != first && order.size() < 12);
    return order;
}

// What a screen reader announces as the control's name.
inline QString AccessibleName(QWidget* widget) {
    QAccessibleInterface* accessible = QAccessible::queryAccessibleInterface(widget);
    return accessible ? accessible->text(QAccessible::Name) : QString();
}

// Every control that can take the focus, as "objectName=accessible name".
inline QStringList FocusableNames(const QDialog& dialog) {
    QStringList names;
    for (QWidget* widget : dialog.findChildren<QWidget*>())
        if (widget->focusPolicy() != Qt::NoFocus && !widget->focusProxy() && widget->isVisibleTo(&dialog))
            names << widget->objectName() + QLatin1Char('=') + AccessibleName(widget);
    names.sort();
    return names;
}

} // namespace probe
