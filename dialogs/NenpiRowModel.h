// CNenpiRowModel: the rows of the fuel list pane as a table model. It holds
// the sorted rows the fuel log hands it and makes a cell's text and icon only
// when a view asks for them, so a page of 100,000 refuellings is listed
// without an object per row.
#pragma once

#include "fuel/NenpiList.h"

#include <QAbstractTableModel>
#include <QIcon>

#include <array>
#include <vector>

class CNenpiRowModel : public QAbstractTableModel, public fuel::CNenpiListModel {
    Q_OBJECT
public:
    enum Column { dateColumn, yenColumn, ryouColumn, kyoriColumn, kColumns };

    explicit CNenpiRowModel(QObject* parent = nullptr);

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;

    // Every row anew (a model reset), given in the list's order.
    void SetRows(std::vector<fuel::CNenpiRow> rows) override;
    // One more row, after every row whose date text is not greater.
    void InsertItem(const fuel::CNenpiRow& row) override;

    const fuel::CNenpiRowTexts& TextsAt(int row) const { return m_rows.at(static_cast<size_t>(row)).texts; }

private:
    std::vector<fuel::CNenpiRow> m_rows;
    const std::array<QIcon, 3> m_priceIcons;
};
