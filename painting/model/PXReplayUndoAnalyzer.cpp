// Works out which changes of a recorded history are still in force after its undos and redos.
#include "painting/model/PXReplayUndoAnalyzer.h"

#include "painting/model/PXAddPath.h"

namespace px {

void PXReplayUndoAnalyzer::visitAddPath(const std::shared_ptr<PXAddPath>& change)
{
    visitOther(change);
}

void PXReplayUndoAnalyzer::visitOther(const Change& change)
{
    if (size_t(m_index) < m_stack.size())
        m_stack[size_t(m_index)] = change;
    else
        m_stack.push_back(change);
    ++m_index;
}

void PXReplayUndoAnalyzer::visitUndo(const Change& change)
{
    m_undone.insert(change);
    // An undo with nothing in force undoes nothing.
    if (m_index == 0)
        return;
    --m_index;
    m_undone.insert(m_stack[size_t(m_index)]);
}

void PXReplayUndoAnalyzer::visitRedo(const Change& change)
{
    m_undone.insert(change);
    if (size_t(m_index) < m_stack.size())
        ++m_index;
}

void PXReplayUndoAnalyzer::visitClearUndoStack(const Change& change)
{
    m_undone.insert(change);
}

std::vector<PXReplayUndoAnalyzer::Change> PXReplayUndoAnalyzer::changesWithoutUndos() const
{
    return { m_stack.begin(), m_stack.begin() + m_index };
}

}
