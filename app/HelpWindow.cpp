/*
 * Shows the help pages in a window with a Back and a Contents button above a text browser. The
 * browser keeps the history; the buttons call its slots, and its backwardAvailable signal switches
 * Back on and off.
 */
#include "app/HelpWindow.h"

#include <QAction>
#include <QHBoxLayout>
#include <QPushButton>
#include <QTextBrowser>
#include <QVBoxLayout>

namespace {
// The pages are compiled into the program, so they are found wherever it runs.
const QUrl kContents(QStringLiteral("qrc:/help/index.html"));
} // namespace

// Qt::Window makes this a window of its own although it has a parent; without it the widget would
// be drawn inside the parent.
CHelpWindow::CHelpWindow(QWidget* parent) : QWidget(parent, Qt::Window), m_browser(new QTextBrowser(this)) {
    setWindowTitle(QStringLiteral("暦丸 ﾍﾙﾌﾟ"));
    resize(640, 560);
    m_browser->setOpenExternalLinks(true);
    m_browser->setAccessibleName(QStringLiteral("ﾍﾙﾌﾟの本文"));

    auto* back = new QPushButton(QStringLiteral("戻る(&B)"), this);
    auto* contents = new QPushButton(QStringLiteral("目次(&C)"), this);
    back->setEnabled(false);
    connect(back, &QPushButton::clicked, m_browser, &QTextBrowser::backward);
    connect(m_browser, &QTextBrowser::backwardAvailable, back, &QPushButton::setEnabled);
    connect(contents, &QPushButton::clicked, m_browser, &QTextBrowser::home);

    // A window of its own, closed by Escape like the dialogs.
    auto* close = new QAction(this);
    close->setShortcut(QKeySequence(Qt::Key_Escape));
    connect(close, &QAction::triggered, this, &QWidget::close);
    addAction(close);

    auto* buttons = new QHBoxLayout;
    buttons->addWidget(back);
    buttons->addWidget(contents);
    buttons->addStretch();
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(buttons);
    layout->addWidget(m_browser);
}

void CHelpWindow::ShowContents() {
    // The first call also puts this page at the start of the browser's history, which is where
    // home() leads.
    m_browser->setSource(kContents);
    show();
    raise();
    activateWindow();
}
