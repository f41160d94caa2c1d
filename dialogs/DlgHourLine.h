// CDlgHourLine: the departures of one hour of a timetable, one line of free
// text of at most 40 bytes, kept exactly as typed (empty included). The
// prompt names the hour.
#pragma once

#include "platform/CString.h"

#include <QDialog>

class QLabel;
class QLineEdit;

class CDlgHourLine : public QDialog {
    Q_OBJECT
public:
    static constexpr int kLineBytes = 40;

    explicit CDlgHourLine(QWidget* parent = nullptr);

    void setPrompt(const CString& prompt);
    void setHourLine(const CString& line);
    // The line of the last accepted OK.
    CString hourLine() const { return m_hourLine; }

public slots:
    void accept() override;

private:
    QLabel* m_labelPrompt;     // 1024
    QLineEdit* m_editHourLine; // 1019
    CString m_hourLine;
};
