/*
 * Answers the scroll list's questions with functions supplied by scripts. For count, size and
 * view, a direct callback is tried first; otherwise the action runs with a new data object and its
 * answer is read from a field of this delegate. The action must therefore write that field before
 * it returns. Create and refresh notices have direct callbacks only and are dropped when none is
 * set.
 */
#include "shell/script/default_scroller_delegate.h"

// Replaces any earlier action and returns this, so set-up calls can be chained.
DefaultScrollerDelegate* DefaultScrollerDelegate::WhenGetNumberOfCells(Action action) {
    OnGetNumberOfCells = std::move(action);
    return this;
}

DefaultScrollerDelegate* DefaultScrollerDelegate::WhenGetCellViewSize(Action action) {
    OnGetCellViewSize = std::move(action);
    return this;
}

DefaultScrollerDelegate* DefaultScrollerDelegate::WhenGetCellView(Action action) {
    OnGetCellView = std::move(action);
    return this;
}

int DefaultScrollerDelegate::GetNumberOfCells(ui::RecyclingScroller* scroller) {
    if (getNumberOfCells) {
        return getNumberOfCells(scroller);
    }
    // Without an action the count is 0 even if numberOfCells was set by hand, whereas the size and
    // view queries fall back to their fields.
    if (!OnGetNumberOfCells) {
        return 0;
    }
    auto data = std::make_shared<DefaultScrollerDelegateData>(DefaultScrollerDelegateData{scroller, 0, 0});
    OnGetNumberOfCells(data);
    return numberOfCells;
}

float DefaultScrollerDelegate::GetCellViewSize(ui::RecyclingScroller* scroller, int dataIndex) {
    if (getCellViewSize) {
        return getCellViewSize(scroller, dataIndex);
    }
    if (OnGetCellViewSize) {
        auto data = std::make_shared<DefaultScrollerDelegateData>(
            DefaultScrollerDelegateData{scroller, dataIndex, 0});
        OnGetCellViewSize(data);
    }
    // With no action the field serves as a fixed size for all rows. An action that writes 40 for
    // row 0 and nothing for row 1 makes row 1 40 as well.
    return cellViewSize;
}

ui::RecyclingScrollerCellView* DefaultScrollerDelegate::GetCellView(ui::RecyclingScroller* scroller,
                                                                    int dataIndex, int cellIndex) {
    if (getCellView) {
        return getCellView(scroller, dataIndex, cellIndex);
    }
    if (OnGetCellView) {
        auto data = std::make_shared<DefaultScrollerDelegateData>(
            DefaultScrollerDelegateData{scroller, dataIndex, cellIndex});
        OnGetCellView(data);
    }
    return enhancedScrollerCellView;
}

void DefaultScrollerDelegate::RefreshCellView(ui::RecyclingScrollerCellView* view) {
    if (onRefreshCellView) {
        onRefreshCellView(view);
    }
}

void DefaultScrollerDelegate::OnCreateCellView(ui::RecyclingScrollerCellView* view) {
    if (onCreateCellView) {
        onCreateCellView(view);
    }
}
