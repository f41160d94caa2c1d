// CHelpWindow: the organiser's own help pages, in a window beside the main one.
#pragma once

#include <QWidget>

class QTextBrowser;

class CHelpWindow : public QWidget {
    Q_OBJECT
public:
    explicit CHelpWindow(QWidget* parent = nullptr);

    // Shows the contents page and brings the window forward.
    void ShowContents();

private:
    QTextBrowser* m_browser;
};
