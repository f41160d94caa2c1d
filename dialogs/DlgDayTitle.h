// CDlgDayTitle: the short title of one day of the calendar. The prompt names
// the day; the title takes at most 24 bytes and may be left empty.
#pragma once

#include "platform/CString.h"

#include <QDialog>

class QLabel;
class QLineEdit;

class CDlgDayTitle : public QDialog {
    Q_OBJECT
public:
    static constexpr int kTitleBytes = 24;

    explicit CDlgDayTitle(QWidget* parent = nullptr);

    void setPrompt(const CString& prompt);
    void setTitle(const CString& title);
    // The title of the last accepted OK.
    CString title() const { return m_title; }

public slots:
    void accept() override;

private:
    QLabel* m_labelPrompt;  // 1008
    QLineEdit* m_editTitle; // 1007
    CString m_title;
};
