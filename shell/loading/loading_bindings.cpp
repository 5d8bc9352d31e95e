// Script access to the loading-page view.

#include <functional>
#include <string>
#include <vector>

#include "platform/engine/scene_object.h"
#include "platform/script/binding.h"
#include "platform/ui/text.h"
#include "shell/loading/loading_page.h"

// Lets scripts drive the loading page and replace the objects it shows. Instance is null while no
// page exists. Names differ by case: Msg passes a text to SetMsg, while msg reads or replaces the
// label that shows it.
NIB_SCRIPT_BINDINGS(RegisterLoadingBindings) {
    using engine::SceneObject;
    using engine::ui::RichTextLabel;
    using NibGame::LoadingPage;
    // Registered without members: scripts only receive labels from msg and defaultLoadingMsg and
    // hand them back.
    script::Class<RichTextLabel>("engine.ui.RichTextLabel");
    script::Class<LoadingPage>("NibGame.LoadingPage")
        .StaticProperty("Instance", [] { return LoadingPage::Instance(); })
        .Method("AddProgressCompleteListener",
                [](LoadingPage& page, std::function<void()> callback) {
                    page.AddProgressCompleteListener(std::move(callback));
                })
        .Method("ShowProgressArea", &LoadingPage::ShowProgressArea)
        .Property("IsShowArea", &LoadingPage::IsShowArea)
        .Property("Progress", &LoadingPage::Progress, &LoadingPage::SetProgress)
        .Property("TargetProgress", &LoadingPage::TargetProgress)
        // Write-only: reading gives undefined.
        .Property(
            "Msg", [](LoadingPage&) {}, [](LoadingPage& page, const std::string& text) { page.SetMsg(text); })
        .Property(
            "progressArea", [](LoadingPage& page) { return page.progressArea.Get(); },
            [](LoadingPage& page, SceneObject* area) { page.progressArea = area; })
        .Property(
            "cubes",
            [](LoadingPage& page) {
                // Scripts get a copy of the row, so changing it has no effect on the page until it
                // is assigned back. Destroyed cubes keep their place as null, which preserves the
                // indices.
                std::vector<SceneObject*> out;
                for (const auto& cube : page.cubes) {
                    out.push_back(cube.Get());
                }
                return out;
            },
            [](LoadingPage& page, const std::vector<SceneObject*>& cubes) {
                // Replaces the whole row but does not recompute the target index, so set Progress
                // after assigning cubes.
                page.cubes.assign(cubes.begin(), cubes.end());
            })
        .Property(
            "msg", [](LoadingPage& page) { return page.msg.Get(); },
            [](LoadingPage& page, RichTextLabel* label) { page.msg = label; })
        .Property(
            "defaultLoadingMsg", [](LoadingPage& page) { return page.defaultLoadingMsg.Get(); },
            [](LoadingPage& page, RichTextLabel* label) { page.defaultLoadingMsg = label; });
}
