/*
 * Keeps what the process knows about the running application in one shared Facts object, which the
 * static getters read and the setters overwrite. Nothing here asks the operating system: a getter
 * returns the default until the matching setter has run. UpdateFolderName stands apart and depends
 * only on its argument.
 */
#include "platform/engine/application.h"

#include "platform/engine/process_state.h"

namespace engine {
namespace {

// The initialisers are both the starting state and what a reset restores, so a new field needs its
// default here.
struct Facts {
    RuntimePlatform platform = RuntimePlatform::Desktop;
    bool editor = false;
    bool playing = true;
    std::string version = "1.0.0";
    std::string identifier = "com.nib.game";
    std::int32_t buildNumber = 1;
    NetworkReachability reachability = NetworkReachability::ViaLocalAreaNetwork;
    bool runInBackground = false;
};

// Built on the first call, so it is ready even when a static initialiser elsewhere asks first.
Facts& State() {
    static Facts facts;
    return facts;
}

} // namespace

std::string_view UpdateFolderName(RuntimePlatform platform) {
    switch (platform) {
    case RuntimePlatform::Android:
        return "android";
    case RuntimePlatform::IPhonePlayer:
        return "ios";
    case RuntimePlatform::WebGL:
        return "webgl";
    case RuntimePlatform::Desktop:
        break;
    }
    return "pc";
}

RuntimePlatform Application::Platform() {
    return State().platform;
}
void Application::SetPlatform(RuntimePlatform platform) {
    State().platform = platform;
}

bool Application::IsEditor() {
    return State().editor;
}
void Application::SetIsEditor(bool editor) {
    State().editor = editor;
}

bool Application::IsPlaying() {
    return State().playing;
}
void Application::SetIsPlaying(bool playing) {
    State().playing = playing;
}

// The reference is to the stored string, so a later SetVersion or reset shows through it; copy the
// string to keep the old value.
const std::string& Application::Version() {
    return State().version;
}
void Application::SetVersion(std::string version) {
    State().version = std::move(version);
}

const std::string& Application::Identifier() {
    return State().identifier;
}
void Application::SetIdentifier(std::string identifier) {
    State().identifier = std::move(identifier);
}

std::int32_t Application::BuildNumber() {
    return State().buildNumber;
}
void Application::SetBuildNumber(std::int32_t buildNumber) {
    State().buildNumber = buildNumber;
}

NetworkReachability Application::InternetReachability() {
    return State().reachability;
}
void Application::SetInternetReachability(NetworkReachability reachability) {
    State().reachability = reachability;
}

bool Application::RunInBackground() {
    return State().runInBackground;
}
void Application::SetRunInBackground(bool run) {
    State().runInBackground = run;
}

// Assigns into the existing object, so references from Version and Identifier stay valid while
// their text returns to the default.
NIB_PROCESS_RESET(engine::ResetStage::State, [] { State() = Facts{}; })

} // namespace engine
