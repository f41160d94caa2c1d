// Qt's own dialogs speak Japanese once Qt's Japanese catalogue is loaded the
// way the program loads it at start-up: the buttons of a message box and of
// the file and print dialogs, as the user sees them. Skipped where the
// catalogue is not installed.
#include "../ui/ModalAnswer.h"

#include <QDialogButtonBox>
#include <QFileDialog>
#include <QLibraryInfo>
#include <QLocale>
#include <QPrintDialog>
#include <QPrinter>
#include <QPushButton>
#include <QTest>
#include <QTranslator>

#include <algorithm>

namespace {

// True when text holds kana or kanji.
bool IsJapanese(const QString& text) {
    return std::any_of(text.begin(), text.end(), [](QChar c) {
        const char16_t u = c.unicode();
        return (u >= 0x3040 && u <= 0x30FF) || (u >= 0x4E00 && u <= 0x9FFF);
    });
}

// The texts of the buttons in a dialog's button boxes.
QStringList ButtonTexts(const QWidget& dialog) {
    QStringList texts;
    for (const QDialogButtonBox* box : dialog.findChildren<QDialogButtonBox*>())
        for (const QAbstractButton* button : box->buttons()) texts << button->text();
    return texts;
}

// Every text names nothing in English: each holds Japanese.
void VerifyAllJapanese(const QStringList& texts) {
    QVERIFY(!texts.isEmpty());
    for (const QString& text : texts) QVERIFY2(IsJapanese(text), qPrintable(texts.join(QStringLiteral(" | "))));
}

} // namespace

class TestQtTranslations : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() {
        if (!m_qtTexts.load(QLocale(QLocale::Japanese), QStringLiteral("qtbase"), QStringLiteral("_"),
                            QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
            QSKIP("Qt's Japanese catalogue qtbase_ja.qm is not installed (qt6-translations-l10n)");
        QCoreApplication::installTranslator(&m_qtTexts);
    }

    void messageBoxButtons() {
        QStringList texts;
        ModalAnswer<QMessageBox> answer([&](QMessageBox& box) {
            texts = ButtonTexts(box);
            box.button(QMessageBox::Cancel)->click();
        });
        const auto chosen = QMessageBox::question(nullptr, QStringLiteral("暦丸"), QStringLiteral("保存しますか？"),
                                                  QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel);
        QCOMPARE(chosen, QMessageBox::Cancel);
        QCOMPARE(texts.size(), 3);
        VerifyAllJapanese(texts);
    }

    void fileDialogButtons() {
        QStringList texts;
        QString lookIn;
        ModalAnswer<QFileDialog> answer([&](QFileDialog& dialog) {
            texts = ButtonTexts(dialog);
            lookIn = dialog.labelText(QFileDialog::LookIn);
            dialog.reject();
        });
        const QString chosen = QFileDialog::getOpenFileName(nullptr, QStringLiteral("開く"), QDir::tempPath(),
                                                            QString(), nullptr, QFileDialog::DontUseNativeDialog);
        QVERIFY(chosen.isEmpty());
        VerifyAllJapanese(texts << lookIn);
    }

    void printDialogButtons() {
        QPrinter printer;
        QPrintDialog dialog(&printer);
        QStringList texts;
        ModalAnswer<QPrintDialog> answer([&](QPrintDialog& shown) {
            texts = ButtonTexts(shown);
            shown.reject();
        });
        QCOMPARE(dialog.exec(), int(QDialog::Rejected));
        VerifyAllJapanese(texts);
    }

private:
    QTranslator m_qtTexts;
};

QTEST_MAIN(TestQtTranslations)
#include "TestQtTranslations.moc"
