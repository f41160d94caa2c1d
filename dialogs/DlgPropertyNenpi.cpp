/*
 * Three integer fields for average prices and a radio group for the fuel to compare by make up
 * this settings page. The constructor builds and labels the widgets, and no setting is read there.
 * LoadFrom copies the settings into the widgets, and SaveTo takes them back through each field's
 * own check. The widgets hold the only working copy between those two calls, so LoadFrom has to
 * run before SaveTo can return meaningful settings.
 */
#include "dialogs/DlgPropertyNenpi.h"

#include "widgets/CheckedSpinBox.h"
#include "widgets/DialogSupport.h"
#include "widgets/RadioChoice.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QRadioButton>

#include <utility>

CDlgProNenpi::CDlgProNenpi(QWidget* parent)
    : CDlgPropertyPage(parent), m_gasorin(new CCheckedSpinBox(CCheckedSpinBox::Kind::integer, this)),
      m_haioku(new CCheckedSpinBox(CCheckedSpinBox::Kind::integer, this)),
      m_keiyu(new CCheckedSpinBox(CCheckedSpinBox::Kind::integer, this)), m_refKind(new CRadioChoice(this)) {
    setFont(ui::DialogFont());
    auto* grid = new QGridLayout(this);
    const std::pair<CCheckedSpinBox*, QString> prices[] = {
        {m_gasorin, QStringLiteral("ｶﾞｿﾘﾝ平均価格")},
        {m_haioku, QStringLiteral("ﾊｲｵｸ平均価格")},
        {m_keiyu, QStringLiteral("軽油平均価格")},
    };
    // names and keys run parallel to prices: position 0 is petrol in all three. A new price needs
    // an entry at the same position in each, and a larger loop bound.
    const char* names[] = {"priceGasorin", "priceHaioku", "priceKeiyu"};
    const QChar keys[] = {u'G', u'H', u'K'};
    for (int row = 0; row < 3; ++row) {
        const auto& [field, text] = prices[row];
        field->setObjectName(QString::fromLatin1(names[row]));
        field->setSpinRange(kMinPrice, kMaxPrice);
        field->setCheckRange(kMinPrice, kMaxPrice);
        field->setMinimumWidth(ui::DialogUnitsX(*this, 54));
        grid->addWidget(ui::FieldLabel(text, keys[row], field, this), row, 0);
        grid->addWidget(field, row, 1);
        grid->addWidget(new QLabel(QStringLiteral("円"), this), row, 2);
    }

    auto* compared = new QGroupBox(QStringLiteral("値段の比較対照"), this);
    auto* radios = new QHBoxLayout(compared);
    // The radio buttons are appended as they are created, so the keyboard order follows the layout
    // from top to bottom.
    std::vector<QWidget*> tabOrder{m_gasorin, m_haioku, m_keiyu};
    // G, H and K name the prices above.
    const std::pair<QString, QChar> fuels[] = {
        {QStringLiteral("軽油"), u'Y'}, {QStringLiteral("ｶﾞｿﾘﾝ"), u'A'}, {QStringLiteral("ﾊｲｵｸ"), u'O'}};
    // A choice's value is its position in the order added, so refKind 0 means 軽油, 1 ｶﾞｿﾘﾝ and 2
    // ﾊｲｵｸ. Reordering fuels would change what stored settings mean.
    for (const auto& [fuel, key] : fuels) {
        tabOrder.push_back(m_refKind->addChoice(fuel, key, compared));
        radios->addWidget(tabOrder.back());
    }
    grid->addWidget(compared, 3, 0, 1, 3);
    grid->setColumnStretch(3, 1);
    grid->setRowStretch(4, 1);
    // setTabOrder links two widgets at a time, so the six widgets need five calls, made from first
    // to last.
    for (std::size_t i = 1; i < tabOrder.size(); ++i) setTabOrder(tabOrder[i - 1], tabOrder[i]);
}

void CDlgProNenpi::LoadFrom(const CSettings& values) {
    m_gasorin->setValue(values.priceGasorin);
    m_haioku->setValue(values.priceHaioku);
    m_keiyu->setValue(values.priceKeiyu);
    m_refKind->setValue(values.refKind);
}

// All three prices are checked before the first is written, so a refusal leaves values untouched.
// The checks run in field order, and the first refused field ends the call.
bool CDlgProNenpi::SaveTo(CSettings& values) {
    const auto gasorin = m_gasorin->checkedValue();
    if (!gasorin) return false;
    const auto haioku = m_haioku->checkedValue();
    if (!haioku) return false;
    const auto keiyu = m_keiyu->checkedValue();
    if (!keiyu) return false;
    values.priceGasorin = static_cast<int>(*gasorin);
    values.priceHaioku = static_cast<int>(*haioku);
    values.priceKeiyu = static_cast<int>(*keiyu);
    values.refKind = m_refKind->value();
    return true;
}
