#pragma once
// The adapter that lets scripts feed the recycling scroll list: direct callbacks that return the
// answer, or actions that write it into the answer fields.

#include <cstdint>
#include <functional>
#include <memory>

#include "platform/script/value.h"
#include "platform/ui/recycling_scroller.h"

// What the list asks about, made anew for every call.
class DefaultScrollerDelegateData {
public:
    ui::RecyclingScroller* scroller = nullptr;
    std::int32_t dataIndex = 0;
    std::int32_t cellIndex = 0;
};

class DefaultScrollerDelegate : public engine::CloneableComponent<DefaultScrollerDelegate>,
                                public ui::IRecyclingScrollerDelegate {
public:
    using Action = script::Function<void(std::shared_ptr<DefaultScrollerDelegateData>)>;

    // Script actions that answer by writing numberOfCells, cellViewSize or enhancedScrollerCellView.
    Action OnGetNumberOfCells;
    Action OnGetCellViewSize;
    Action OnGetCellView;

    // Direct callbacks; each wins over its action when set.
    std::function<std::int32_t(ui::RecyclingScroller*)> getNumberOfCells;
    std::function<float(ui::RecyclingScroller*, std::int32_t)> getCellViewSize;
    std::function<ui::RecyclingScrollerCellView*(ui::RecyclingScroller*, std::int32_t, std::int32_t)>
        getCellView;
    std::function<void(ui::RecyclingScrollerCellView*)> onCreateCellView;
    std::function<void(ui::RecyclingScrollerCellView*)> onRefreshCellView;

    // Answers written by the actions; they keep their last values between calls.
    std::int32_t numberOfCells = 0;
    float cellViewSize = 0.0f;
    ui::RecyclingScrollerCellView* enhancedScrollerCellView = nullptr;

    DefaultScrollerDelegate* WhenGetNumberOfCells(Action action);
    DefaultScrollerDelegate* WhenGetCellViewSize(Action action);
    DefaultScrollerDelegate* WhenGetCellView(Action action);

    int GetNumberOfCells(ui::RecyclingScroller* scroller) override;
    float GetCellViewSize(ui::RecyclingScroller* scroller, int dataIndex) override;
    ui::RecyclingScrollerCellView* GetCellView(ui::RecyclingScroller* scroller, int dataIndex,
                                               int cellIndex) override;
    void RefreshCellView(ui::RecyclingScrollerCellView* view) override;
    void OnCreateCellView(ui::RecyclingScrollerCellView* view) override;
};
