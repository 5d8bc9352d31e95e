#pragma once
// Loading the loading-page view from its template through the resource module.

namespace engine {
class SceneObject;
namespace ui {
class Canvas;
}
} // namespace engine
namespace MirelFramework {
class IMirelRes;
}

namespace NibGame {

class LoadingPage;

// The asset path of the loading-page view template.
inline constexpr const char* kLoadingPageViewPath =
    "Assets/GameRes/Modules/OutSide/LoadingUI/LoadingPageView.prefab";

// Loads the view template synchronously through res, instantiates it under parent (local layout
// kept) and returns its LoadingPage, which is then LoadingPage::Instance(). Without a resource module,
// a template or a LoadingPage in it, logs an error and returns null; nothing is left behind.
LoadingPage* LoadLoadingPageView(MirelFramework::IMirelRes* res, engine::SceneObject* parent);

// Sizes the canvas's scaler (if it has one) for the screen the UI layout measured: reference
// resolution UIUtil::CanvasSize, match UIUtil::MatchWidthOrHeight. Call UIUtil::Init first.
void FitCanvasScaler(engine::ui::Canvas& canvas);

} // namespace NibGame
