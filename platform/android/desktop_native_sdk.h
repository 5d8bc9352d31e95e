#pragma once
// The desktop stand-in of the native platform SDK, registered as the Java class NativeSdkBridge. Every
// static method of the bridge exists with its Java signature; queries answer from the settings (or
// with "", false or 0), and results go out asynchronously as JSON callbacks to the scene object
// "WyGameSDK", message "ForwardEvent" (ints as numbers, bools as the texts "true"/"false", records as
// JSON texts). Analytics, crash and log reports are appended to a report file in the persistent-data
// folder, one JSON object per line; they never reach the engine log. Thread-safe.

#include <filesystem>
#include <memory>
#include <string>

#include "platform/android/desktop_sdk_settings.h"
#include "platform/android/java_interop.h"
#include "platform/android/native_class.h"

namespace android {

class DesktopNativeSdk {
public:
    DesktopNativeSdk() = delete;

    // The settings file to read; it is read on the next use. A missing file gives the defaults; a file
    // that is not a JSON object gives the defaults and one warning.
    static void SetSettingsFile(std::filesystem::path path);
    // The settings in force (read now when not read yet).
    static DesktopSdkSettings Settings();

    // The device id: the settings' fixed id, else the one stored in DeviceIdFile(), made and stored on
    // first use (random, never derived from the machine).
    static std::string DeviceId();
    static std::filesystem::path DeviceIdFile();
    // The file that analytics, crash and log reports are appended to.
    static std::filesystem::path ReportFile();

    // A new implementation of the bridge class (used by the registry's built-ins).
    static std::shared_ptr<NativeClass> MakeClass();
};

} // namespace android
