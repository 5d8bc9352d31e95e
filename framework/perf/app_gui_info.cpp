/*
 * Sorts a text of keyed items into two lines and shows them on a HUD copied from a template.
 * Assigning to Info leads to SetInfo, which rebuilds both lines and calls Refresh. Awake creates
 * the view and refreshes as well, so text assigned earlier appears then. Without a resource module
 * or a template the lines are still kept, just not shown.
 */
#include "framework/perf/app_gui_info.h"

#include <memory>

#include "framework/host/mirel_env.h"
#include "framework/log/flog.h"
#include "framework/res/asset_handle.h"
#include "framework/res/imirel_res.h"
#include "platform/engine/player.h"

namespace MirelFramework {

const std::regex AppGUIInfo::ItemRegex(R"(\[(.*)\]:.*)");

AppGUIInfo::InfoText& AppGUIInfo::InfoText::operator=(const std::string& text) {
    owner_.SetInfo(text);
    return *this;
}

std::string AppGUIInfo::InfoText::Get() const {
    return owner_._upInfo + " " + owner_._downInfo;
}

void AppGUIInfo::SetInfo(const std::string& text) {
    std::string up;
    std::string down;
    std::smatch match;
    std::string::size_type start = 0;
    while (start <= text.size()) {
        std::string::size_type end = text.find(' ', start);
        if (end == std::string::npos) {
            end = text.size();
        }
        const std::string piece = text.substr(start, end - start);
        // The match starts at the bracket, so "x[a]:1" keeps only "[a]:1". Empty pieces from
        // doubled or trailing blanks match nothing.
        if (std::regex_search(piece, match, ItemRegex)) {
            const std::string key = match[1].str();
            // Example: "[a]:1 [b]:2 [e]:3" gives "[a]:1 [e]:3 " above and "[b]:2 " below.
            std::string& line = key == "a" || key == "e" ? up : down;
            line.append(match[0].str()).append(" ");
        }
        start = end + 1;
    }
    _upInfo = std::move(up);
    _downInfo = std::move(down);
    Refresh();
}

void AppGUIInfo::Refresh() {
    DebugHUD* hud = _debugHud.Get();
    if (hud == nullptr) {
        return;
    }
    if (auto* top = hud->topLabel.Get()) {
        top->SetText(_upInfo);
    }
    if (auto* bottom = hud->bottomLabel.Get()) {
        bottom->SetText(_downInfo);
    }
}

void AppGUIInfo::Awake() {
    MirelEnv* env = MirelEnv::Instance;
    IMirelRes* res = env != nullptr ? env->GetModule<IMirelRes>() : nullptr;
    if (res == nullptr) {
        return;
    }
    // Registered before the load, so that the template can contain a DebugHUD.
    DebugHUD::RegisterTemplateComponents();
    auto handle = res->LoadAsset(kHudTemplatePath, AssetLoadType::Main);
    // The load has to finish before AssetObject is read on the next line.
    handle->LoadSync();
    auto hudTemplate = std::dynamic_pointer_cast<engine::SceneObject>(handle->AssetObject());
    if (hudTemplate == nullptr) {
        FLog::W(std::string("[AppGUIInfo] no HUD template at ") + kHudTemplatePath);
        return;
    }
    auto copy = engine::Instantiate(*hudTemplate);
    // The HUD stays as long as this component, which lives on the host root across scene loads.
    engine::Player::Get().DontDestroyOnLoad(*copy);
    _hudCopy = copy;
    _debugHud = copy->GetComponentInChildren<DebugHUD>(true);
    Refresh();
}

void AppGUIInfo::OnDestroy() {
    // The copy is kept across scene loads, so this component has to destroy it. The reference may
    // already be empty.
    if (engine::SceneObject* copy = _hudCopy.Get()) {
        engine::DestroyImmediate(copy);
    }
    _hudCopy.Reset();
    _debugHud.Reset();
}

} // namespace MirelFramework
