/*
 * Serves the fuel list to Qt views from one sorted vector of rows. SetRows replaces the vector and
 * InsertItem adds to it in date order; both announce the change to the views, which then fetch
 * texts and icons through data(). The three price icons are painted once, when the model is
 * constructed, and shared by all rows. InsertItem finds its place by binary search, so the rows
 * given to SetRows must already be sorted by date text.
 */
#include "dialogs/NenpiRowModel.h"

#include "widgets/QtText.h"

#include <QPainter>
#include <QPixmap>

#include <algorithm>

namespace {

QPixmap BlankIcon() {
    QPixmap pixmap(16, 16);
    // A new pixmap has undefined contents, so it is cleared before anything is painted on it.
    pixmap.fill(Qt::transparent);
    return pixmap;
}

// A face: frowning for a price above the reference, smiling for one below.
QIcon FaceIcon(const QColor& colour, bool smiling) {
    QPixmap pixmap = BlankIcon();
    QPainter painter(&pixmap);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(colour.darker(170), 1));
    painter.setBrush(colour);
    painter.drawEllipse(QRectF(1.5, 1.5, 13, 13));
    painter.setPen(Qt::NoPen);
    painter.setBrush(Qt::black);
    painter.drawEllipse(QRectF(4.5, 4.5, 2, 2.5));
    painter.drawEllipse(QRectF(9.5, 4.5, 2, 2.5));
    painter.setPen(QPen(Qt::black, 1.2));
    painter.setBrush(Qt::NoBrush);
    // drawArc counts in sixteenths of a degree, anticlockwise from three o'clock. 200 to 340
    // degrees is the lower part of the ellipse, a smile; 20 to 160 is the upper part, a frown.
    if (smiling)
        painter.drawArc(QRectF(4.5, 6, 7, 5), 200 * 16, 140 * 16);
    else
        painter.drawArc(QRectF(4.5, 10, 7, 4), 20 * 16, 140 * 16);
    return QIcon(pixmap);
}

QIcon RingIcon() {
    QPixmap pixmap = BlankIcon();
    QPainter painter(&pixmap);
    painter.setRenderHint(QPainter::Antialiasing);
    const QRectF ring(3, 3, 10, 10);
    // The blue ring is 4 wide and the yellow one drawn over it 2 wide, which leaves a blue edge of
    // 1 on either side.
    painter.setPen(QPen(QColor(0, 64, 160), 4));
    painter.drawEllipse(ring);
    painter.setPen(QPen(QColor(255, 214, 64), 2));
    painter.drawEllipse(ring);
    return QIcon(pixmap);
}

// In the order of fuel::PriceIcon: dearer, equal, cheaper.
std::array<QIcon, 3> PriceIcons() {
    return {FaceIcon(QColor(220, 40, 40), false), RingIcon(), FaceIcon(QColor(40, 90, 220), true)};
}

const CString& CellText(const fuel::CNenpiRowTexts& texts, int column) {
    switch (column) {
    case CNenpiRowModel::yenColumn: return texts.yen;
    case CNenpiRowModel::ryouColumn: return texts.ryou;
    case CNenpiRowModel::kyoriColumn: return texts.kyori;
    default: return texts.date;
    }
}

// upper_bound passes the searched value first and the element second. Dates are compared as text,
// so their format has to sort in time order.
bool DateBefore(const CString& date, const fuel::CNenpiRow& row) { return date < row.texts.date; }

} // namespace

CNenpiRowModel::CNenpiRowModel(QObject* parent) : QAbstractTableModel(parent), m_priceIcons(PriceIcons()) {}

int CNenpiRowModel::rowCount(const QModelIndex& parent) const {
    // A table has no children, so a valid parent must report none.
    return parent.isValid() ? 0 : static_cast<int>(m_rows.size());
}

int CNenpiRowModel::columnCount(const QModelIndex& parent) const { return parent.isValid() ? 0 : kColumns; }

QVariant CNenpiRowModel::data(const QModelIndex& index, int role) const {
    // Refuses an index that is invalid, out of range or from another model, so the row access
    // below stays inside m_rows.
    if (!checkIndex(index, CheckIndexOption::IndexIsValid | CheckIndexOption::ParentIsInvalid)) return {};
    const fuel::CNenpiRow& row = m_rows[static_cast<size_t>(index.row())];
    switch (role) {
    case Qt::DisplayRole:
    case Qt::AccessibleTextRole: return ui::ToQString(CellText(row.texts, index.column()));
    case Qt::DecorationRole:
        // The clamp keeps an unexpected icon number within the array: -1 shows the first icon and
        // 7 the last.
        if (index.column() == dateColumn) return m_priceIcons.at(static_cast<size_t>(std::clamp(row.icon, 0, 2)));
        return {};
    default: return {};
    }
}

QVariant CNenpiRowModel::headerData(int section, Qt::Orientation orientation, int role) const {
    if (orientation != Qt::Horizontal || role != Qt::DisplayRole) return {};
    switch (section) {
    case dateColumn: return QStringLiteral("給油日");
    case yenColumn: return QStringLiteral("単価");
    case ryouColumn: return QStringLiteral("量");
    case kyoriColumn: return QStringLiteral("走行km");
    default: return {};
    }
}

void CNenpiRowModel::SetRows(std::vector<fuel::CNenpiRow> rows) {
    beginResetModel();
    // The swap has to happen between the begin and end calls. Views drop their selection and
    // current row on a reset.
    m_rows = std::move(rows);
    endResetModel();
}

void CNenpiRowModel::InsertItem(const fuel::CNenpiRow& row) {
    // upper_bound puts a row behind those with the same date: among days 01, 03, 03, 05 a new 03
    // goes to place 3.
    const auto at = std::upper_bound(m_rows.begin(), m_rows.end(), row.texts.date, DateBefore);
    const int place = static_cast<int>(at - m_rows.begin());
    // Views have to be told the place before the vector changes.
    beginInsertRows({}, place, place);
    m_rows.insert(at, row);
    endInsertRows();
}
