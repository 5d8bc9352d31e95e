#pragma once
// LoadingPage: the loading-page view's component. A full-screen background (the child "bg"), a
// message line and a progress area holding a row of cubes that bounce in one after the other as the
// progress grows. Start-up and then the scripts drive it; a single listener hears when the row has
// filled.
//
// The scene fields may be set by code before the view wakes, or named in the view template as paths
// of descendants (the *Path fields), which the view resolves when it wakes. Main thread only.

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/engine/component.h"
#include "platform/engine/record.h"
#include "platform/engine/ref.h"

namespace engine {
class SceneObject;
namespace tween {
class Sequence;
}
namespace ui {
class RichTextLabel;
}
} // namespace engine

namespace NibGame {

// The loading-page view.
class LoadingPage : public engine::CloneableComponent<LoadingPage> {
public:
    // Whether the progress row is still filling.
    enum class State { Progressing = 0, Complete = 1 };

    LoadingPage() = default;
    // Copies the scene fields only; a copy starts as a fresh view.
    LoadingPage(const LoadingPage& other);
    LoadingPage& operator=(const LoadingPage&) = delete;

    // The current view: set when a view wakes, cleared when that view is destroyed; null while none.
    static LoadingPage* Instance();

    // The last value written (reading gives it back unclamped).
    float Progress() const { return _progress; }
    // Moves the target cube to the one the progress (clamped to 0..1) reaches; with the progress area
    // hidden, reaching the last cube completes the page at once.
    void SetProgress(float value);
    // The part of the row the target cube stands for (0..1).
    float TargetProgress() const;
    // Sets the message line; the localised "loading" text shows the default line instead.
    void SetMsg(const std::string& text);
    // Shows or hides the progress area and stores the flag.
    void ShowProgressArea(bool isShow);
    bool IsShowArea() const { return _isShowArea; }
    // Replaces the completion listener; on a completed page the listener runs at once.
    void AddProgressCompleteListener(std::function<void()> callback);

    State GetState() const { return _state; }
    // Cubes whose bounce is still running.
    std::size_t PlayingCount() const { return playingSequence.size(); }

    // Makes this component known to templates (the UI pieces are the template builder's own).
    static void RegisterTemplateComponents();

    // Scene fields.
    // The node holding the cubes.
    engine::Ref<engine::SceneObject> progressArea;
    // The progress cubes, in order.
    std::vector<engine::Ref<engine::SceneObject>> cubes;
    // The message line.
    engine::Ref<engine::ui::RichTextLabel> msg;
    // The default "loading" line.
    engine::Ref<engine::ui::RichTextLabel> defaultLoadingMsg;

    // Template fields: descendant paths ("a/b") that fill the scene fields when the view wakes.
    std::string progressAreaPath;
    std::vector<std::string> cubePaths;
    std::string msgPath;
    std::string defaultLoadingMsgPath;

protected:
    void Awake() override;
    void Update() override;
    void OnDestroy() override;

private:
    int CubeCount() const { return static_cast<int>(cubes.size()); }
    // The index of the last cube a progress reaches; -1 for none.
    int TargetIndex(float value) const;
    // Whether the progress has reached the end of the row.
    bool TargetIsLast() const;
    void ResolvePaths();
    void StepBounce();
    void StartBounce(int index);
    // Makes the page Complete and calls the listener, once.
    void OnProgressComplete();

    State _state = State::Progressing;
    float _progress = 0.0f;
    int _index = -1;
    int _target = 0;
    bool _isShowArea = false;
    std::function<void()> _onProgressCompleteCallback;
    std::vector<std::shared_ptr<engine::tween::Sequence>> playingSequence;
    float _lastAnimTime = 0.0f;
    int _completeIdx = -1;
};

NIB_RECORD(LoadingPage, progressAreaPath, cubePaths, msgPath, defaultLoadingMsgPath)

} // namespace NibGame
