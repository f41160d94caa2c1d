// The labels of the page head: the era year and the month of the title, and
// today's date in short era form.
#include "calendar/DateKey.h"
#include "calendar/DateRules.h"

#include <algorithm>
#include <array>
#include <iterator>
#include <optional>
#include <string>

namespace calendar {
namespace {

constexpr int kTitleEraBytes = 12; // six full-width characters

struct Era {
    int first; // its first day
    const char* name;
    char initial;
};

// Each era lasts until the next begins. Meiji counts from the first day of the
// lunar year in which it was proclaimed.
constexpr std::array kEras = {
    Era{DateKey(1868, 1, 25), "明治", 'M'},  Era{DateKey(1912, 7, 30), "大正", 'T'},
    Era{DateKey(1926, 12, 25), "昭和", 'S'}, Era{DateKey(1989, 1, 8), "平成", 'H'},
    Era{DateKey(2019, 5, 1), "令和", 'R'},
};

struct EraYear {
    const Era& era;
    int year; // 1 for the year in which the era began
};

std::optional<EraYear> EraOn(int y, int m, int d) {
    const int key = DateKey(y, m, d);
    const auto it = std::find_if(kEras.rbegin(), kEras.rend(), [key](const Era& e) { return e.first <= key; });
    if (it == kEras.rend()) return std::nullopt;
    return EraYear{*it, y - it->first / 10000 + 1};
}

// 1..9999 in kanji numerals: 八, 十, 三十一, 百二, 二千十九.
std::string KanjiNumber(int n) {
    static const char* const kDigits[] = {"", "一", "二", "三", "四", "五", "六", "七", "八", "九"};
    static const char* const kUnits[] = {"千", "百", "十", ""};
    std::string out;
    int power = 1000;
    for (const char* unit : kUnits) {
        const int digit = n / power % 10;
        if (digit > 0) {
            if (digit > 1 || power == 1) out += kDigits[digit]; // 十, not 一十
            out += unit;
        }
        power /= 10;
    }
    return out;
}

// Two ideographic spaces, the year's digits, one ideographic space.
CString WesternYearLabel(int y) {
    static const CString kTwoSpaces = SystemText("　　");
    static const CString kOneSpace = SystemText("　");
    return kTwoSpaces + CString(std::to_string(y)) + kOneSpace;
}

CString Year2000EraLabel(int y) {
    static const std::array<CString, 24> kHeisei = [] {
        const char* const labels[] = {
            "　　平成三年", "　　平成四年", "　　平成五年", "　　平成六年", "　　平成七年", "　　平成八年",
            "　　平成九年", "　　平成十年", "　平成十一年", "　平成十二年", "　平成十三年", "　平成十四年",
            "　平成十五年", "　平成十六年", "　平成十七年", "　平成十八年", "　平成十九年", "　平成二十年",
            "平成二十一年", "平成二十二年", "平成二十三年", "平成二十四年", "平成二十五年", "平成二十六年",
        };
        std::array<CString, 24> out;
        std::transform(std::begin(labels), std::end(labels), out.begin(), SystemText);
        return out;
    }();
    if (y >= 1991 && y <= 2014) return kHeisei[static_cast<std::size_t>(y - 1991)];
    return WesternYearLabel(y);
}

CString LawEraLabel(int y, int m) {
    const std::optional<EraYear> era = EraOn(y, m, GetDaysInMonth(y, m));
    if (!era) return WesternYearLabel(y);
    const std::string number = era->year == 1 ? "元" : KanjiNumber(era->year);
    CString label = CString::FromSystemText(std::string(era->era.name) + number + "年");
    static const CString kSpace = SystemText("　");
    while (label.GetLength() < kTitleEraBytes) label = kSpace + label;
    return label;
}

} // namespace

CString GetEraLabel(int y, int m, RuleSet rules) {
    return rules == RuleSet::year2000 ? Year2000EraLabel(y) : LawEraLabel(y, m);
}

CString GetShortDateLabel(int y, int m, int d, RuleSet rules) {
    std::string year = std::to_string(y);
    if (rules == RuleSet::year2000) {
        year = "H." + std::to_string(static_cast<long long>(y) - 1988);
    } else if (const std::optional<EraYear> era = EraOn(y, m, d)) {
        year = std::string(1, era->era.initial) + "." + std::to_string(era->year);
    }
    return CString(year + "." + std::to_string(m) + "." + std::to_string(d));
}

CString GetMonthLabel(int m) {
    static const std::array<CString, 12> kMonths = [] {
        const char* const labels[] = {
            "一月　　", "二月　　", "三月　　", "四月　　", "五月　　", "六月　　",
            "七月　　", "八月　　", "九月　　", "十月　　", "十一月　", "十二月　",
        };
        std::array<CString, 12> out;
        std::transform(std::begin(labels), std::end(labels), out.begin(), SystemText);
        return out;
    }();
    if (m < 1 || m > 12) return CString();
    return kMonths[static_cast<std::size_t>(m - 1)];
}

} // namespace calendar
