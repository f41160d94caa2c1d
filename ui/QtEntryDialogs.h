// CQtEntryDialogs: the desktop program's answers to page editing's questions,
// each one a modal dialog built for the question, filled with what it comes
// with and read back on OK.
#pragma once

#include "interaction/EntryDialogs.h"

#include <QPointer>
#include <QWidget>

class CQtEntryDialogs : public CEntryDialogs {
public:
    // The window the dialogs are centred on and modal to.
    explicit CQtEntryDialogs(QWidget* parent = nullptr) : m_parent(parent) {}

    bool AskDayTitle(const CString& prompt, CString& title) override;
    bool AskContact(Contact& contact) override;
    bool AskStation(Station& station) override;
    bool AskHourLine(const CString& prompt, CString& line) override;
    bool AskRestDays(RestDays& restDays) override;
    bool AskDate(Date& date) override;
    bool AskCarName(CarName& car) override;

private:
    QPointer<QWidget> m_parent;
};
