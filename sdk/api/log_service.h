#pragma once
// Forwards the engine's main-thread log stream to the platform's crash and log reports.

#include <string>

namespace WySdk::Api {

class SdkClient;

// Engine errors become log reports, assertions and exceptions crash reports, and warnings log reports
// at "WARN" while CollectWaring is on. Only entries written on the main thread are forwarded.
class LogService {
public:
    // The source type every report of this service carries (native side of the game).
    static constexpr const char* kSourceTag = "NATIVE";
    // The source type of script errors, for contrast.
    static constexpr const char* kScriptSourceTag = "TYPESCRIPT";

    // Sends reports to client from now on; the log hook is installed once, later calls only retarget it.
    static void CrashReport(SdkClient* client);

    // Text put directly in front of every forwarded message; empty adds nothing.
    static std::string Filter();
    static void SetFilter(std::string filter);

    // Whether warnings are forwarded too.
    static bool CollectWaring();
    static void SetCollectWaring(bool on);
};

} // namespace WySdk::Api
