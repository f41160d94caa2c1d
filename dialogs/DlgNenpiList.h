// CDlgNenpiList: the fuel list pane on the left of the fuel page. It lists the
// refuellings of the current page, kept sorted by the bytes of their date
// texts, each with its price icon (dearer, equal, cheaper than the reference
// price), and adds, corrects and deletes them through its three buttons and a
// double click on a row. It owns no data: a row names its refuelling by its
// four texts. The rows live in a table model (CNenpiRowModel) that a tree
// view shows: no object per row, and only the cells on screen are made.
#pragma once

#include "dialogs/NenpiRowModel.h"
#include "fuel/NenpiList.h"

#include <QWidget>

#include <array>
#include <optional>
#include <vector>

class CVemoraDoc;
class QTreeView;

class CDlgNenpiList : public QWidget {
    Q_OBJECT
public:
    // The rows are filled when the pane is first shown.
    explicit CDlgNenpiList(CVemoraDoc& doc, QWidget* parent = nullptr);

public slots:
    // The document's rows changed (its "refill the fuel list pane" message):
    // they are rebuilt at once while the pane is shown, and else once, when
    // it is shown next, however often they changed while it was hidden.
    void Refill();
    // Records a refuelling on the current page as the record dialog of 追加
    // does: its row takes its place in the list and the page shows it.
    void RecordRefuelling(const fuel::CNenpiEntry& entry);

signals:
    // A refuelling was added, changed or deleted: the page shows it at once.
    void nenpiChanged();

private slots:
    void OnAdd();
    void OnEdit();
    void OnDelete();
    void OnRowDoubleClicked();

protected:
    void showEvent(QShowEvent* event) override;
    void changeEvent(QEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void Fill();
    // The list's font no smaller than this when its columns are fitted.
    static constexpr double kSmallestPoints = 7.5;
    void FitColumns();
    // Fits them now when the pane shows, else when it is next shown: a pane
    // nobody sees measures no text (a start on another page loads none of
    // the list's fonts).
    void FitColumnsWhenShown();
    std::array<int, CNenpiRowModel::kColumns> ColumnWidths() const;

    // The texts of the selected rows, from the top.
    std::vector<fuel::CNenpiRowTexts> SelectedRows() const;
    std::optional<fuel::CNenpiRowTexts> FirstSelectedRow() const;
    void EditRow(const fuel::CNenpiRowTexts& row, const fuel::CNenpiEntryTime& time, const QString& caption);

    CVemoraDoc& m_doc;
    CNenpiRowModel* const m_rows;
    QTreeView* const m_list;    // 1055
    bool m_stale = true;        // the rows no longer show the document
    bool m_columnsStale = true; // the columns were not fitted to the pane as it is now
};
