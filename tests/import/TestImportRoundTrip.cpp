// Our own exports brought back: into an empty document they give the titles,
// memos, contacts and refuellings they were made of; a second time nothing.
#include "ImportTestSupport.h"

#include "export/ExportCommand.h"

#include <gtest/gtest.h>

namespace {

using namespace import_test;

// Exports a filled source document, imports the bytes into an empty target and compares the lists
// that the format carries. Planning the same bytes again must then find each added record already
// present. The parameter pairs an exporter with its importer; SetUp fills the source only, and
// Exported passes a fixed time of zero instead of the clock.
struct RoundTrip : ::testing::TestWithParam<std::pair<ExportFormat, ImportFormat>> {
    test_support::TestDoc source, target;

    void SetUp() override {
        source.doc.LoadFile(test_support::Fixture("all-records.vmr"));
        // What the fixture lacks: a day with a memo alone, a car of a second page.
        test_support::AddDayMemo(source.doc, 2025, 1, 2, "初詣\r\n神社\r\n");
        test_support::AddCar(source.doc, 2, {{CDateTime(2025, 2, 3, 7, 5, 0), 171, 305, 512}}).carName = Sjis("軽");
    }
    std::string Exported() const {
        return FormatExport(source.doc.records, GetParam().first, std::chrono::sys_seconds{std::chrono::seconds{0}});
    }
};

TEST_P(RoundTrip, AnExportImportedIntoAnEmptyDocumentGivesItsRecordsAndAgainNothing) {
    const std::string bytes = Exported();
    const CImportPlan first = Import(target.doc, GetParam().second, bytes);
    // Without this an import that added nothing would satisfy the last check as 0 == 0.
    EXPECT_GT(first.counts.added, 0);
    const CDocumentRecords& a = source.doc.records;
    const CDocumentRecords& b = target.doc.records;
    switch (GetParam().second) {
    case ImportFormat::iCalendar:
        EXPECT_EQ(Texts(b.dayTitleList), Texts(a.dayTitleList));
        EXPECT_EQ(Texts(b.dayMemoList), Texts(a.dayMemoList));
        break;
    case ImportFormat::vCard:
        EXPECT_EQ(Contacts(b), Contacts(a));
        EXPECT_EQ(Texts(b.mailMemoList), Texts(a.mailMemoList));
        break;
    case ImportFormat::csv: EXPECT_EQ(Refuellings(b), Refuellings(a)); break;
    }
    // This only plans, against the records the first import left in the target, so nothing is
    // stored a second time.
    const CImportPlan again = PlanImport(target.doc.records, GetParam().second, bytes, "again", Range(2000, 2040));
    EXPECT_TRUE(again.IsEmpty());
    EXPECT_EQ(again.counts.existing, first.counts.added);
}

INSTANTIATE_TEST_SUITE_P(Formats, RoundTrip,
                         ::testing::Values(std::pair{ExportFormat::iCalendar, ImportFormat::iCalendar},
                                           std::pair{ExportFormat::vCard, ImportFormat::vCard},
                                           std::pair{ExportFormat::csv, ImportFormat::csv}),
                         [](const auto& info) {
                             // The suffix follows the position in Values: index 0 is ics, 1 is
                             // vcf, anything later csv, so a reordered or longer list needs this
                             // changed too.
                             return std::string(info.index == 0 ? "ics" : info.index == 1 ? "vcf" : "csv");
                         });

} // namespace
