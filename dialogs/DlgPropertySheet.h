// The settings sheet "ﾌﾟﾛﾊﾟﾃｨ": its pages 暦丸全般, ｶﾚﾝﾀﾞｰ and 燃費計算 with
// OK and Cancel, and the command that guards, runs and confirms it.
#pragma once

#include "model/SettingsStore.h"

#include <QDialog>

#include <vector>

class CDlgPropertyPage;
class CVemoraDoc;
class QTabWidget;

class CDlgPropertySheet : public QDialog {
    Q_OBJECT
public:
    explicit CDlgPropertySheet(const CSettings& values, QWidget* parent = nullptr);

    // The pages' settings, complete after OK.
    const CSettings& values() const { return m_values; }

public slots:
    void accept() override;

private slots:
    void OnPageChanged(int index);

private:
    // Makes page index current without passing through OnPageChanged.
    void ShowPage(int index);
    // The settings of page index; a refusal leaves that page shown.
    bool SavePage(int index);

    QTabWidget* const m_tabs;
    std::vector<CDlgPropertyPage*> m_pages;
    int m_current = 0;
    CSettings m_values;
};

// The property command: the lock first while security is on (a cancelled lock
// is told and opens nothing), then the sheet filled from doc; OK writes and
// applies every setting (ApplySheetSettings). Returns whether the settings
// were confirmed; either way the caller refills the fuel list pane, and after
// OK applies doc.settings.alwaysOnTop to the main window (ApplyAlwaysOnTop).
bool RunPropertySheet(CVemoraDoc& doc, QWidget* parent);

// Keeps window above all others or returns it among the ordinary windows,
// without moving or resizing it.
void ApplyAlwaysOnTop(QWidget& window, bool onTop);
