/*
 * Builds the form for one refuelling from a table of field descriptions and hands back what was
 * confirmed. The table, the Field enum and the value list in setValues share one order, so a new
 * field must take the same place in all three. The caller sets the values, runs the dialog and
 * then reads entry(). On OK, accept checks the fields from first to last and stores the values
 * once all have passed. The litres are also kept as whole tenths, taken from the typed text.
 */
#include "dialogs/DlgNenpiRecord.h"

#include "widgets/CheckedSpinBox.h"
#include "widgets/DialogSupport.h"
#include "widgets/EntryDialogSupport.h"

#include <QGridLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

// The spin range is where the arrows can go, the check range what OK accepts. They differ for two
// fields: the price arrows stop at 50 but 1 is accepted, and the distance arrows stop at 1000 but
// 200000 is accepted.
struct FieldInfo {
    const char* objectName;
    const char* accessibleName;
    int widthUnits;
    CCheckedSpinBox::Kind kind;
    int spinMin, spinMax;
    int checkMin, checkMax;
};

// In the order of the fields and of their checks on OK. The years accepted
// are those the arrows reach: a narrower range would refuse refuellings of
// the present day.
constexpr FieldInfo kFieldInfos[] = {
    {"year", "給油日の年", 33, CCheckedSpinBox::Kind::integer, 1950, 2500, 1950, 2500},
    {"month", "給油日の月", 27, CCheckedSpinBox::Kind::integer, 1, 12, 1, 12},
    {"day", "給油日の日", 27, CCheckedSpinBox::Kind::integer, 1, 31, 1, 31},
    {"hour", "給油の時", 27, CCheckedSpinBox::Kind::integer, 0, 24, 0, 24},
    {"minute", "給油の分", 27, CCheckedSpinBox::Kind::integer, 0, 59, 0, 59},
    {"yen", "燃料単価（円）", 40, CCheckedSpinBox::Kind::integer, 50, 180, 1, 180},
    {"ryou", "燃料の量（ﾘｯﾄﾙ）", 40, CCheckedSpinBox::Kind::decimal, 0, 200, 0, 200},
    {"kyori", "走行距離（km）", 40, CCheckedSpinBox::Kind::integer, 0, 1000, 0, 200000},
};

// Tenths of the typed litres with the rest cut off, taken from the digits:
// the double nearest a typed 2.3 lies below it and would lose a tenth.
int TruncatedTenths(const QString& typed) {
    // "12.34" gives 12 * 10 + 3 = 123. "12" and "12." have no digit after the point and give 120,
    // and ".5" has an empty whole part, which counts as 0, and gives 5.
    const QString text = typed.trimmed();
    const qsizetype point = text.indexOf(QLatin1Char('.'));
    const int whole = (point < 0 ? text : text.left(point)).toInt();
    const int tenth = point >= 0 && point + 1 < text.size() ? text[point + 1].digitValue() : 0;
    return whole * 10 + tenth;
}

} // namespace

CDlgNenpiRecord::CDlgNenpiRecord(QWidget* parent) : QDialog(parent) {
    setWindowTitle(QStringLiteral("燃費記録の追加"));
    setFont(ui::DialogFont());
    setModal(true);

    for (int i = 0; i < fieldCount; ++i) {
        const FieldInfo& info = kFieldInfos[i];
        auto* field = new CCheckedSpinBox(info.kind, this);
        field->setObjectName(QString::fromLatin1(info.objectName));
        field->setAccessibleName(QString::fromUtf8(info.accessibleName));
        field->setSpinRange(info.spinMin, info.spinMax);
        field->setCheckRange(info.checkMin, info.checkMax);
        field->setMinimumWidth(ui::DialogUnitsX(*this, info.widthUnits));
        m_fields[i] = field;
    }

    auto* grid = new QGridLayout(this);
    // The dialog keeps the size its layout asks for, so the user cannot resize it.
    grid->setSizeConstraint(QLayout::SetFixedSize);
    auto addRowLabel = [&](int row, const QString& text, QChar key, Field buddy) {
        grid->addWidget(ui::FieldLabel(text, key, m_fields[buddy], this), row, 0);
    };
    auto addUnit = [&](int row, int column, const QString& text, int columnSpan = 1) {
        grid->addWidget(new QLabel(text, this), row, column, 1, columnSpan);
    };
    addRowLabel(0, QStringLiteral("給油日"), u'D', year);
    const QString dateUnits[] = {QStringLiteral("年"), QStringLiteral("月"), QStringLiteral("日"), QStringLiteral("時"),
                                 QStringLiteral("分")};
    // Field i goes in column 1 + 2i with its unit to the right: the year in columns 1 and 2, the
    // minute (i = 4) in 9 and 10.
    for (int i = year; i <= minute; ++i) {
        grid->addWidget(m_fields[i], 0, 1 + 2 * i);
        addUnit(0, 2 + 2 * i, dateUnits[i]);
    }
    addRowLabel(1, QStringLiteral("燃料単価"), u'Y', yen);
    // Spans the columns of the year field and its unit, so the price's own unit starts at column
    // 3.
    grid->addWidget(m_fields[yen], 1, 1, 1, 2);
    addUnit(1, 3, QStringLiteral("円"));
    addRowLabel(2, QStringLiteral("燃料の量"), u'L', litres);
    grid->addWidget(m_fields[litres], 2, 1, 1, 2);
    addUnit(2, 3, QStringLiteral("ﾘｯﾄﾙ"));
    addRowLabel(3, QStringLiteral("走行距離"), u'K', kyori);
    grid->addWidget(m_fields[kyori], 3, 1, 1, 2);
    addUnit(3, 3, QStringLiteral("km  ←前回から今回の給油までの走行距離"), 6);

    const auto [ok, cancel] = ui::AddOkCancelButtons(*this);
    auto* buttons = new QVBoxLayout;
    buttons->addWidget(ok);
    buttons->addWidget(cancel);
    // The buttons take rows 2 and 3 from column 9 on, just right of the distance's note, which
    // fills columns 3 to 8.
    grid->addLayout(buttons, 2, 9, 2, 2, Qt::AlignBottom);

    // Tab follows the enum from year to distance, then goes to OK and Cancel.
    for (int i = 1; i < fieldCount; ++i) setTabOrder(m_fields[i - 1], m_fields[i]);
    setTabOrder(m_fields[kyori], ok);
    setTabOrder(ok, cancel);
    setValues(Values{});
    m_fields[year]->setFocus();
}

void CDlgNenpiRecord::setValues(const Values& values) {
    // Until OK, entry() is built from these values, not from what the user has typed since.
    m_values = values;
    const double shown[] = {double(values.year),   double(values.month), double(values.day), double(values.hour),
                            double(values.minute), double(values.yen),   values.litres,      double(values.kyori)};
    for (int i = 0; i < fieldCount; ++i) m_fields[i]->setValue(shown[i]);
    // Must follow the loop above, since it reads the text the litres field now shows.
    m_ryouTenths = TruncatedTenths(m_fields[litres]->text());
}

fuel::CNenpiEntry CDlgNenpiRecord::entry() const {
    const Values& v = m_values;
    // The litres come from the stored tenths, not from v.litres, so no rounding of a double gets
    // in.
    return {CDateTime(v.year, v.month, v.day, v.hour, v.minute, 0), v.yen, m_ryouTenths, v.kyori};
}

void CDlgNenpiRecord::accept() {
    std::array<double, fieldCount> checked{};
    for (int i = 0; i < fieldCount; ++i) {
        const auto value = m_fields[i]->checkedValue();
        // The first field that fails ends the attempt: the dialog stays open and m_values is
        // unchanged, because nothing is stored before the loop is done.
        if (!value) return;
        checked[i] = *value;
    }
    auto asInt = [&](Field f) { return static_cast<int>(checked[f]); };
    m_values = {asInt(year),   asInt(month), asInt(day),      asInt(hour),
                asInt(minute), asInt(yen),   checked[litres], asInt(kyori)};
    m_ryouTenths = TruncatedTenths(m_fields[litres]->text());
    QDialog::accept();
}
