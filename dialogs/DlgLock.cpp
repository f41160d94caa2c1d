/*
 * Arranges the user name, password, OK and Cancel widgets inherited from CDlgCredentials under an
 * icon and two lines of notice. Only the title, the layout and the focus are set here; the names
 * and the password are handed to the base class, which must have created the widgets before this
 * constructor's body runs.
 */
#include "dialogs/DlgLock.h"

#include "widgets/Cp932Validator.h"
#include "widgets/DialogSupport.h"
#include "widgets/EntryDialogSupport.h"

#include <QApplication>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStyle>

namespace {

// Uses the application's window icon, or the style's warning icon if none is set, so the label is
// not left blank. The size comes from the style's message box metric.
QLabel* ApplicationIcon(QWidget* parent) {
    QIcon icon = QApplication::windowIcon();
    if (icon.isNull()) icon = parent->style()->standardIcon(QStyle::SP_MessageBoxWarning);
    const int size = parent->style()->pixelMetric(QStyle::PM_MessageBoxIconSize, nullptr, parent);
    auto* label = new QLabel(parent);
    label->setPixmap(icon.pixmap(size, size));
    return label;
}

} // namespace

CDlgLock::CDlgLock(const CString& userName, const CString& storedPassword, QWidget* parent)
    : CDlgCredentials(userName, storedPassword, CCp932Validator::kNoLimit, parent) {
    setWindowTitle(QStringLiteral("ｼｰｸﾚｯﾄ"));

    auto* grid = new QGridLayout(this);
    // Ties the dialog's size to its contents, so the user cannot resize it.
    grid->setSizeConstraint(QLayout::SetFixedSize);
    grid->addWidget(ApplicationIcon(this), 0, 0, Qt::AlignLeft | Qt::AlignTop);
    grid->addWidget(new QLabel(QStringLiteral("この暦丸はﾛｯｸされています！"), this), 0, 1, 1, 2);
    grid->addWidget(new QLabel(QStringLiteral("ﾊﾟｽﾜｰﾄﾞを入力して下さい！"), this), 1, 0, 1, 3, Qt::AlignHCenter);
    grid->addWidget(ui::FieldLabel(QStringLiteral("ﾕｰｻﾞｰ名"), u'U', m_editUserName, this), 2, 0);
    grid->addWidget(ui::FieldLabel(QStringLiteral("ﾊﾟｽﾜｰﾄﾞ"), u'P', m_editPassword, this), 3, 0);
    grid->addWidget(m_editUserName, 2, 1);
    grid->addWidget(m_editPassword, 3, 1);
    grid->addWidget(m_ok, 2, 2);
    grid->addWidget(m_cancel, 3, 2);

    // The fields, then the buttons, as they stand; the dialog opens on the
    // password, so that Enter answers with what was typed.
    ui::SetTabOrder({m_editUserName, m_editPassword, m_ok, m_cancel});
    m_editPassword->setFocus();
}
