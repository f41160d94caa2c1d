// CUndoStack: the steps a user took on the records, one per action, to be
// taken back and made again. A step is opened around an action
// (CUndoStack::Step); the records hand it the edits the action makes. Steps
// opened inside an open step belong to it. A step that made no change is not
// kept. A change made while no step is open cannot be undone, and neither can
// anything before it: the stack forgets its steps then.
//
// The stack knows the state the document was last loaded or saved in (its
// clean state), so that undoing back to it leaves the document unmodified.
// It is bounded: the oldest steps go beyond kMaxSteps steps or kMaxBytes of
// kept records, though the newest step always stays, however large.
#pragma once

#include "model/RecordEdit.h"
#include "model/ViewState.h"

#include <cstddef>
#include <deque>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

class CDocumentRecords;

class CUndoStack final : public CEditSink {
public:
    static constexpr std::size_t kMaxSteps = 1000;
    static constexpr std::size_t kMaxBytes = 64u << 20;

    // Opens a step for as long as it lives. label names the action in the
    // status texts ("ﾀｲﾄﾙの入力"); place is the view the action was made in,
    // shown again when it is undone or redone. A step with a merge key right
    // after a step with the same key, with nothing undone between them, is
    // the same step (the memo pane's keystrokes in one memo), unless the
    // earlier one is the clean state.
    class Step {
    public:
        Step(CUndoStack& stack, std::string label, const CViewState& place, std::string mergeKey = {});
        ~Step();
        Step(const Step&) = delete;
        Step& operator=(const Step&) = delete;

    private:
        CUndoStack& m_stack;
    };

    bool CanUndo() const { return m_done > 0; }
    bool CanRedo() const { return m_done < m_steps.size(); }
    // The label of the step Undo or Redo would take; empty when there is none.
    const std::string& UndoLabel() const;
    const std::string& RedoLabel() const;

    // Takes back the last step done, or makes again the last one undone, and
    // gives the view that step was made in; nothing when there is none or a
    // step is open.
    std::optional<CViewState> Undo(CDocumentRecords& records);
    std::optional<CViewState> Redo(CDocumentRecords& records);

    // Forgets every step; the state now is the clean one (New, Open).
    void Clear();
    // The state now is the clean one (Save).
    void MarkClean();
    // Whether the records are in their clean state, as far as the steps tell.
    bool IsClean() const { return m_clean == m_done; }

    // Called whenever what Undo and Redo would do may have changed.
    void SetOnChange(std::function<void()> changed) { m_changed = std::move(changed); }

    std::size_t StepCount() const { return m_steps.size(); }
    std::size_t Bytes() const { return m_bytes; }

    // CEditSink
    bool Recording() const override;
    void Record(std::unique_ptr<CRecordEdit> edit) override;

private:
    struct CStep {
        std::string label;
        CViewState place;
        std::string mergeKey;
        std::vector<std::unique_ptr<CRecordEdit>> edits;
        std::size_t bytes = 0;
    };

    void Begin(std::string label, const CViewState& place, std::string mergeKey);
    void End();
    void Push(CStep step);
    void DropOldest();
    void Forget();
    void Changed() const {
        if (m_changed) m_changed();
    }

    std::deque<CStep> m_steps;
    std::size_t m_done = 0;                 // steps [0, m_done) are done, the rest undone
    std::optional<std::size_t> m_clean = 0; // m_done at the clean state; none when no step leads there
    std::size_t m_bytes = 0;
    int m_depth = 0;
    bool m_merging = false; // the open step continues the last one
    CStep m_open;
    std::function<void()> m_changed;
};
