/*
 * Puts questions to the user through message boxes and modal dialogs and turns the outcome into
 * plain return values and strings. File questions pass their filter through ParseFilter, whose
 * entries feed both the dialog's filter list and the extension added on saving. Login and lock
 * share one template, as opening and saving share one function. After a cancel the caller's
 * strings stay as they were, or no file name is returned.
 */
#include "ui/QtPrompt.h"

#include "dialogs/DlgLock.h"
#include "dialogs/DlgLogin.h"
#include "dialogs/DlgWelcome.h"
#include "widgets/MessageBox.h"

#include <QFileDialog>
#include <QStringList>

#include <vector>

namespace ui {

namespace {

struct FilterEntry {
    QString name;
    QString rawPatterns;  // as given, separated by ';'
    QStringList patterns; // in Qt's form
};

std::vector<FilterEntry> ParseFilter(const std::string& filter) {
    const QStringList parts = QString::fromStdString(filter).split(QLatin1Char('|'));
    std::vector<FilterEntry> entries;
    // Names and patterns alternate: "Text|*.txt;*.csv|All|*.*||" splits into six parts, giving
    // entries at 0 and 2 and stopping at the empty name at 4. A last name without a pattern is
    // dropped.
    for (qsizetype i = 0; i + 1 < parts.size(); i += 2) {
        if (parts[i].isEmpty()) break; // the "||" that ends the list
        QStringList patterns = parts[i + 1].split(QLatin1Char(';'), Qt::SkipEmptyParts);
        for (QString& pattern : patterns) {
            pattern = pattern.trimmed();
            if (pattern == QLatin1String("*.*")) pattern = QStringLiteral("*");
        }
        entries.push_back({parts[i], parts[i + 1], patterns});
    }
    return entries;
}

} // namespace

QString QtFileFilter(const std::string& filter) {
    QStringList out;
    for (const FilterEntry& entry : ParseFilter(filter)) {
        const QString patterns = entry.patterns.join(QLatin1Char(' '));
        // A name that shows its own patterns in brackets shows them in Qt's form.
        const QString shown = QLatin1Char('(') + entry.rawPatterns + QLatin1Char(')');
        // The comparison uses the raw patterns: "Text (*.txt;*.csv)" loses its bracket and becomes
        // "Text (*.txt *.csv)", while a plain "Text" just gains one.
        if (entry.name.endsWith(shown))
            out << entry.name.chopped(shown.size()) + QLatin1Char('(') + patterns + QLatin1Char(')');
        else
            out << entry.name + QStringLiteral(" (") + patterns + QLatin1Char(')');
    }
    return out.join(QStringLiteral(";;"));
}

QString DefaultSuffix(const std::string& filter) {
    const auto entries = ParseFilter(filter);
    if (entries.empty() || entries.front().patterns.isEmpty()) return {};
    const QString& first = entries.front().patterns.front();
    // "*.*" is already "*" here, so it fails this test and yields no suffix.
    if (!first.startsWith(QLatin1String("*."))) return {};
    const QString suffix = first.mid(2);
    // "*.txt" gives "txt"; a remaining wildcard, as in "*.htm?", gives nothing, since it can't be
    // part of a real file name.
    return suffix.contains(QLatin1Char('*')) || suffix.contains(QLatin1Char('?')) ? QString() : suffix;
}

} // namespace ui

namespace {

std::optional<std::string> AskFileName(QWidget* parent, const CPrompt::FileQuestion& question,
                                       QFileDialog::AcceptMode mode) {
    QFileDialog dialog(parent, QString::fromStdString(question.title));
    dialog.setAcceptMode(mode);
    // Opening accepts only a file that exists; saving must also accept a new name.
    dialog.setFileMode(mode == QFileDialog::AcceptOpen ? QFileDialog::ExistingFile : QFileDialog::AnyFile);
    dialog.setNameFilter(ui::QtFileFilter(question.filter));
    if (mode == QFileDialog::AcceptSave) dialog.setDefaultSuffix(ui::DefaultSuffix(question.filter));
    if (!question.initialName.empty()) dialog.selectFile(QString::fromStdString(question.initialName));
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return std::nullopt;
    return dialog.selectedFiles().front().toStdString();
}

// Dialog needs a constructor taking these three arguments in this order, and typedUserName(). The
// name is replaced only on acceptance.
template <class Dialog>
bool AskPassword(QWidget* parent, CString& userName, const CString& storedPassword) {
    Dialog dialog(userName, storedPassword, parent);
    if (dialog.exec() != QDialog::Accepted) return false;
    userName = dialog.typedUserName();
    return true;
}

} // namespace

CPrompt::Answer CQtPrompt::MessageBox(const std::string& text, Buttons buttons) {
    const bool ok = ui::ShowMessageBox(m_parent, QString::fromStdString(text),
                                       buttons == okCancel ? ui::MessageButtons::okCancel : ui::MessageButtons::ok);
    return ok ? answerOk : answerCancel;
}

bool CQtPrompt::Login(CString& userName, const CString& storedPassword) {
    return AskPassword<CDlgLogin>(m_parent, userName, storedPassword);
}

bool CQtPrompt::Lock(CString& userName, const CString& storedPassword) {
    return AskPassword<CDlgLock>(m_parent, userName, storedPassword);
}

void CQtPrompt::Welcome(CString& userName, CString& password) {
    CDlgWelcome dialog(m_parent);
    dialog.setUserName(userName);
    // The dialog ends only with OK; should the program be made to quit while it
    // is shown, the preset name and an empty password stand.
    if (dialog.exec() != QDialog::Accepted) return;
    userName = dialog.userName();
    password = dialog.password();
}

std::optional<std::string> CQtPrompt::SaveFileName(const FileQuestion& question) {
    return AskFileName(m_parent, question, QFileDialog::AcceptSave);
}

std::optional<std::string> CQtPrompt::OpenFileName(const FileQuestion& question) {
    return AskFileName(m_parent, question, QFileDialog::AcceptOpen);
}
