/*
 * Each question first logs its kind in asked, then passes Answer its own queue, the caller's value
 * and the slot that remembers what the question came with. The queues are independent, so answers
 * have to be queued in order within a kind but not across kinds.
 */
#include "interaction/ScriptedEntryDialogs.h"

namespace {

// Keeps what the question came with, then answers it from the queue.
template <class T>
bool Answer(std::deque<std::optional<T>>& queue, T& value, T& last) {
    last = value;
    if (queue.empty()) return false;
    // Copied rather than referenced, because pop_front destroys the queued element.
    const std::optional<T> answer = queue.front();
    queue.pop_front();
    // A queued cancel is used up by now, and value stays as it came.
    if (!answer) return false;
    value = *answer;
    return true;
}

} // namespace

bool CScriptedEntryDialogs::AskDayTitle(const CString& prompt, CString& title) {
    asked.push_back("dayTitle:" + prompt.ToUtf8());
    return Answer(dayTitles, title, lastDayTitle);
}

bool CScriptedEntryDialogs::AskContact(Contact& contact) {
    asked.push_back("contact:");
    return Answer(contacts, contact, lastContact);
}

bool CScriptedEntryDialogs::AskStation(Station& station) {
    asked.push_back("station:");
    return Answer(stations, station, lastStation);
}

bool CScriptedEntryDialogs::AskHourLine(const CString& prompt, CString& line) {
    asked.push_back("hourLine:" + prompt.ToUtf8());
    return Answer(hourLines, line, lastHourLine);
}

bool CScriptedEntryDialogs::AskRestDays(RestDays& days) {
    asked.push_back("restDays:");
    return Answer(restDays, days, lastRestDays);
}

bool CScriptedEntryDialogs::AskDate(Date& date) {
    asked.push_back("date:");
    return Answer(dates, date, lastDate);
}

bool CScriptedEntryDialogs::AskCarName(CarName& car) {
    asked.push_back("carName:");
    return Answer(carNames, car, lastCarName);
}
