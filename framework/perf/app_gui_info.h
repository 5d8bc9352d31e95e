#pragma once
// AppGUIInfo: the application-information HUD. Its Info text is a blank-separated list of items
// "[key]:value"; items keyed "a" or "e" go to the upper line, the others to the lower line, and
// anything else is dropped. When it wakes it instantiates the HUD template through the resource
// module of the most recently constructed host; it destroys that copy when it goes.

#include <regex>
#include <string>

#include "framework/perf/debug_hud.h"
#include "platform/engine/component.h"
#include "platform/engine/ref.h"
#include "platform/engine/scene_object.h"

namespace MirelFramework {

// Shows build and session information over the game; lives on the host's root object.
class AppGUIInfo : public engine::Component {
public:
    // An item of the Info text: "[key]:value", searched anywhere in a piece.
    static const std::regex ItemRegex;
    // The asset path of the HUD template.
    static constexpr const char* kHudTemplatePath = "Assets/GameRes/Modules/OutSide/Debug/DebugHud.prefab";

    // The read/write Info text: assigning sorts the items into the two lines and refreshes the view;
    // reading gives the upper line, one blank, and the lower line.
    class InfoText {
    public:
        explicit InfoText(AppGUIInfo& owner) : owner_(owner) {}
        InfoText(const InfoText&) = delete;
        InfoText& operator=(const InfoText&) = delete;
        InfoText& operator=(const std::string& text);
        std::string Get() const;
        operator std::string() const { return Get(); }

    private:
        AppGUIInfo& owner_;
    };
    InfoText Info{*this};

    // The upper and lower lines; each item is followed by one blank.
    const std::string& UpInfo() const { return _upInfo; }
    const std::string& DownInfo() const { return _downInfo; }
    // The HUD view, or null when the template was not available.
    DebugHUD* Hud() const { return _debugHud.Get(); }

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    void SetInfo(const std::string& text);
    void Refresh();

    std::string _upInfo;
    std::string _downInfo;
    engine::Ref<DebugHUD> _debugHud;
    engine::Ref<engine::SceneObject> _hudCopy;
};

} // namespace MirelFramework
