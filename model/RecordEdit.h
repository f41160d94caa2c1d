// CRecordEdit: one change of the records, kept so that it can be taken back
// and made again. An edit of a list names its record by the record's place in
// the list: edits are undone in the reverse order they were made and redone in
// the order they were made, so the list is then exactly as the edit left it.
// Each edit keeps the other version of what it changed and swaps it in.
#pragma once

#include <cstddef>
#include <memory>

class CDocumentRecords;

class CRecordEdit {
public:
    virtual ~CRecordEdit() = default;
    virtual void Undo(CDocumentRecords& records) = 0;
    virtual void Redo(CDocumentRecords& records) = 0;
    // Roughly what the edit keeps in memory.
    virtual std::size_t Bytes() const = 0;
};

// Where the records hand their edits: the undo stack.
class CEditSink {
public:
    // False while the edits need not be kept (a step that continues the one
    // before it, whose edits already hold the state before both).
    virtual bool Recording() const = 0;
    virtual void Record(std::unique_ptr<CRecordEdit> edit) = 0;

protected:
    ~CEditSink() = default;
};
