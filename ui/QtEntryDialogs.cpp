/*
 * Asks the user for one entry at a time through a modal dialog that lives only for the call. Every
 * question runs in the same order: load the caller's current values into the dialog, run it, and
 * copy the fields back once it is accepted. On any other result the method returns false and the
 * caller's argument keeps its old contents, so nothing has to be restored after a cancel.
 */
#include "ui/QtEntryDialogs.h"

#include "dialogs/DlgCarName.h"
#include "dialogs/DlgContact.h"
#include "dialogs/DlgDayTitle.h"
#include "dialogs/DlgHoliday.h"
#include "dialogs/DlgHourLine.h"
#include "dialogs/DlgJumpDate.h"
#include "dialogs/DlgStation.h"

bool CQtEntryDialogs::AskDayTitle(const CString& prompt, CString& title) {
    // m_parent is a QPointer: once the window is destroyed it reads as null, and the dialog opens
    // without a parent.
    CDlgDayTitle dialog(m_parent);
    dialog.setPrompt(prompt);
    dialog.setTitle(title);
    if (dialog.exec() != QDialog::Accepted) return false;
    title = dialog.title();
    return true;
}

bool CQtEntryDialogs::AskContact(Contact& contact) {
    CDlgContact dialog(m_parent);
    dialog.setName(contact.name);
    dialog.setEmail(contact.email);
    dialog.setPhone(contact.phone);
    dialog.setOther(contact.other);
    if (dialog.exec() != QDialog::Accepted) return false;
    // The braces fill Contact by position, so these values must stay in the order of its members.
    contact = {dialog.name(), dialog.email(), dialog.phone(), dialog.other()};
    return true;
}

bool CQtEntryDialogs::AskStation(Station& station) {
    CDlgStation dialog(m_parent);
    dialog.setStation(station.station);
    dialog.setDirection(station.direction);
    dialog.setDayType(station.dayType);
    if (dialog.exec() != QDialog::Accepted) return false;
    station = {dialog.station(), dialog.direction(), dialog.dayType()};
    return true;
}

bool CQtEntryDialogs::AskHourLine(const CString& prompt, CString& line) {
    CDlgHourLine dialog(m_parent);
    dialog.setPrompt(prompt);
    dialog.setHourLine(line);
    if (dialog.exec() != QDialog::Accepted) return false;
    line = dialog.hourLine();
    return true;
}

bool CQtEntryDialogs::AskRestDays(RestDays& restDays) {
    CDlgHoliday dialog(m_parent);
    dialog.setWeekdays(restDays.weekdays);
    dialog.setHolidays(restDays.holidays);
    if (dialog.exec() != QDialog::Accepted) return false;
    restDays = {dialog.weekdays(), dialog.holidays()};
    return true;
}

bool CQtEntryDialogs::AskDate(Date& date) {
    CDlgJumpDate dialog(m_parent);
    dialog.setDate(date.year, date.month, date.day);
    if (dialog.exec() != QDialog::Accepted) return false;
    date = {dialog.year(), dialog.month(), dialog.day()};
    return true;
}

bool CQtEntryDialogs::AskCarName(CarName& car) {
    CDlgCarName dialog(m_parent);
    dialog.setCarName(car.name);
    dialog.setFuelType(car.fuelType);
    if (dialog.exec() != QDialog::Accepted) return false;
    car = {dialog.carName(), dialog.fuelType()};
    return true;
}
