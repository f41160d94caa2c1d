/*
 * Asks for one line of text in a modal dialog with a prompt, a fixed hint on how to write it, and
 * OK and Cancel. setHourLine() fills only the field; m_hourLine is written in accept() alone, so
 * hourLine() is empty until an OK succeeds and keeps its last value after a cancel.
 */
#include "dialogs/DlgHourLine.h"

#include "widgets/Cp932Validator.h"
#include "widgets/DialogSupport.h"
#include "widgets/EntryDialogSupport.h"
#include "widgets/QtText.h"

#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

CDlgHourLine::CDlgHourLine(QWidget* parent)
    : QDialog(parent), m_labelPrompt(new QLabel(QStringLiteral("ここに時刻が入ります。"), this)),
      m_editHourLine(new QLineEdit(this)) {
    setWindowTitle(QStringLiteral("時刻を入力してね。"));
    setFont(ui::DialogFont());
    setModal(true);
    const auto buttons = ui::AddOkCancelButtons(*this);
    auto* hint = new QLabel(
        QStringLiteral("01 11 21 31 41 51 というように入力するといいよ。（入らなかったら工夫してね）"), this);

    m_labelPrompt->setObjectName(QStringLiteral("prompt"));
    // Shows the caller's prompt literally, even if it looks like markup.
    m_labelPrompt->setTextFormat(Qt::PlainText);
    hint->setObjectName(QStringLiteral("hint"));
    m_editHourLine->setObjectName(QStringLiteral("hourLine"));
    // The prompt names the hour being edited; the hint says how to write it.
    m_editHourLine->setAccessibleName(m_labelPrompt->text());
    // The hint never changes, so unlike the accessible name it is set only here.
    m_editHourLine->setAccessibleDescription(hint->text());
    ui::LimitToCp932(*m_editHourLine, kLineBytes);
    m_editHourLine->setMinimumWidth(ui::DialogUnitsX(*this, 151));

    auto* grid = new QGridLayout(this);
    grid->setSizeConstraint(QLayout::SetFixedSize);
    grid->addWidget(m_labelPrompt, 0, 0, 1, 2);
    grid->addWidget(hint, 1, 0, 1, 2);
    grid->addWidget(m_editHourLine, 2, 0);
    grid->addWidget(buttons.ok, 2, 1);
    grid->addWidget(buttons.cancel, 3, 1);

    ui::SetTabOrder({m_editHourLine, buttons.ok, buttons.cancel});
    m_editHourLine->setFocus();
}

void CDlgHourLine::setPrompt(const CString& prompt) {
    m_labelPrompt->setText(ui::ToQString(prompt));
    // Must follow setText(), because it reads the label back; otherwise the field would be
    // announced under the previous prompt.
    m_editHourLine->setAccessibleName(m_labelPrompt->text());
}

void CDlgHourLine::setHourLine(const CString& line) { ui::SetFieldText(*m_editHourLine, line); }

void CDlgHourLine::accept() {
    const auto line = ui::ReadField(*m_editHourLine, kLineBytes);
    // A read without a value leaves the dialog open and m_hourLine unchanged, so the entry can be
    // corrected.
    if (!line) return;
    m_hourLine = *line;
    QDialog::accept();
}
