/*
 * Runs the settings sheet on its own copy of the settings, which each page fills its widgets from
 * and writes back to. A page is saved when the user leaves it, and all pages are saved again on
 * OK, so the copy is complete only after acceptance. RunPropertySheet asks for the lock first
 * where security is on and applies the copy to the document only after OK. The position in
 * m_pages, the tab index and m_current all have to mean the same page.
 */
#include "dialogs/DlgPropertySheet.h"

#include "dialogs/DlgPropertyCalendar.h"
#include "dialogs/DlgPropertyGeneral.h"
#include "dialogs/DlgPropertyNenpi.h"
#include "model/VemoraDoc.h"
#include "widgets/DialogSupport.h"
#include "widgets/EntryDialogSupport.h"

#include <QHBoxLayout>
#include <QPushButton>
#include <QTabWidget>
#include <QVBoxLayout>

CDlgPropertySheet::CDlgPropertySheet(const CSettings& values, QWidget* parent)
    : QDialog(parent), m_tabs(new QTabWidget(this)), m_values(values) {
    setWindowTitle(QStringLiteral("ﾌﾟﾛﾊﾟﾃｨ"));
    setFont(ui::DialogFont());
    setModal(true);

    const std::pair<CDlgPropertyPage*, QString> pages[] = {
        {new CDlgProAll, QStringLiteral("暦丸全般")},
        {new CDlgProCare, QStringLiteral("ｶﾚﾝﾀﾞｰ")},
        {new CDlgProNenpi, QStringLiteral("燃費計算")},
    };
    for (const auto& [page, title] : pages) {
        page->LoadFrom(m_values);
        m_tabs->addTab(page, title);
        m_pages.push_back(page);
    }
    // Connected only after the tabs exist, because adding the first tab already emits
    // currentChanged and would save a page during construction.
    connect(m_tabs, &QTabWidget::currentChanged, this, &CDlgPropertySheet::OnPageChanged);

    const auto [ok, cancel] = ui::AddOkCancelButtons(*this);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(ok);
    buttons->addWidget(cancel);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(m_tabs);
    layout->addLayout(buttons);
}

// The tab widget has already switched when this runs. Going from page 0 to 2, it returns to 0,
// saves it there, and shows 2 only if that succeeded.
void CDlgPropertySheet::OnPageChanged(int index) {
    // A page is left only with settings it can hand back; a refusal is
    // shown on it.
    const int left = m_current;
    ShowPage(left);
    if (SavePage(left)) ShowPage(index);
}

void CDlgPropertySheet::ShowPage(int index) {
    {
        // Without the blocker, setCurrentIndex would emit currentChanged and enter OnPageChanged
        // again.
        const QSignalBlocker blocker(m_tabs);
        m_tabs->setCurrentIndex(index);
    }
    m_current = index;
}

bool CDlgPropertySheet::SavePage(int index) {
    // The page has to be visible before SaveTo, since a refusal puts the focus on one of its
    // fields.
    if (index != m_current) ShowPage(index);
    return m_pages[index]->SaveTo(m_values);
}

void CDlgPropertySheet::accept() {
    // SavePage moves m_current, so the starting page is remembered here. With page 1 shown the
    // order is 1, 0, 2, and a refusal stops on the page concerned with the sheet still open.
    const int shown = m_current;
    if (!SavePage(shown)) return;
    for (int index = 0; index < static_cast<int>(m_pages.size()); ++index)
        if (index != shown && !SavePage(index)) return;
    QDialog::accept();
}

bool RunPropertySheet(CVemoraDoc& doc, QWidget* parent) {
    if (doc.settings.securityOn == 1) {
        // Lock is given a copy, so whatever is typed there cannot change the stored user name.
        CString typedUserName = doc.settings.userName;
        if (!doc.prompt().Lock(typedUserName, doc.settings.password)) {
            doc.prompt().MessageBox("ｾｷｭﾘﾃｨ機能により設定変更はできません！", CPrompt::ok);
            return false;
        }
    }
    CDlgPropertySheet sheet(doc.settings, parent);
    if (sheet.exec() != QDialog::Accepted) return false;
    ApplySheetSettings(doc.profile(), doc.settings, sheet.values());
    return true;
}

void ApplyAlwaysOnTop(QWidget& window, bool onTop) {
    if (window.windowFlags().testFlag(Qt::WindowStaysOnTopHint) == onTop) return;
    // Changing the flags hides a shown window; it comes back where it was.
    const bool shown = window.isVisible();
    // Position and size have to be read before the flag changes, because that change can recreate
    // the native window.
    const QPoint place = window.pos();
    const QSize size = window.size();
    window.setWindowFlag(Qt::WindowStaysOnTopHint, onTop);
    window.move(place);
    window.resize(size);
    if (shown) window.show();
}
