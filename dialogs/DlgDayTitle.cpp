/*
 * Builds a small modal dialog: a prompt label, one text field limited to kTitleBytes, and OK and
 * Cancel. setPrompt() and setTitle() write straight to the widgets, while m_title changes only in
 * accept(), after the field has been read. A cancelled dialog therefore leaves title() as it was.
 */
#include "dialogs/DlgDayTitle.h"

#include "widgets/Cp932Validator.h"
#include "widgets/DialogSupport.h"
#include "widgets/EntryDialogSupport.h"
#include "widgets/QtText.h"

#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

CDlgDayTitle::CDlgDayTitle(QWidget* parent)
    : QDialog(parent), m_labelPrompt(new QLabel(QStringLiteral("ここに文字が入ります"), this)),
      m_editTitle(new QLineEdit(this)) {
    setWindowTitle(QStringLiteral("この日は何の日？"));
    setFont(ui::DialogFont());
    setModal(true);
    const auto buttons = ui::AddOkCancelButtons(*this);

    m_labelPrompt->setObjectName(QStringLiteral("prompt"));
    // Plain text keeps a prompt containing "<" or "&lt;" from being rendered as markup.
    m_labelPrompt->setTextFormat(Qt::PlainText);
    m_editTitle->setObjectName(QStringLiteral("title"));
    // The prompt says which day the title is for, so a screen reader names the edit by it.
    m_editTitle->setAccessibleName(m_labelPrompt->text());
    ui::LimitToCp932(*m_editTitle, kTitleBytes);
    m_editTitle->setMinimumWidth(ui::DialogUnitsX(*this, 109));

    auto* grid = new QGridLayout(this);
    grid->setSizeConstraint(QLayout::SetFixedSize);
    grid->addWidget(m_labelPrompt, 0, 0, 1, 2);
    grid->addWidget(m_editTitle, 1, 0);
    grid->addWidget(buttons.ok, 1, 1);
    grid->addWidget(buttons.cancel, 2, 1);

    ui::SetTabOrder({m_editTitle, buttons.ok, buttons.cancel});
    m_editTitle->setFocus();
}

void CDlgDayTitle::setPrompt(const CString& prompt) {
    m_labelPrompt->setText(ui::ToQString(prompt));
    // The accessible name is a copy of the label's text, so it must be set again with each new
    // prompt.
    m_editTitle->setAccessibleName(m_labelPrompt->text());
}

void CDlgDayTitle::setTitle(const CString& title) { ui::SetFieldText(*m_editTitle, title); }

void CDlgDayTitle::accept() {
    const auto title = ui::ReadField(*m_editTitle, kTitleBytes);
    // Without a value, m_title stays untouched and the dialog stays open.
    if (!title) return;
    m_title = *title;
    QDialog::accept();
}
