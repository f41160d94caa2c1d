// CImportPlan: what an import would change in the open document, worked out
// from a file before anything changes: the records to add or store anew and
// the counts its summary tells the user. A plan is made against the records
// of a document and applied to those same records, unchanged meanwhile (the
// summary's question is modal), as one undo step.
#pragma once

#include "model/VemoraDoc.h"

#include <stdexcept>
#include <string>
#include <vector>

enum class ImportKind {
    events,      // day titles and day memos
    contacts,    // address-book entries and their row memos
    refuellings, // cars and their refuellings
};

struct CImportCounts {
    int added = 0;     // new titles, contacts or refuellings
    int existing = 0;  // already in the document (or earlier in the file): skipped
    int toMemo = 0;    // events kept as a line of a day memo, the day having another title
    int notPlaced = 0; // contacts without a free row, refuellings without a free slot or page
    int replaced = 0;  // characters code page 932 cannot hold, stored as "〓"
    friend bool operator==(const CImportCounts&, const CImportCounts&) = default;
};

class CImportPlan {
public:
    explicit CImportPlan(ImportKind kind) : m_kind(kind) {}

    ImportKind kind() const { return m_kind; }
    CImportCounts counts;

    std::vector<CText> dayTitles; // added
    std::vector<CText> dayMemos;  // stored under their keys: over the first memo with them, or added
    std::vector<CMail> contacts;  // added
    std::vector<CText> mailMemos; // stored under their keys
    // A car stored over the car at index in the fuel list, or added (-1).
    struct CarChange {
        int index = -1;
        CNenpi car;
    };
    std::vector<CarChange> cars;

    // True when applying the plan would change nothing.
    bool IsEmpty() const;

private:
    ImportKind m_kind;
};

// The summary the user reads before accepting: "予定 12件を追加、3件は既に
// あります、2件はメモに追加、置き換えた文字 1".
std::string ImportSummary(const CImportPlan& plan);

// Applies the plan to doc as one undo step named label and tells the views.
// A plan that changes nothing leaves the document as it was, unmodified.
void ApplyImportPlan(CVemoraDoc& doc, const CImportPlan& plan, const std::string& label);

// A file that cannot be imported: the message (UTF-8, Japanese) names the
// file and says what is wrong. Nothing has changed when it is thrown.
class CImportError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};
