// vemora-cli holidays and cal under each choice of holiday rules.
#include "tests/cli/CliRunner.h"

#include <gtest/gtest.h>

namespace {

// Runs the holidays and cal commands with the rules left out, set to law and set to 2000, and
// compares the lists and month pages they print. Runs that must succeed go through RunOk, which
// checks the exit code and the silent error stream before handing back the result. The usage test
// calls RunCli itself, since it wants code 2 and a message. The yearly lists are compared whole,
// so an extra day or a wrong order fails just as a missing day does.
CliResult RunOk(const std::vector<std::string>& args) {
    const CliResult r = RunCli(args);
    EXPECT_EQ(r.exitCode, 0) << r.err;
    EXPECT_EQ(r.err, "");
    return r;
}

} // namespace

TEST(CliHolidays, ListsTheYearByTheLawInForce) {
    // Two entries follow from their neighbours. 3 May 2026 is a Sunday and the 4th and 5th are
    // holidays already, so the substitute day falls on the 6th. 22 September is a holiday because
    // it lies between two others, the 21st and the 23rd.
    const std::string expected = "2026-01-01 元日\n"
                                 "2026-01-12 成人の日\n"
                                 "2026-02-11 建国記念の日\n"
                                 "2026-02-23 天皇誕生日\n"
                                 "2026-03-20 春分の日\n"
                                 "2026-04-29 昭和の日\n"
                                 "2026-05-03 憲法記念日\n"
                                 "2026-05-04 みどりの日\n"
                                 "2026-05-05 こどもの日\n"
                                 "2026-05-06 振替休日\n"
                                 "2026-07-20 海の日\n"
                                 "2026-08-11 山の日\n"
                                 "2026-09-21 敬老の日\n"
                                 "2026-09-22 国民の休日\n"
                                 "2026-09-23 秋分の日\n"
                                 "2026-10-12 スポーツの日\n"
                                 "2026-11-03 文化の日\n"
                                 "2026-11-23 勤労感謝の日\n";
    EXPECT_EQ(RunOk({"holidays", "2026"}).out, expected);
    // Law is the default, and the option may stand before the year as well as after it.
    EXPECT_EQ(RunOk({"holidays", "--rules", "law", "2026"}).out, expected);
}

TEST(CliHolidays, ListsTheYearByTheRulesOf2000) {
    // With 敬老の日 fixed on 15 September, no day is enclosed before the 23rd, so the 22nd is absent
    // here. 4 May has another name, and 6 May is no holiday.
    EXPECT_EQ(RunOk({"holidays", "2026", "--rules", "2000"}).out, "2026-01-01 元旦\n"
                                                                  "2026-01-12 成人の日\n"
                                                                  "2026-02-11 建国記念の日\n"
                                                                  "2026-03-20 春分の日\n"
                                                                  "2026-04-29 みどりの日\n"
                                                                  "2026-05-03 憲法記念日\n"
                                                                  "2026-05-04 国民の休日\n"
                                                                  "2026-05-05 こどもの日\n"
                                                                  "2026-07-20 海の日\n"
                                                                  "2026-09-15 敬老の日\n"
                                                                  "2026-09-23 秋分の日\n"
                                                                  "2026-10-12 体育の日\n"
                                                                  "2026-11-03 文化の日\n"
                                                                  "2026-11-23 勤労感謝の日\n"
                                                                  "2026-12-23 天皇誕生日\n");
}

TEST(CliCal, FollowsTheRulesChosen) {
    const std::string law = RunOk({"cal", "2026", "12"}).out;
    // Only the heading line is compared; it gives the era year under the law and the plain year
    // under the rules of 2000.
    EXPECT_EQ(law.substr(0, law.find('\n')), "2026-12  令和八年 十二月");
    EXPECT_NE(law.find(" 23  24 "), std::string::npos) << law; // 23 December is no rest day
    EXPECT_EQ(law.find("天皇誕生日"), std::string::npos) << law;

    const std::string rules2000 = RunOk({"cal", "2026", "12", "--rules", "2000"}).out;
    EXPECT_EQ(rules2000.substr(0, rules2000.find('\n')), "2026-12  2026 十二月");
    // The star takes one of the two blanks that follow an unmarked day, so the columns keep their
    // width. 23 December 2026 is a Wednesday, so the mark can only come from the holiday.
    EXPECT_NE(rules2000.find(" 23* 24 "), std::string::npos) << rules2000;
    EXPECT_NE(rules2000.find(" 23 天皇誕生日\n"), std::string::npos) << rules2000;

    const std::string september = RunOk({"cal", "2026", "9", "--rules", "law"}).out;
    EXPECT_NE(september.find(" 21* 22* 23* "), std::string::npos) << september;
    EXPECT_NE(september.find(" 22 国民の休日\n"), std::string::npos) << september;
}

TEST(CliHolidays, ABadRulesOptionIsAUsageError) {
    // In the third case 2000 is taken as the value of --rules, which leaves no year. LAW shows
    // that the value is case-sensitive. Nothing here creates file.vmr, so the code 2 of the last
    // case has to come from the option.
    const std::vector<std::vector<std::string>> cases = {
        {"holidays", "2026", "--rules"},
        {"holidays", "2026", "--rules", "1999"},
        {"holidays", "--rules", "2000"},
        {"cal", "2026", "12", "--rules", "LAW"},
        {"render", "file.vmr", "--mode", "0", "--out", "x.png", "--rules", "new"},
    };
    for (const auto& args : cases) {
        const CliResult r = RunCli(args);
        EXPECT_EQ(r.exitCode, 2) << args[0] << " " << args.back();
        EXPECT_NE(r.err.find("usage"), std::string::npos) << r.err;
        EXPECT_EQ(r.out, "");
    }
}
