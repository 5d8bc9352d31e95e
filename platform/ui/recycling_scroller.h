#pragma once
// A stand-in of the recycling scroll list: a component that asks a delegate for its cell count,
// cell sizes and cell views. Only the delegate contract is modelled; no layout is done.

#include "platform/engine/component.h"

namespace ui {

class RecyclingScroller;

// One cell view of a recycling scroll list (a component on the cell's object).
class RecyclingScrollerCellView : public engine::CloneableComponent<RecyclingScrollerCellView> {
public:
    // The data index the cell shows.
    int dataIndex = 0;
    // The cell's index among the list's cells.
    int cellIndex = 0;
};

// What a recycling scroll list asks of its owner.
class IRecyclingScrollerDelegate {
public:
    virtual ~IRecyclingScrollerDelegate() = default;
    virtual int GetNumberOfCells(RecyclingScroller* scroller) = 0;
    virtual float GetCellViewSize(RecyclingScroller* scroller, int dataIndex) = 0;
    virtual RecyclingScrollerCellView* GetCellView(RecyclingScroller* scroller, int dataIndex,
                                                   int cellIndex) = 0;
    virtual void RefreshCellView(RecyclingScrollerCellView* view) = 0;
    virtual void OnCreateCellView(RecyclingScrollerCellView* view) = 0;
};

// The scroll list component; it holds its delegate without owning it.
class RecyclingScroller : public engine::CloneableComponent<RecyclingScroller> {
public:
    IRecyclingScrollerDelegate* Delegate() const { return delegate_; }
    void SetDelegate(IRecyclingScrollerDelegate* d) { delegate_ = d; }

private:
    IRecyclingScrollerDelegate* delegate_ = nullptr;
};

} // namespace ui
