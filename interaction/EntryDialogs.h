// CEntryDialogs: how page editing asks the user for an entry. The desktop
// program answers with its modal dialogs; tests answer from a script. Each
// question comes filled with what the dialog starts with and, on OK, holds
// what the user confirmed; false means Cancel and nothing is to be stored.
#pragma once

#include "platform/CString.h"

#include <array>

class CEntryDialogs {
public:
    // One address-book entry.
    struct Contact {
        CString name, email, phone, other;
        friend bool operator==(const Contact&, const Contact&) = default;
    };
    // The head of a timetable: dayType 0 weekday, 1 holiday.
    struct Station {
        CString station, direction;
        int dayType = 0;
        friend bool operator==(const Station&, const Station&) = default;
    };
    // The weekly rest days, Sunday first, and whether national holidays are rest days.
    struct RestDays {
        std::array<int, 7> weekdays{};
        int holidays = 0;
        friend bool operator==(const RestDays&, const RestDays&) = default;
    };
    struct Date {
        int year = 0, month = 0, day = 0;
        friend bool operator==(const Date&, const Date&) = default;
    };
    // A car of the fuel log: fuelType 0 diesel, 1 petrol, 2 high-octane.
    struct CarName {
        CString name;
        int fuelType = 1;
        friend bool operator==(const CarName&, const CarName&) = default;
    };

    virtual ~CEntryDialogs() = default;

    // The title of a day (at most 24 bytes); prompt names the day.
    virtual bool AskDayTitle(const CString& prompt, CString& title) = 0;
    // An entry; OK holds only with a name.
    virtual bool AskContact(Contact& contact) = 0;
    // A timetable's head; OK holds only with a station.
    virtual bool AskStation(Station& station) = 0;
    // The departures of one hour (at most 40 bytes); prompt names the hour.
    virtual bool AskHourLine(const CString& prompt, CString& line) = 0;
    virtual bool AskRestDays(RestDays& restDays) = 0;
    // The date to show; it comes filled with today's date.
    virtual bool AskDate(Date& date) = 0;
    // The car of a fuel page (a name of at most 80 bytes).
    virtual bool AskCarName(CarName& car) = 0;
};
