// The restore dialog driven by its keys: the generations newest first with
// their time, size and counts, a damaged one marked, the choice by the arrow
// keys and Enter, every control named for screen readers.
#include "DialogProbe.h"
#include "dialogs/DlgRestoreBackup.h"
#include "model/GenerationSummary.h"

#include <QDateTime>
#include <QTreeWidget>

using namespace std::chrono;
using probe::Control;
using probe::ShowActive;

namespace {

// Leaving out the counts makes a damaged generation: the error text is filled in only then, so a
// summary carries either counts or a reason.
CGenerationSummary Summary(sys_seconds time, std::uintmax_t size, std::optional<CRecordCounts> counts) {
    return {{"/backups/book.vmr-0/x.vmr", time, 0, size}, counts, counts ? "" : "ファイル \"x.vmr\" は読み込めません"};
}

// The moment is 03:04:05 UTC on 13 March 2024; the single-digit parts show whether the dialog pads
// with zeros.
const sys_seconds kKept = sys_days(2024y / 3 / 13) + hours(3) + minutes(4) + seconds(5);

// The order is newest first: index 0 is intact, index 1 is an hour older and damaged, index 2 is a
// day older and has default counts.
std::vector<CGenerationSummary> ThreeGenerations() {
    return {Summary(kKept, 12345, CRecordCounts{3, 2, 1, 17}), Summary(kKept - hours(1), 10, std::nullopt),
            Summary(kKept - days(1), 99, CRecordCounts{})};
}

} // namespace

class TestRestoreBackupDialog : public QObject {
    Q_OBJECT
private slots:
    void listsEachGenerationWithItsTimeSizeAndCounts() {
        CDlgRestoreBackup dialog(ThreeGenerations());
        auto* list = Control<QTreeWidget>(dialog, "generations");
        QCOMPARE(list->topLevelItemCount(), 3);
        const QTreeWidgetItem* first = list->topLevelItem(0);
        // The expected text goes through the local time zone as well, so the test holds wherever
        // it is run.
        const QString local =
            QDateTime::fromSecsSinceEpoch(kKept.time_since_epoch().count()).toString("yyyy/MM/dd HH:mm:ss");
        QCOMPARE(first->text(0), local);
        QCOMPARE(first->text(1), QStringLiteral("12,345 ﾊﾞｲﾄ"));
        QCOMPARE((QStringList{first->text(2), first->text(3), first->text(4), first->text(5)}),
                 (QStringList{"3", "2", "1", "17"}));
        // The damaged entry says so in the first count column, and its tooltip carries the reason
        // with the file name.
        QCOMPARE(list->topLevelItem(1)->text(2), QStringLiteral("読み込めません"));
        QVERIFY(list->topLevelItem(1)->toolTip(2).contains(QStringLiteral("x.vmr")));
        QCOMPARE(list->headerItem()->text(2), QStringLiteral("予定"));
    }

    void theArrowKeysAndEnterChooseAGeneration() {
        CDlgRestoreBackup dialog(ThreeGenerations());
        QVERIFY(ShowActive(dialog));
        auto* list = Control<QTreeWidget>(dialog, "generations");
        QCOMPARE(dialog.focusWidget(), list);
        QCOMPARE(dialog.chosen(), std::optional<std::size_t>(0)); // the newest, at once
        // End moves to index 2 and Up to index 1, so Enter takes the damaged generation: the
        // dialog lets it be chosen.
        QTest::keyClick(list, Qt::Key_End);
        QTest::keyClick(list, Qt::Key_Up);
        QTest::keyClick(list, Qt::Key_Return);
        QCOMPARE(dialog.result(), int(QDialog::Accepted));
        QCOMPARE(dialog.chosen(), std::optional<std::size_t>(1));
    }

    void escapeChoosesNothing() {
        CDlgRestoreBackup dialog(ThreeGenerations());
        QVERIFY(ShowActive(dialog));
        // The key goes to the widget that has the focus, as it would from a keyboard, and must
        // still close the dialog from there.
        QTest::keyClick(dialog.focusWidget(), Qt::Key_Escape);
        QCOMPARE(dialog.result(), int(QDialog::Rejected));
    }

    void everyControlIsReachedAndNamed() {
        CDlgRestoreBackup dialog(ThreeGenerations());
        QVERIFY(ShowActive(dialog));
        // The first list is the order in which Tab reaches the controls. The second pairs each
        // object name with its accessible name and is not in Tab order.
        QCOMPARE(probe::TabCycle(dialog), (QStringList{"generations", "ok", "cancel"}));
        QCOMPARE(probe::FocusableNames(dialog), (QStringList{"cancel=ｷｬﾝｾﾙ", "generations=ﾊﾞｯｸｱｯﾌﾟの一覧", "ok=OK"}));
        QCOMPARE(dialog.windowTitle(), QStringLiteral("ﾊﾞｯｸｱｯﾌﾟから復元"));
    }
};

QTEST_MAIN(TestRestoreBackupDialog)
#include "TestRestoreBackupDialog.moc"
