#pragma once
// Facts about the running application, settable so tests can play any platform. Main thread only.

#include <cstdint>
#include <string>
#include <string_view>

namespace engine {

// The platform the game believes it runs on; Desktop is this runtime's own.
enum class RuntimePlatform { Android, IPhonePlayer, WebGL, Desktop };

// How the device reaches the internet.
enum class NetworkReachability { NotReachable, ViaCarrierDataNetwork, ViaLocalAreaNetwork };

// The update-server folder of a platform: "android", "ios", "webgl", "pc".
std::string_view UpdateFolderName(RuntimePlatform platform);

// Process-wide application facts with defaults for a desktop run.
class Application {
public:
    // Desktop by default.
    static RuntimePlatform Platform();
    static void SetPlatform(RuntimePlatform platform);

    // False by default.
    static bool IsEditor();
    static void SetIsEditor(bool editor);

    // True by default.
    static bool IsPlaying();
    static void SetIsPlaying(bool playing);

    // "1.0.0" by default.
    static const std::string& Version();
    static void SetVersion(std::string version);

    // The bundle identifier; "com.nib.game" by default.
    static const std::string& Identifier();
    static void SetIdentifier(std::string identifier);

    // The store build number; 1 by default.
    static std::int32_t BuildNumber();
    static void SetBuildNumber(std::int32_t buildNumber);

    // ViaLocalAreaNetwork by default.
    static NetworkReachability InternetReachability();
    static void SetInternetReachability(NetworkReachability reachability);

    // Whether the game keeps running while in the background; false by default.
    static bool RunInBackground();
    static void SetRunInBackground(bool run);
};

} // namespace engine
