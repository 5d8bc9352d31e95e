/*
 * Serves a table of Java-style static methods on the desktop: each row starts as a stub giving an
 * empty text, false, 0 or nothing, and MakeClass then replaces some rows with behaviour.
 * Replacements work from a copy of the settings and either return a value at once or build a JSON
 * event in Answer, which Deliver sends after the configured number of frames. Reporting methods
 * append a line to a file instead. One process-wide SdkState keeps the settings path, the loaded
 * settings and the device id under one mutex, and a second mutex serialises report writes.
 * Settings load on first use, so choosing another file only drops the loaded copy.
 */
#include "platform/android/desktop_native_sdk.h"

#include <cstdlib>
#include <fstream>
#include <mutex>
#include <optional>
#include <random>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/engine/file_io.h"
#include "platform/engine/log.h"
#include "platform/engine/native_messages.h"
#include "platform/engine/paths.h"
#include "platform/engine/player.h"
#include "platform/engine/process_state.h"

namespace android {
namespace {

using Json = nlohmann::ordered_json;
using Args = std::vector<JavaValue>;
// One-letter names keep each row of the method table readable as a Java signature, so {S, B}
// stands for (String, boolean).
constexpr JavaType S = JavaType::String;
constexpr JavaType B = JavaType::Boolean;
constexpr JavaType I = JavaType::Int;
constexpr JavaType L = JavaType::Long;
constexpr JavaType A = JavaType::StringArray;

constexpr const char* kReceiverObject = "WyGameSDK";
constexpr const char* kReceiverMethod = "ForwardEvent";
constexpr const char* kDeviceIdFileName = "native_sdk_device_id";
constexpr const char* kReportFileName = "native_sdk_reports.log";

// The first mutex guards the path, the settings and the device id. Report writes have their own
// lock, so a slow disk does not hold up callers that only need a setting.
struct SdkState {
    std::mutex mutex;
    // Without a path the defaults apply and no file is read.
    std::optional<std::filesystem::path> settingsFile;
    // Empty means not loaded yet; LoadedSettings fills it and a change of file empties it again.
    std::optional<DesktopSdkSettings> settings;
    // Holds only an id that was read from the id file or generated. An id fixed in the settings is
    // not copied here, so it stops applying once those settings are replaced.
    std::string deviceId;
    std::mutex reportMutex; // one report line at a time
};

// Immortal: reports may still arrive while other statics are destroyed at exit.
SdkState& State() {
    static auto* state = new SdkState;
    return *state;
}

// Called with the state's lock held.
const DesktopSdkSettings& LoadedSettings(SdkState& state) {
    // The reference points into the shared state, so it is valid only while the caller keeps the
    // lock; code that needs the values longer takes a copy through CurrentSettings.
    if (state.settings) {
        return *state.settings;
    }
    DesktopSdkSettings settings;
    if (state.settingsFile) {
        // An unreadable or missing file falls through to the defaults without a warning.
        if (const auto text = engine::ReadFileBytes(*state.settingsFile)) {
            if (!engine::FromJson(*text, settings)) {
                // Starts again from the defaults so that nothing a failed parse may have filled in
                // is kept.
                settings = DesktopSdkSettings{};
                engine::Log::Warning("desktop native SDK: the settings file " +
                                     state.settingsFile->filename().string() +
                                     " is not a JSON object; using the defaults");
            }
        }
    }
    // The comparison is exact: "Agree" or "refused" matches none of the three and becomes "agree".
    // Correcting the value before it is cached means one warning per load, and later readers can
    // rely on one of the three words.
    if (settings.consent != "agree" && settings.consent != "refuse" && settings.consent != "none") {
        engine::Log::Warning("desktop native SDK: consent must be agree, refuse or none; using agree");
        settings.consent = "agree";
    }
    // The result is cached even when it is all defaults, so edits to the file go unnoticed until
    // SetSettingsFile or the process reset clears the cache.
    state.settings = std::move(settings);
    return *state.settings;
}

// Returns a copy, which lets callers use the values after the lock is released. The mutex is not
// recursive, so code that already holds it must call LoadedSettings instead.
DesktopSdkSettings CurrentSettings() {
    SdkState& state = State();
    std::lock_guard lock(state.mutex);
    return LoadedSettings(state);
}

// Gives 32 random hex digits in groups of 8-4-4-4-12, 36 characters with the dashes. No version or
// variant bits are set, so it has the shape of a UUID but does not mark itself as one.
std::string NewDeviceId() {
    std::random_device entropy;
    // Two 32-bit draws make one 64-bit seed. The cast must come before the shift, because shifting
    // a 32-bit value by 32 is undefined.
    std::mt19937_64 random((static_cast<std::uint64_t>(entropy()) << 32) ^ entropy());
    const char* digits = "0123456789abcdef";
    std::string id;
    for (int i = 0; i < 32; ++i) {
        // The index counts digits, not characters, so the dashes already added do not move the
        // later groups.
        if (i == 8 || i == 12 || i == 16 || i == 20) {
            id += '-';
        }
        id += digits[random() % 16];
    }
    return id;
}

// A missing argument, a null and a value of another type all read as "", so handlers shared by
// several overloads need no checks of their own.
std::string Text(const Args& args, std::size_t i) {
    const auto* text = i < args.size() ? std::get_if<std::string>(&args[i]) : nullptr;
    return text ? *text : std::string();
}

// Keeps the Java types visible in the report: numbers and booleans stay JSON values and a String[]
// becomes a nested array. For example ("a", 3, null) gives ["a",3,null].
Json ToJsonArgs(const Args& args) {
    Json list = Json::array();
    for (const JavaValue& arg : args) {
        std::visit(
            [&list](const auto& value) {
                using V = std::decay_t<decltype(value)>;
                if constexpr (std::is_same_v<V, std::monostate>) {
                    list.push_back(nullptr);
                } else if constexpr (std::is_same_v<V, JavaObject>) {
                    // The native part of an object has no JSON form, so its class name stands for
                    // it; a null object gives "".
                    list.push_back(value.ClassName());
                } else {
                    list.push_back(value);
                }
            },
            arg);
    }
    return list;
}

// Writes one compact JSON object per call, with keys in the order they are set: dc("a", "b") gives
// {"report":"dc","args":["a","b"]}.
void AppendReport(const std::string& method, const Args& args) {
    Json line = Json::object();
    line["report"] = method;
    line["args"] = ToJsonArgs(args);
    // Line breaks inside arguments are escaped by the dump, so a report stays on one line. Invalid
    // UTF-8 is replaced, where the default handler would throw into the calling game code.
    const std::string text = line.dump(-1, ' ', false, Json::error_handler_t::replace) + "\n";
    SdkState& state = State();
    std::lock_guard lock(state.reportMutex);
    const std::filesystem::path path = DesktopNativeSdk::ReportFile();
    std::error_code ignored;
    // A failure here needs no handling: the open below then fails as well, and output to a failed
    // stream does nothing.
    std::filesystem::create_directories(path.parent_path(), ignored);
    // Declared after the lock, so the stream is flushed and closed before the next report may open
    // the file.
    std::ofstream out(path, std::ios::app | std::ios::binary);
    out << text; // a report that cannot be written is dropped: reporting must never fail the game
}

// Sends one callback so that it is delivered in the delay-th frame from now.
void Deliver(std::string text, std::int32_t delay) {
    // A delay of 0 or less counts as 1. With 3, the text is posted twice, with 2 and then 1 left,
    // and the last step sends it.
    if (delay <= 1) {
        engine::NativeMessages::Send(kReceiverObject, kReceiverMethod, std::move(text));
        return;
    }
    // The lambda is mutable because it moves its captured text on to the next step instead of
    // copying it each frame.
    engine::Player::Get().Post(
        [text = std::move(text), delay]() mutable { Deliver(std::move(text), delay - 1); });
}

// Puts EventName first and then the fields in the order given, since the JSON type keeps insertion
// order. It reads the delay through CurrentSettings, so it must not be called with the state's
// lock held.
void Answer(const std::string& eventName, Json fields) {
    Json callback = Json::object();
    callback["EventName"] = eventName;
    for (auto& [key, value] : fields.items()) {
        callback[key] = std::move(value);
    }
    Deliver(callback.dump(-1, ' ', false, Json::error_handler_t::replace),
            CurrentSettings().answerDelayFrames);
}

// Booleans travel in callbacks as texts, not as JSON true or false.
std::string Flag(bool value) {
    return value ? "true" : "false";
}

// Shared by login and both account switches, which differ only in the event name. A channel named
// by the caller wins over the configured one.
void AnswerAccount(const std::string& eventName, const std::string& channel) {
    const DesktopSdkSettings settings = CurrentSettings();
    const DesktopSdkAccount& account = settings.account;
    Json userInfo = Json::object();
    for (const auto& [key, value] : account.userInfo) {
        userInfo[key] = value;
    }
    // UserInfo is dumped to a text first, so the receiver gets JSON inside a JSON string and has
    // to parse it a second time.
    Answer(eventName, {{"States", account.states},
                       {"ErrMsg", account.errMsg},
                       {"ChannelUid", account.channelUid},
                       {"LoginSource", account.loginSource},
                       {"ChannelName", channel.empty() ? settings.channel : channel},
                       {"UserInfo", userInfo.dump()}});
}

// Both real-name queries use this answer. The keys go out exactly as spelt here, "Varified"
// included, so correcting the spelling would change the callback.
void AnswerVerified(const std::string& eventName) {
    const DesktopSdkAge age = CurrentSettings().age;
    Answer(eventName,
           {{"Varified", Flag(age.verified)}, {"Adult", age.adult}, {"Age", age.age}, {"Code", age.code}});
}

// ErrMsg is fixed to "" here because the age settings have no error text, unlike the region and
// account settings.
void AnswerAgeLimit(const std::string& eventName) {
    const DesktopSdkAge age = CurrentSettings().age;
    Answer(eventName, {{"States", age.states},
                       {"ErrMsg", ""},
                       {"ParentalControls", Flag(age.parentalControls)},
                       {"RemainingMonthlyAmount", age.remainingMonthlyAmount}});
}

// One setting decides for whatever permissions were asked for; the requested names are not looked
// at. States and Granted carry the same fact as a number and as a text.
void AnswerPermissions() {
    const bool granted = CurrentSettings().permissionsGranted;
    Answer("OnRequestPermissionResult", {{"States", granted ? 1 : 0}, {"Granted", Flag(granted)}});
}

// Every static method of the bridge with its Java signature, answering the default of its result.
struct MethodRow {
    // The row name is passed on as a plain pointer, so it is expected to be a literal.
    const char* name;
    std::vector<JavaType> parameters;
    JavaType result;
};

// Overloads need a row each, as logout and showWebPage show. A void row that MakeClass does not
// replace accepts the call and sends no callback, so a game waiting for that event gets none.
const std::vector<MethodRow>& BridgeMethods() {
    static const std::vector<MethodRow> rows{
        {"submitRoleData", {S}, JavaType::Void},
        {"login", {S}, JavaType::Void},
        {"logout", {}, JavaType::Void},
        {"logout", {S}, JavaType::Void},
        {"logout", {S, B}, JavaType::Void},
        {"switchAccount", {S}, JavaType::Void},
        {"switchSDKAccount", {S}, JavaType::Void},
        {"bindAccount", {S}, JavaType::Void},
        {"bindEmailAccount", {S}, JavaType::Void},
        {"getCountryCodeList", {}, S},
        {"fetchMobileCode", {S, S}, JavaType::Void},
        {"bindMobile", {S, S, S}, JavaType::Void},
        {"fetchSmsByCid", {S}, JavaType::Void},
        {"bindSmsByCid", {S, S}, JavaType::Void},
        {"getCodeByUser", {S, S, S, S}, JavaType::Void},
        {"verifyCodeByUser", {S, S, S, S, S}, JavaType::Void},
        {"getCodeByChannelUid", {S, S, S}, JavaType::Void},
        {"verifyCodeByChannelUid", {S, S, S, S}, JavaType::Void},
        {"setEmailRegistSwitch", {B}, JavaType::Void},
        {"getVerifiedInfo", {}, JavaType::Void},
        {"queryRealName", {}, JavaType::Void},
        {"startingRealNameVerification", {S, S}, JavaType::Void},
        {"reportAntiAddictExecute", {S}, JavaType::Void},
        {"hasChannelVerified", {}, B},
        {"hasPrivacyDialog", {}, B},
        {"setConsent", {B, B}, JavaType::Void},
        {"showAuthDialog", {S}, JavaType::Void},
        {"killProcess", {}, JavaType::Void},
        {"getMemoryUsage", {}, JavaType::Void},
        {"showCommunity", {S}, JavaType::Void},
        {"openStoreReview", {}, JavaType::Void},
        {"setDefaultLanguage", {S}, JavaType::Void},
        {"getCachePath", {}, S},
        {"openWifiSetting", {}, JavaType::Void},
        {"openStorageSetting", {}, JavaType::Void},
        {"initDc", {S}, JavaType::Void},
        {"dc", {S, S}, JavaType::Void},
        {"getDcPlatform", {}, S},
        {"getDcCommonInfo", {}, S},
        {"trackEventAnalytics", {S, S}, JavaType::Void},
        {"getDcSeqId", {}, I},
        {"clearDeepLinkData", {}, JavaType::Void},
        {"getDeviceUdid", {}, S},
        {"getCPUInfo", {}, S},
        {"gdprSetting", {}, JavaType::Void},
        {"getNfcInfo", {S, S}, JavaType::Void},
        {"getGpsInfo", {}, JavaType::Void},
        {"getNetworkType", {}, S},
        {"getHeadSetStatus", {}, I},
        {"createOneShot", {I}, JavaType::Void},
        {"createOneShot", {I, I}, JavaType::Void},
        {"CreateWaveform", {S, I}, JavaType::Void},
        {"vibrateCancel", {}, JavaType::Void},
        {"updateGestureExclusion", {}, JavaType::Void},
        {"removeGestureExclusion", {}, JavaType::Void},
        {"screenRecording", {S, S}, JavaType::Void},
        {"startUserScreenshotMonitor", {}, JavaType::Void},
        {"isHapticFeedbackEnabled", {}, B},
        {"getBatteryState", {}, S},
        {"addBatteryObserver", {}, JavaType::Void},
        {"removeBatteryObserver", {}, JavaType::Void},
        {"getCPUThermalState", {}, S},
        {"getCPUTemperature", {}, S},
        {"getBatteryTemperature", {}, S},
        {"getBatteryLevel", {}, S},
        {"getCpuFrequencyInfo", {}, S},
        {"getIpInfo", {}, JavaType::Void},
        {"setClipboard", {S}, JavaType::Void},
        {"gameUpdate", {B, S, B}, JavaType::Void},
        {"pauseDownload", {}, JavaType::Void},
        {"installApk", {B, S}, B},
        {"cleanDownLoad", {}, JavaType::Void},
        {"isDownLoad", {S}, B},
        {"isDownLoadAsync", {S}, JavaType::Void},
        {"openLeaderboards", {}, JavaType::Void},
        {"openAssignLeaderboards", {S}, JavaType::Void},
        {"updateLbScore", {S, L}, JavaType::Void},
        {"openAchievements", {}, JavaType::Void},
        {"achievementsUnlock", {S, I}, JavaType::Void},
        {"getABTestInfo", {S}, JavaType::Void},
        {"getABBatchTestInfo", {S}, JavaType::Void},
        {"lockABTest", {S}, JavaType::Void},
        {"getAuditInfo", {S, S, S}, JavaType::Void},
        {"LoadRewardedVideoAd", {S}, JavaType::Void},
        {"IsRewardedVideoAdLoaded", {S}, B},
        {"ShowRewardedVideoAd", {S}, JavaType::Void},
        {"LoadInterstitialAd", {S}, JavaType::Void},
        {"IsInterstitialAdLoaded", {S}, B},
        {"ShowInterstitialAd", {S}, JavaType::Void},
        {"setGameHotfixVersion", {S}, JavaType::Void},
        {"switchIcon", {S}, B},
        {"getQrCode", {}, JavaType::Void},
        {"exit", {}, JavaType::Void},
        {"saveCrashInfo", {S, S, S}, JavaType::Void},
        {"saveLogInfo", {S, S, S, S}, JavaType::Void},
        {"print", {S, I, S}, JavaType::Void},
        {"forceNativeCrash", {}, JavaType::Void},
        {"requestPermissions", {A}, JavaType::Void},
        {"requestPermissionsWithContent", {A, S}, JavaType::Void},
        {"hasPermissions", {A}, B},
        {"openAppPermissionSetting", {}, JavaType::Void},
        {"setPushTopics", {A}, JavaType::Void},
        {"isNotificationEnabled", {}, B},
        {"gotoNotificationSet", {}, JavaType::Void},
        {"share", {S}, JavaType::Void},
        {"showWebPage", {S, S}, JavaType::Void},
        {"showWebPage", {S, S, I, I, I, I, S, S}, JavaType::Void},
        {"showWebPage", {S}, JavaType::Void},
        {"getEmailCode", {S}, JavaType::Void},
        {"savePin", {S, S, S}, JavaType::Void},
        {"verifyPin", {S}, JavaType::Void},
        {"resetPin", {S, S}, JavaType::Void},
        {"getMail", {}, JavaType::Void},
        {"queryAgeLimitInfo", {}, JavaType::Void},
        {"reportUserAge", {I}, JavaType::Void},
        {"fetchUserRegionInfo", {B}, JavaType::Void},
    };
    return rows;
}

// The rows use only void, String, boolean and int results. A row returning long would need its own
// case: the null from the default branch is accepted by FromJava for a String or an object, but
// makes it throw for a long.
JavaValue DefaultOf(JavaType type) {
    switch (type) {
    case JavaType::String:
        return std::string();
    case JavaType::Boolean:
        return false;
    case JavaType::Int:
        return std::int32_t{0};
    default:
        return std::monostate{};
    }
}

// Replaces the default of an existing row with behaviour.
void On(NativeClassTable& table, const char* name, std::vector<JavaType> parameters, JavaType result,
        NativeClassTable::Method method) {
    table.AddMethod(name, std::move(parameters), result, std::move(method));
}

// The handler keeps the name as a pointer, so it must outlive the table; the callers pass string
// literals.
void AddReport(NativeClassTable& table, const char* name, std::vector<JavaType> parameters) {
    On(table, name, std::move(parameters), JavaType::Void, [name](const Args& args) {
        AppendReport(name, args);
        return JavaValue{};
    });
}

} // namespace

void DesktopNativeSdk::SetSettingsFile(std::filesystem::path path) {
    SdkState& state = State();
    std::lock_guard lock(state.mutex);
    state.settingsFile = std::move(path);
    // Only the settings are dropped. A device id already read or generated stays in use unless the
    // new settings fix another.
    state.settings.reset();
}

DesktopSdkSettings DesktopNativeSdk::Settings() {
    return CurrentSettings();
}

std::filesystem::path DesktopNativeSdk::DeviceIdFile() {
    return engine::Paths::PersistentDataPath() / kDeviceIdFileName;
}

std::filesystem::path DesktopNativeSdk::ReportFile() {
    return engine::Paths::PersistentDataPath() / kReportFileName;
}

// Looks in order at the fixed id, the id in memory, the id file and a fresh one. The lock is held
// throughout, so two threads asking first at the same time cannot generate two different ids.
std::string DesktopNativeSdk::DeviceId() {
    SdkState& state = State();
    std::lock_guard lock(state.mutex);
    if (const std::string& fixed = LoadedSettings(state).deviceId; !fixed.empty()) {
        return fixed;
    }
    if (!state.deviceId.empty()) {
        return state.deviceId;
    }
    const std::filesystem::path file = DeviceIdFile();
    if (auto stored = engine::ReadFileBytes(file)) {
        // For a file of blanks only, the search gives npos and npos + 1 wraps to 0, which erases
        // everything; the empty result then leads to a new id.
        stored->erase(stored->find_last_not_of(" \t\r\n") + 1); // a hand-edited file may end in a line feed
        if (!stored->empty()) {
            state.deviceId = std::move(*stored);
            return state.deviceId;
        }
    }
    state.deviceId = NewDeviceId();
    // A failed write is only logged. The id stays the same while it is held in memory, but a later
    // run will not find it.
    if (std::string error; !engine::WriteFileAtomic(file, state.deviceId, &error)) {
        engine::Log::Warning("desktop native SDK: the device id could not be stored: " + error);
    }
    return state.deviceId;
}

// The order matters: stubs for all rows go in first, and the replacements registered afterwards
// take over the rows with the same name and signature.
std::shared_ptr<NativeClass> DesktopNativeSdk::MakeClass() {
    auto table = std::make_shared<NativeClassTable>();
    for (const MethodRow& row : BridgeMethods()) {
        table->AddMethod(row.name, row.parameters, row.result,
                         [result = row.result](const Args&) { return DefaultOf(result); });
    }
    // Takes one object argument and ignores it. The object gets no native part, since the methods
    // work on the shared state.
    table->AddConstructor({JavaType::Object}, [](const Args&) {
        CurrentSettings(); // a faulty settings file is reported at start
        return std::shared_ptr<void>();
    });

    On(*table, "getDeviceUdid", {}, S, [](const Args&) { return JavaValue(DeviceId()); });
    On(*table, "getDcPlatform", {}, S, [](const Args&) { return JavaValue(CurrentSettings().channel); });
    On(*table, "showAuthDialog", {S}, JavaType::Void, [](const Args&) {
        const std::string consent = CurrentSettings().consent;
        // With "none" no callback is sent, which imitates a dialog that is left unanswered.
        if (consent != "none") {
            Answer("OnAuthPopUpResult", {{"States", consent == "agree" ? 1 : 0}});
        }
        return JavaValue{};
    });
    On(*table, "login", {S}, JavaType::Void, [](const Args& args) {
        AnswerAccount("OnLogin", Text(args, 0));
        return JavaValue{};
    });
    // One handler serves all three overloads: without arguments Text gives "" as the channel name,
    // and the boolean of the third is ignored.
    for (const auto& parameters : {std::vector<JavaType>{}, {S}, {S, B}}) {
        On(*table, "logout", parameters, JavaType::Void, [](const Args& args) {
            Answer("OnLogout", {{"States", 1}, {"ErrMsg", ""}, {"ChannelName", Text(args, 0)}});
            return JavaValue{};
        });
    }
    On(*table, "switchAccount", {S}, JavaType::Void, [](const Args& args) {
        AnswerAccount("OnSwitchAccount", Text(args, 0));
        return JavaValue{};
    });
    On(*table, "switchSDKAccount", {S}, JavaType::Void, [](const Args& args) {
        AnswerAccount("OnSwitchSDKAccount", Text(args, 0));
        return JavaValue{};
    });
    On(*table, "getVerifiedInfo", {}, JavaType::Void, [](const Args&) {
        AnswerVerified("OnGetVarifiedInfo");
        return JavaValue{};
    });
    On(*table, "queryRealName", {}, JavaType::Void, [](const Args&) {
        AnswerVerified("OnQueryRealName");
        return JavaValue{};
    });
    On(*table, "queryAgeLimitInfo", {}, JavaType::Void, [](const Args&) {
        AnswerAgeLimit("OnQueryAgeLimitInfoResult");
        return JavaValue{};
    });
    // The reported age is neither stored nor used; the answer comes from the settings, as for
    // queryAgeLimitInfo.
    On(*table, "reportUserAge", {I}, JavaType::Void, [](const Args&) {
        AnswerAgeLimit("OnReportUserAgeResult");
        return JavaValue{};
    });
    On(*table, "fetchUserRegionInfo", {B}, JavaType::Void, [](const Args&) {
        const DesktopSdkRegion region = CurrentSettings().region;
        Answer("OnFetchUserRegionInfoResult", {{"States", region.states},
                                               {"ErrMsg", region.errMsg},
                                               {"Age", region.age},
                                               {"LimitedAge", region.limitedAge},
                                               {"Country", region.country},
                                               {"IsReported", Flag(region.isReported)}});
        return JavaValue{};
    });
    On(*table, "requestPermissions", {A}, JavaType::Void, [](const Args&) {
        AnswerPermissions();
        return JavaValue{};
    });
    On(*table, "requestPermissionsWithContent", {A, S}, JavaType::Void, [](const Args&) {
        AnswerPermissions();
        return JavaValue{};
    });
    // Returns the setting directly, the same one that the asynchronous permission answers use, so
    // the two agree while the settings stay unchanged.
    On(*table, "hasPermissions", {A}, B,
       [](const Args&) { return JavaValue(CurrentSettings().permissionsGranted); });
    On(*table, "isNotificationEnabled", {}, B,
       [](const Args&) { return JavaValue(CurrentSettings().notificationsEnabled); });

    AddReport(*table, "dc", {S, S});
    AddReport(*table, "trackEventAnalytics", {S, S});
    AddReport(*table, "saveCrashInfo", {S, S, S});
    AddReport(*table, "saveLogInfo", {S, S, S, S});
    AddReport(*table, "print", {S, I, S});
    On(*table, "forceNativeCrash", {}, JavaType::Void, [](const Args& args) {
        // The report comes first because abort ends the process without unwinding; by then
        // AppendReport has closed its file.
        AppendReport("forceNativeCrash", args);
        if (CurrentSettings().allowNativeCrash) {
            std::abort();
        }
        engine::Log::Info("desktop native SDK: forceNativeCrash ignored (allowNativeCrash is off)");
        return JavaValue{};
    });
    return table;
}

// Returns the state to that of a fresh process, path included. The id file stays on disk, so the
// next DeviceId call can read the same id back.
NIB_PROCESS_RESET(engine::ResetStage::State, [] {
    SdkState& state = State();
    std::lock_guard lock(state.mutex);
    state.settingsFile.reset();
    state.settings.reset();
    state.deviceId.clear();
})

} // namespace android
