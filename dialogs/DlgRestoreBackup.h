// CDlgRestoreBackup: the generations of the open file, newest first, with
// when each was kept, its size and what it holds; the one chosen replaces
// the document's records.
#pragma once

#include <QDialog>

#include <cstddef>
#include <optional>
#include <vector>

struct CGenerationSummary;
class QTreeWidget;

class CDlgRestoreBackup : public QDialog {
    Q_OBJECT
public:
    explicit CDlgRestoreBackup(const std::vector<CGenerationSummary>& generations, QWidget* parent = nullptr);

    // The position of the chosen generation in the list the dialog was given.
    std::optional<std::size_t> chosen() const;

private:
    QTreeWidget* const m_list;
};
