#pragma once
// The bridge from the in-game debug console to the script entry object: a console command line
// reaches the entry's jsDebugCommand(param).

#include <memory>
#include <string>

#include "platform/script/value.h"

namespace MirelFramework {
class IJsEngine;
}

namespace NibGame {

class InGameDebugCommnadSupport {
public:
    // The compiled forwarder: (entry, param) => entry.jsDebugCommand(param).
    using JSDebugCommand = script::Function<void(script::Object, std::string)>;

    // Compiles the forwarder through jsEngine's evaluation (needs an initialised runtime).
    // Publish it with InGameDebugAdapter::Publish; see MakeCurrent.
    explicit InGameDebugCommnadSupport(MirelFramework::IJsEngine* jsEngine);
    // Makes a support for jsEngine and publishes it as InGameDebugAdapter's Support.
    static std::shared_ptr<InGameDebugCommnadSupport> MakeCurrent(MirelFramework::IJsEngine* jsEngine);

    // Stores the script entry object the commands are passed to.
    void Setup(script::Object entry) { entry_ = std::move(entry); }
    // Calls the entry's jsDebugCommand(command).
    void ExecuteJSDebugCommand(const std::string& command);

    MirelFramework::IJsEngine* JsEngine() const { return jsEngine_; }
    const script::Object& Entry() const { return entry_; }

private:
    JSDebugCommand jsDebugCommand_;
    MirelFramework::IJsEngine* jsEngine_;
    script::Object entry_;
};

// The console's side of the bridge; only the current support is built so far.
class InGameDebugAdapter {
public:
    // The support of the newest script environment, or null.
    static std::shared_ptr<InGameDebugCommnadSupport> Support;
};

} // namespace NibGame
