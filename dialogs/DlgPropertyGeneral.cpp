/*
 * Lays out the general settings page and moves its values between the controls and a CSettings.
 * LoadFrom fills the controls, and SaveTo writes them back unless the user name cannot be read.
 * The password has no control of its own: its stored form travels in m_password, which LoadFrom
 * sets, the password dialog may replace and SaveTo hands on. A changed password therefore reaches
 * the settings together with the other values, not when its dialog closes.
 */
#include "dialogs/DlgPropertyGeneral.h"

#include "dialogs/DlgFileInfo.h"
#include "dialogs/DlgPassChange.h"
#include "settings/Credentials.h"
#include "widgets/Cp932Validator.h"
#include "widgets/DialogSupport.h"
#include "widgets/EntryDialogSupport.h"
#include "widgets/PointerShapes.h"
#include "widgets/QtText.h"
#include "widgets/RadioChoice.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

#include <utility>

namespace {

// The picture of a pointer under its radio button.
QLabel* PointerPicture(int shape, QWidget* parent) {
    auto* picture = new QLabel(parent);
    // A shape without a cursor leaves the label empty, so the other pictures keep their places.
    if (const auto cursor = ui::PointerShape(shape)) picture->setPixmap(cursor->pixmap());
    picture->setAlignment(Qt::AlignCenter);
    return picture;
}

} // namespace

CDlgProAll::CDlgProAll(QWidget* parent)
    : CDlgPropertyPage(parent), m_editUserName(new QLineEdit(this)),
      m_startPassword(new QCheckBox(QStringLiteral("起動時のﾊﾟｽﾜｰﾄﾞを有効にする"), this)),
      m_securityOn(new QCheckBox(QStringLiteral("ｾｷｭﾘﾃｨの有効化"), this)),
      m_alwaysOnTop(new QCheckBox(QStringLiteral("常に手前に表示"), this)),
      m_noDoubleStart(new QCheckBox(QStringLiteral("２重起動の防止"), this)),
      m_backup(new QCheckBox(QStringLiteral("保存前のﾌｧｲﾙをﾊﾞｯｸｱｯﾌﾟする"), this)),
      m_cursorShape(new CRadioChoice(this)) {
    setFont(ui::DialogFont());
    m_editUserName->setObjectName(QStringLiteral("userName"));
    m_editUserName->setMinimumWidth(ui::DialogUnitsX(*this, 77));
    // SaveTo reads the field with the same limit; the two must stay equal.
    ui::LimitToCp932(*m_editUserName, kUserNameBytes);
    QLabel* userNameLabel = ui::FieldLabel(QStringLiteral("ﾕｰｻﾞｰ名"), u'U', m_editUserName, this);

    auto* security = new QGroupBox(QStringLiteral("暦丸ｾｷｭﾘﾃｨ"), this);
    auto* changePassword = new QPushButton(QStringLiteral("ﾊﾟｽﾜｰﾄﾞの変更"), security);
    auto* securityGrid = new QGridLayout(security);
    securityGrid->addWidget(m_startPassword, 0, 0);
    securityGrid->addWidget(m_securityOn, 1, 0);
    securityGrid->addWidget(changePassword, 0, 1, 2, 1, Qt::AlignVCenter);
    connect(changePassword, &QPushButton::clicked, this, &CDlgProAll::OnChangePassword);

    auto* system = new QGroupBox(QStringLiteral("ｼｽﾃﾑ設定"), this);
    auto* systemGrid = new QGridLayout(system);
    systemGrid->addWidget(m_alwaysOnTop, 0, 0);
    systemGrid->addWidget(m_noDoubleStart, 0, 1);
    m_backup->setObjectName(QStringLiteral("backup"));
    m_backup->setToolTip(
        QStringLiteral("上書き保存の前のﾌｧｲﾙを世代ごとに残し、ﾌｧｲﾙ ﾒﾆｭｰの「ﾊﾞｯｸｱｯﾌﾟから復元」で戻せます"));
    systemGrid->addWidget(m_backup, 1, 0, 1, 2);

    auto* pointer = new QGroupBox(QStringLiteral("ﾏｳｽｶｰｿﾙ"), this);
    auto* pointerGrid = new QGridLayout(pointer);
    const QString shapes[] = {QStringLiteral("標準"), QStringLiteral("ﾍﾟﾝ"), QStringLiteral("えんぴつ")};
    const QChar shapeKeys[] = {u'N', u'E', u'L'};
    // Kept beyond the loop because the tab order at the end names each radio button.
    std::vector<QWidget*> radios;
    // One index picks the label, the letter, the picture and the grid column, so the three arrays
    // and the picture numbers must stay in step.
    for (int shape = 0; shape < 3; ++shape) {
        radios.push_back(m_cursorShape->addChoice(shapes[shape], shapeKeys[shape], pointer));
        pointerGrid->addWidget(radios.back(), 0, shape);
        pointerGrid->addWidget(PointerPicture(shape, pointer), 1, shape);
    }
    auto* fileInfo = new QPushButton(QStringLiteral("開いているﾌｧｲﾙの情報"), this);
    connect(fileInfo, &QPushButton::clicked, this, &CDlgProAll::OnFileInfo);

    // Every control of the sheet has a letter of its own, over all its pages.
    const std::pair<QAbstractButton*, QChar> keys[] = {
        {m_startPassword, u'P'}, {m_securityOn, u'S'}, {changePassword, u'C'}, {m_alwaysOnTop, u'T'},
        {m_noDoubleStart, u'D'}, {m_backup, u'B'},     {fileInfo, u'I'},
    };
    // U is already taken by the user name, N, E and L by the pointer shapes, and J and 2 by the
    // calendar page; a new control needs a letter outside all of these.
    for (const auto& [button, key] : keys) ui::GiveAccessKey(*button, key);

    auto* grid = new QGridLayout(this);
    grid->addWidget(userNameLabel, 0, 0);
    grid->addWidget(m_editUserName, 0, 1, Qt::AlignLeft);
    grid->addWidget(security, 1, 0, 1, 3);
    grid->addWidget(system, 2, 0, 1, 3);
    grid->addWidget(pointer, 3, 0, 1, 2);
    grid->addWidget(fileInfo, 3, 2, Qt::AlignVCenter);
    grid->setRowStretch(4, 1);

    // Tab does not follow the grid: it goes from the start password to its change button and
    // 常に手前に表示 before it comes to the security switch.
    ui::SetTabOrder({m_editUserName, m_startPassword, changePassword, m_alwaysOnTop, m_securityOn, m_noDoubleStart,
                     m_backup, radios[0], radios[1], radios[2], fileInfo});
}

void CDlgProAll::LoadFrom(const CSettings& values) {
    ui::SetFieldText(*m_editUserName, values.userName);
    // Four of the switches count as on for exactly 1, the double start one for anything but 0. A
    // stored 2 would thus show the backup as off and the double start guard as on, and SaveTo
    // would write them back as 0 and 1.
    m_startPassword->setChecked(values.startPassword == 1);
    m_securityOn->setChecked(values.securityOn == 1);
    m_alwaysOnTop->setChecked(values.alwaysOnTop == 1);
    m_noDoubleStart->setChecked(values.noDoubleStart != 0);
    m_backup->setChecked(values.backup == 1);
    m_cursorShape->setValue(values.cursorShape);
    // Without this copy SaveTo would write an empty or outdated password over the stored one.
    m_password = values.password;
}

bool CDlgProAll::SaveTo(CSettings& values) {
    // Read before anything is written, so a refused name returns false with values untouched.
    const auto userName = ui::ReadField(*m_editUserName, kUserNameBytes);
    if (!userName) return false;
    values.userName = *userName;
    values.startPassword = m_startPassword->isChecked() ? 1 : 0;
    values.securityOn = m_securityOn->isChecked() ? 1 : 0;
    values.alwaysOnTop = m_alwaysOnTop->isChecked() ? 1 : 0;
    values.noDoubleStart = m_noDoubleStart->isChecked() ? 1 : 0;
    values.backup = m_backup->isChecked() ? 1 : 0;
    values.cursorShape = m_cursorShape->value();
    values.password = m_password;
    return true;
}

void CDlgProAll::OnChangePassword() {
    // The old password is checked against the page's copy, not the saved settings: after one
    // change, a second one before the sheet is confirmed asks for the password just chosen.
    CDlgPassChange dialog(m_password, this);
    // The typed password is turned into its stored form at once, so m_password has the same form
    // whether it was loaded or changed. Cancel leaves it as it was.
    if (dialog.exec() == QDialog::Accepted) m_password = settings::ProtectPassword(dialog.newPassword());
}

void CDlgProAll::OnFileInfo() {
    CDlgFileInfo dialog(this);
    dialog.exec();
}
