/*
 * Lays out five labelled fields from a constant table, a disabled button and OK and Cancel, all in
 * the constructor. The dialog has no setters or getters and overrides nothing, so the table and
 * the grid positions are all there is to maintain.
 */
#include "dialogs/DlgFileInfo.h"

#include "widgets/DialogSupport.h"
#include "widgets/EntryDialogSupport.h"

#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include <array>

namespace {

struct Field {
    const char* label;
    char16_t key;
    const char* objectName;
    int widthUnits;
    bool readOnly;
};

// The position in this table is the grid row and the index into edits. Moving an entry means
// changing edits[2] (the password), the button placed in row 2 and the tab order below.
constexpr Field kFields[] = {
    {"ﾌｧｲﾙ名", u'F', "fileName", 67, true},    {"作成者", u'A', "author", 70, true},
    {"ﾊﾟｽﾜｰﾄﾞ", u'P', "password", 57, false},  {"新規作成日", u'C', "created", 50, true},
    {"最終更新日", u'U', "updated", 50, true},
};

} // namespace

CDlgFileInfo::CDlgFileInfo(QWidget* parent) : QDialog(parent) {
    setWindowTitle(QStringLiteral("開いているﾌｧｲﾙの情報"));
    setFont(ui::DialogFont());
    setModal(true);

    auto* grid = new QGridLayout(this);
    grid->setSizeConstraint(QLayout::SetFixedSize);
    std::array<QLineEdit*, std::size(kFields)> edits{};
    for (std::size_t row = 0; row < edits.size(); ++row) {
        const Field& field = kFields[row];
        QLineEdit* edit = edits[row] = new QLineEdit(this);
        edit->setObjectName(QString::fromLatin1(field.objectName));
        edit->setReadOnly(field.readOnly);
        edit->setMinimumWidth(ui::DialogUnitsX(*this, field.widthUnits));
        grid->addWidget(ui::FieldLabel(QString::fromUtf8(field.label), QChar(field.key), edit, this), int(row), 0);
        grid->addWidget(edit, int(row), 1, Qt::AlignLeft);
    }
    // Row 2 is the password entry; its characters are masked as they are typed.
    edits[2]->setEchoMode(QLineEdit::Password);

    // No password is kept per file, so there is nothing this could change.
    auto* changePassword = new QPushButton(QStringLiteral("このﾌｧｲﾙのﾊﾟｽﾜｰﾄﾞを変更"), this);
    changePassword->setObjectName(QStringLiteral("changePassword"));
    changePassword->setEnabled(false);
    grid->addWidget(changePassword, 2, 2);

    const auto [ok, cancel] = ui::AddOkCancelButtons(*this);
    grid->addWidget(ok, 3, 3);
    grid->addWidget(cancel, 4, 3);

    // Lists edits by number, so a sixth entry in kFields would have to be added here by hand.
    ui::SetTabOrder({ok, cancel, edits[0], edits[1], edits[2], edits[3], edits[4], changePassword});
    ok->setFocus();
}
