// CScriptedEntryDialogs: entry dialogs answered from a script, for tests. Each
// question takes the next queued answer of its kind; a queued value replaces
// what the dialog came with and counts as OK, nothing queued counts as Cancel.
// What each question came with is kept, in order.
#pragma once

#include "interaction/EntryDialogs.h"

#include <deque>
#include <optional>
#include <string>
#include <vector>

class CScriptedEntryDialogs : public CEntryDialogs {
public:
    // std::nullopt queued: the user cancels that question.
    std::deque<std::optional<CString>> dayTitles, hourLines;
    std::deque<std::optional<Contact>> contacts;
    std::deque<std::optional<Station>> stations;
    std::deque<std::optional<RestDays>> restDays;
    std::deque<std::optional<Date>> dates;
    std::deque<std::optional<CarName>> carNames;

    // "dayTitle:", "contact:", "station:", "hourLine:", "restDays:", "date:",
    // "carName:", followed for the two with a prompt by the prompt in UTF-8.
    std::vector<std::string> asked;
    // What the last question of each kind came with.
    CString lastDayTitle, lastHourLine;
    Contact lastContact;
    Station lastStation;
    RestDays lastRestDays;
    Date lastDate;
    CarName lastCarName;

    bool AskDayTitle(const CString& prompt, CString& title) override;
    bool AskContact(Contact& contact) override;
    bool AskStation(Station& station) override;
    bool AskHourLine(const CString& prompt, CString& line) override;
    bool AskRestDays(RestDays& days) override;
    bool AskDate(Date& date) override;
    bool AskCarName(CarName& car) override;
};
