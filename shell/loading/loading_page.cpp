/*
 * Shows loading progress as a row of cubes that bounce one after another. SetProgress turns a
 * value into the index of the cube to reach, Update starts the bounces towards it, and each
 * finished bounce records its index. When the last cube is done, or at once if the progress area
 * is hidden, the listener is called, once per run. Awake resolves the authored paths and makes the
 * page the current view; OnDestroy stops the running bounces, whose callbacks point back to the
 * page.
 */
#include "shell/loading/loading_page.h"

#include <algorithm>
#include <typeindex>

#include "framework/log/flog.h"
#include "platform/assets/scene_template.h"
#include "platform/engine/object.h"
#include "platform/engine/process_state.h"
#include "platform/engine/scene_object.h"
#include "platform/engine/time.h"
#include "platform/tween/transform_tweens.h"
#include "platform/tween/tween.h"
#include "platform/ui/graphics.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/text.h"
#include "presentation/ui/ui_util.h"
#include "shell/loading/loading_text.h"

namespace NibGame {
namespace {

// The shortest time between the starts of two cube bounces, in seconds.
constexpr float kBounceGap = 0.02f;

engine::Ref<LoadingPage>& CurrentView() {
    static engine::Ref<LoadingPage> view;
    return view;
}

// Registers T for templates under name unless T or the name is registered already.
template <class T> void RegisterOnce(const std::string& name) {
    // Looked up by type and by name: the same entry for both means an earlier call registered it,
    // while differing entries mean a clash, which is logged and left as it is.
    const engine::TypeInfo* known = engine::TypeRegistry::Find(std::type_index(typeid(T)));
    const engine::TypeInfo* named = engine::TypeRegistry::Find(name);
    if (known == nullptr && named == nullptr) {
        assets::RegisterTemplateComponent<T>(name);
        return;
    }
    if (known != named) {
        FLog::W("[LoadingPage] the template component name " + name + " is taken by another registration");
    }
}

template <class T> engine::Ref<T> ComponentAt(engine::SceneObject& root, const std::string& path) {
    engine::SceneObject* found = root.Find(path);
    T* component = found != nullptr ? found->GetComponent<T>() : nullptr;
    if (component == nullptr) {
        FLog::W("[LoadingPage] no " + std::string(engine::ShortTypeName(typeid(T))) + " at '" + path + "'");
    }
    return engine::Ref<T>(component);
}

} // namespace

// Copies the references and paths only. Progress, listener and running sequences are left out,
// because the sequences' callbacks point to the page that started them.
LoadingPage::LoadingPage(const LoadingPage& other)
    : CloneableComponent(other), progressArea(other.progressArea), cubes(other.cubes), msg(other.msg),
      defaultLoadingMsg(other.defaultLoadingMsg), progressAreaPath(other.progressAreaPath),
      cubePaths(other.cubePaths), msgPath(other.msgPath), defaultLoadingMsgPath(other.defaultLoadingMsgPath) {
}

LoadingPage* LoadingPage::Instance() {
    return CurrentView().Get();
}

NIB_PROCESS_RESET(engine::ResetStage::State, [] { CurrentView().Reset(); })

void LoadingPage::RegisterTemplateComponents() {
    RegisterOnce<LoadingPage>("LoadingPage");
}

int LoadingPage::TargetIndex(float value) const {
    const float v = value > 0.0f ? std::min(value, 1.0f) : 0.0f; // NaN reads as 0
    const int n = CubeCount();
    if (n >= 2) {
        // Rounds down, so only 1.0 reaches the last cube: with five cubes, 0.6 gives 2.4 and index
        // 2, and 0.99 gives 3.96 and index 3. A value of 0 already targets the first cube.
        return static_cast<int>(v * static_cast<float>(n - 1));
    }
    // A single cube stands for the whole row; no cube means nothing to reach.
    return n == 1 && v >= 1.0f ? 0 : -1;
}

bool LoadingPage::TargetIsLast() const {
    const int n = CubeCount();
    // Without cubes the target stays -1, so the raw progress decides.
    return n > 0 ? _target + 1 == n : _progress >= 1.0f;
}

void LoadingPage::SetProgress(float value) {
    _progress = value;
    _target = TargetIndex(value);
    // With the area hidden, completion does not wait for the bounces.
    if (!_isShowArea && TargetIsLast()) {
        OnProgressComplete();
    }
}

float LoadingPage::TargetProgress() const {
    const int n = CubeCount();
    if (n >= 2) {
        // Gives the share of the cube aimed at, not the value that was set: with five cubes, a
        // progress of 0.6 has target 2 and reads as 0.5.
        return static_cast<float>(_target) / static_cast<float>(n - 1);
    }
    return _target >= 0 || (n == 0 && _progress >= 1.0f) ? 1.0f : 0.0f;
}

void LoadingPage::SetMsg(const std::string& text) {
    // The default text has its own label, so exactly one of the two is shown when both exist.
    const bool isDefault = text == LocalizedLoadingText();
    if (engine::ui::RichTextLabel* line = msg.Get()) {
        line->SetText(text);
        line->Owner().SetActive(!isDefault);
    }
    if (engine::ui::RichTextLabel* line = defaultLoadingMsg.Get()) {
        line->Owner().SetActive(isDefault);
    }
}

void LoadingPage::ShowProgressArea(bool isShow) {
    _isShowArea = isShow;
    if (engine::SceneObject* area = progressArea.Get()) {
        area->SetActive(isShow);
    }
}

void LoadingPage::AddProgressCompleteListener(std::function<void()> callback) {
    // Holds a single listener: a new one replaces the old. One added after completion is called
    // immediately, so it cannot miss the event.
    _onProgressCompleteCallback = std::move(callback);
    if (_state == State::Complete && _onProgressCompleteCallback) {
        auto listener = _onProgressCompleteCallback; // it may replace itself
        listener();
    }
}

void LoadingPage::OnProgressComplete() {
    if (_state == State::Complete) {
        return;
    }
    // Set before the call, so a listener that sets the progress again does not trigger a second
    // completion.
    _state = State::Complete;
    if (_onProgressCompleteCallback) {
        auto listener = _onProgressCompleteCallback;
        listener();
    }
}

void LoadingPage::ResolvePaths() {
    engine::SceneObject& root = Owner();
    // An empty path keeps the reference the page already has, from a copy or a script.
    if (!progressAreaPath.empty()) {
        progressArea = root.Find(progressAreaPath);
        if (!progressArea) {
            FLog::W("[LoadingPage] no progress area at '" + progressAreaPath + "'");
        }
    }
    if (!cubePaths.empty()) {
        cubes.clear();
        for (const std::string& path : cubePaths) {
            engine::SceneObject* cube = root.Find(path);
            if (cube == nullptr) {
                FLog::W("[LoadingPage] no cube at '" + path + "'");
                // A missing cube shortens the row instead of leaving a gap: if the second of three
                // paths fails, the third cube gets index 1.
                continue;
            }
            cubes.emplace_back(cube);
        }
    }
    if (!msgPath.empty()) {
        msg = ComponentAt<engine::ui::RichTextLabel>(root, msgPath);
    }
    if (!defaultLoadingMsgPath.empty()) {
        defaultLoadingMsg = ComponentAt<engine::ui::RichTextLabel>(root, defaultLoadingMsgPath);
    }
}

void LoadingPage::Awake() {
    // Must come first: the default label and the target index below depend on the resolved
    // references.
    ResolvePaths();
    if (engine::ui::RichTextLabel* line = defaultLoadingMsg.Get()) {
        line->SetText(LocalizedLoadingText());
    }
    _state = State::Progressing;
    _index = -1;
    _target = TargetIndex(_progress);
    CurrentView() = this;
    engine::SceneObject* bg = Owner().Find("bg");
    engine::ui::RectTransform* rect = bg != nullptr ? bg->GetComponent<engine::ui::RectTransform>() : nullptr;
    if (rect == nullptr) {
        return;
    }
    if (UIUtil::ScreenSize.x <= 0.0f || UIUtil::ScreenSize.y <= 0.0f) {
        FLog::W("[LoadingPage] the background is not fitted: the screen layout is not set up");
        return;
    }
    UIUtil::FullScreenUseScale(*rect);
}

void LoadingPage::Update() {
    if (_state != State::Progressing) {
        return;
    }
    // Runs before the check, so that a destroyed last cube, which counts as finished at once,
    // completes the page in the same frame.
    StepBounce();
    const int n = CubeCount();
    if (n > 0 ? _completeIdx + 1 >= n : TargetIsLast()) {
        OnProgressComplete();
    }
}

void LoadingPage::StepBounce() {
    const float now = static_cast<float>(engine::Time::TimeSinceLevelLoad());
    // A clock behind the last start (a scene load reset it) does not hold the row back.
    if (now >= _lastAnimTime && now - _lastAnimTime < kBounceGap) {
        return;
    }
    // Starts at most one cube per call, so a jump in progress is caught up over several frames.
    // The second test guards the access in StartBounce if the row has become shorter than the
    // target.
    if (_index >= _target || _index + 1 >= CubeCount()) {
        return;
    }
    _index += 1;
    _lastAnimTime = now;
    StartBounce(_index);
}

// A bounce lasts 0.1 + 0.05 + 0.05 = 0.2 seconds, longer than the gap between starts, so several
// cubes can be moving at once.
void LoadingPage::StartBounce(int index) {
    engine::SceneObject* cube = cubes[static_cast<std::size_t>(index)].Get();
    if (cube == nullptr) {
        _completeIdx = std::max(_completeIdx, index); // a destroyed cube has nothing left to show
        return;
    }
    using engine::tween::DoScale;
    engine::Transform& transform = cube->GetTransform();
    auto sequence = engine::tween::Tweens::NewSequence();
    sequence->Append(DoScale(transform, 1.0f, 0.1f))
        .Append(DoScale(transform, 1.5f, 0.05f))
        .Append(DoScale(transform, 1.0f, 0.05f));
    sequence->SetEase(engine::tween::Ease::InQuad);
    // Taken before the move below empties sequence; the callback uses it only to find its own
    // entry in the list.
    const engine::tween::Sequence* raw = sequence.get();
    sequence->OnComplete([this, index, raw] {
        _completeIdx = index;
        std::erase_if(playingSequence, [raw](const auto& s) { return s.get() == raw; });
    });
    playingSequence.push_back(std::move(sequence));
}

void LoadingPage::OnDestroy() {
    // Moved out first, so the loop does not depend on a list that a callback could change.
    auto running = std::move(playingSequence);
    playingSequence.clear();
    for (const auto& sequence : running) {
        sequence->Kill(false);
    }
    // A newer page may already have become the current view; its entry must not be cleared.
    if (CurrentView().Unchecked() == this) {
        CurrentView().Reset();
    }
}

} // namespace NibGame
