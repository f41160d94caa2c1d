// CDlgNenpiList: the fuel list pane on the left of the fuel page. It lists the
// refuellings of the current page, kept sorted by the bytes of their date
// texts, each with its price icon (dearer, equal, cheaper than the reference
// price), and adds, corrects and deletes them through its three buttons and a
// double click on a row. It owns no data: a row names its refuelling by its
// four texts.
#pragma once

#include "fuel/NenpiList.h"

#include <QIcon>
#include <QWidget>

#include <array>
#include <optional>
#include <vector>

class CVemoraDoc;
class QTreeWidget;
class QTreeWidgetItem;

class CDlgNenpiList : public QWidget, private fuel::CNenpiListModel {
    Q_OBJECT
public:
    // The rows are filled at once.
    explicit CDlgNenpiList(CVemoraDoc& doc, QWidget* parent = nullptr);

public slots:
    // Rebuilds every row from the document (its "refill the fuel list pane" message).
    void Refill();

signals:
    // A refuelling was added, changed or deleted: the page shows it at once.
    void nenpiChanged();

private slots:
    void OnAdd();
    void OnEdit();
    void OnDelete();
    void OnRowDoubleClicked();

private:
    void DeleteAllItems() override;
    void InsertItem(const fuel::CNenpiRow& row) override;

    // The texts of the selected rows, from the top.
    std::vector<fuel::CNenpiRowTexts> SelectedRows() const;
    std::optional<fuel::CNenpiRowTexts> FirstSelectedRow() const;
    void EditRow(const fuel::CNenpiRowTexts& row, const fuel::CNenpiEntryTime& time, const QString& caption);

    CVemoraDoc& m_doc;
    QTreeWidget* const m_list; // 1055
    const std::array<QIcon, 3> m_priceIcons;
};
