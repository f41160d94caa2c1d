/*
 * Keeps the user's actions in one row of steps split at m_done: those before it can be taken back,
 * those from it on made again. Begin fills m_open, Record adds edits to it, and the End that
 * brings m_depth back to zero pushes it. Whatever removes steps must keep m_done, m_clean and
 * m_bytes in accord.
 */
#include "model/UndoStack.h"

#include <utility>

CUndoStack::Step::Step(CUndoStack& stack, std::string label, const CViewState& place, std::string mergeKey)
    : m_stack(stack) {
    m_stack.Begin(std::move(label), place, std::move(mergeKey));
}

CUndoStack::Step::~Step() { m_stack.End(); }

namespace {
const std::string kNoLabel;
}

const std::string& CUndoStack::UndoLabel() const { return CanUndo() ? m_steps[m_done - 1].label : kNoLabel; }
const std::string& CUndoStack::RedoLabel() const { return CanRedo() ? m_steps[m_done].label : kNoLabel; }

void CUndoStack::Begin(std::string label, const CViewState& place, std::string mergeKey) {
    if (m_depth++ > 0) return;
    // Must run before mergeKey is moved into m_open below. When the last step ends at the clean
    // state, m_clean equals m_done and a new step starts, so Undo can still stop at that state.
    m_merging = !mergeKey.empty() && m_done > 0 && m_done == m_steps.size() && m_clean != m_done &&
                m_steps.back().mergeKey == mergeKey;
    m_open = CStep{std::move(label), place, std::move(mergeKey), {}, 0};
}

void CUndoStack::End() {
    if (--m_depth > 0) return;
    const bool pushed = !m_merging && !m_open.edits.empty();
    if (pushed) Push(std::move(m_open));
    m_open = CStep{};
    m_merging = false;
    if (pushed) Changed();
}

bool CUndoStack::Recording() const { return !m_merging; }

void CUndoStack::Record(std::unique_ptr<CRecordEdit> edit) {
    if (m_depth == 0) {
        // Nothing can be undone past a change no step holds.
        Forget();
        return;
    }
    if (m_merging) return;
    m_open.bytes += edit->Bytes();
    m_open.edits.push_back(std::move(edit));
}

void CUndoStack::Push(CStep step) {
    // What was undone can no longer be redone; if the clean state was among
    // it, no step leads back there.
    while (m_steps.size() > m_done) {
        m_bytes -= m_steps.back().bytes;
        m_steps.pop_back();
    }
    // With 5 steps, the clean mark at 5 and m_done at 3, a mark left at 5 would make the stack
    // look clean after two new steps.
    if (m_clean && *m_clean > m_done) m_clean.reset();
    m_bytes += step.bytes;
    m_steps.push_back(std::move(step));
    ++m_done;
    while (m_steps.size() > kMaxSteps || (m_bytes > kMaxBytes && m_steps.size() > 1)) DropOldest();
}

void CUndoStack::DropOldest() {
    m_bytes -= m_steps.front().bytes;
    m_steps.pop_front();
    // Push has cut off the undone steps and counted the new one, so m_done is at least 1 here. A
    // clean mark of 400 becomes 399; one of 0 lay before the dropped step.
    --m_done;
    if (m_clean && *m_clean == 0)
        m_clean.reset();
    else if (m_clean)
        --*m_clean;
}

std::optional<CViewState> CUndoStack::Undo(CDocumentRecords& records) {
    if (!CanUndo() || m_depth > 0) return std::nullopt;
    CStep& step = m_steps[--m_done];
    // Last to first, since a later edit may build on what an earlier one left.
    for (auto edit = step.edits.rbegin(); edit != step.edits.rend(); ++edit) (*edit)->Undo(records);
    Changed();
    return step.place;
}

std::optional<CViewState> CUndoStack::Redo(CDocumentRecords& records) {
    if (!CanRedo() || m_depth > 0) return std::nullopt;
    CStep& step = m_steps[m_done++];
    for (auto& edit : step.edits) edit->Redo(records);
    Changed();
    return step.place;
}

void CUndoStack::Clear() {
    m_steps.clear();
    m_done = 0;
    m_bytes = 0;
    m_clean = 0;
    Changed();
}

void CUndoStack::MarkClean() {
    m_clean = m_done;
    Changed();
}

void CUndoStack::Forget() {
    Clear();
    // The change took the records away from their clean state for good.
    m_clean.reset();
}
