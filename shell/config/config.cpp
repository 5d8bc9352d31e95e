/*
 * Holds the build settings and the LAN file server in one process-wide state and answers the
 * static Config reads from it. Init has to succeed before the reads that go through Required are
 * meaningful; the three switches that test the optional themselves can be read earlier. InitServer
 * depends on Init too, because it starts the server only when IsDebug is true. The process reset
 * stops the server and returns everything to the state before Init.
 */
#include "shell/config/config.h"

#include <optional>

#include "framework/codec/deployment_secrets.h"
#include "framework/script/js_engine_config.h"
#include "platform/engine/application.h"
#include "platform/engine/errors.h"
#include "platform/engine/log.h"
#include "platform/engine/paths.h"
#include "platform/engine/process_state.h"
#include "platform/engine/record.h"
#include "platform/engine/resources.h"
#include "shell/config/lan_file_server.h"

namespace NibGame {
namespace {

// As a bind address this means every IPv4 interface, which lets other machines on the network
// connect. It is not an address a client can open, so GetIp asks for the local IPv4 address
// instead.
constexpr const char* kDefaultServerAddress = "0.0.0.0";

// Empty settings mean that Init has not yet succeeded. The address and port are only the endpoint
// for the next start; changing them does not move a running server.
struct ConfigState {
    std::optional<Settings> settings;
    LanFileServer server;
    std::string serverAddress = kDefaultServerAddress;
    int serverPort = Config::LAN_SERVER_PORT;
};

ConfigState& State() {
    static ConfigState state;
    return state;
}

// The settings for a read that needs Init; zero values, and an assertion, without it.
const Settings& Required() {
    // Static because the function returns a reference, which has to outlive the call.
    static const Settings zero;
    const auto& settings = State().settings;
    if (!settings) {
        engine::Assert(false, "Config not initialised");
        return zero;
    }
    return *settings;
}

// A host carries its port only where it is not the default one, as in "qa.nibgame.test:8020"; code
// that adds a port has to allow for this.
std::vector<EnvConfig> MakeEnvs() {
    // Hosts of the deployment's servers; QA and the developer machines listen on 8020.
    return {
        {RunningEnv::QA, "QA环境", "qa.nibgame.test:8020"},
        {RunningEnv::HDSJ, "海底世界", "hdsj.nibgame.test"},
        {RunningEnv::KLLY, "恐龙乐园", "klly.nibgame.test"},
        {RunningEnv::MHXK, "梦幻星空", "mhxk.nibgame.test"},
        {RunningEnv::FSNC, "丰收农场", "fsnc.nibgame.test"},
        {RunningEnv::BBHS, "宝贝画室", "bbhs.nibgame.test"},
        {RunningEnv::TGSJ, "糖果世界", "tgsj.nibgame.test"},
        {RunningEnv::PPYS, "泡泡浴室", "ppys.nibgame.test"},
        {RunningEnv::XYJG, "雪夜极光", "xyjg.nibgame.test"},
        {RunningEnv::STAGING, "Staging", "staging.nibgame.test"},
        {RunningEnv::FACEBOOK, "Facebook", "facebook.nibgame.test"},
        {RunningEnv::PROD, "线上环境", "prod.nibgame.test"},
        {RunningEnv::DEV1, "dev-machine-1", "dev1.nibgame.test:8020"},
        {RunningEnv::DEV2, "dev-machine-2", "dev2.nibgame.test:8020"},
        {RunningEnv::DEV3, "dev-machine-3", "dev3.nibgame.test:8020"},
        {RunningEnv::LQA, "LQA", "lqa.nibgame.test"},
    };
}

} // namespace

void Config::Init() {
    const auto asset = engine::Resources::LoadText("setting");
    if (!asset) {
        throw engine::IoError("build settings: the resource \"setting\" is missing");
    }
    // Filled as a local and stored only at the end, so a throw on a missing or malformed resource
    // leaves the earlier settings in place.
    Settings settings;
    std::vector<std::string> unread;
    if (!engine::FromJson(asset->text(), settings, unread)) {
        throw engine::FormatError("build settings: the resource \"setting\" is not a JSON object");
    }
    // The lenient read keeps a default for each of these; a build must not change course silently.
    if (!unread.empty()) {
        std::string keys;
        for (const auto& key : unread) {
            // Puts the separator before every key but the first: "host" and "env" become "host,
            // env".
            keys += (keys.empty() ? "" : ", ") + key;
        }
        engine::Log::Warning(
            "build settings: values of the wrong type were ignored, their defaults are used: " + keys);
    }
    // An empty version or identifier counts as not given and leaves the engine's own value alone.
    if (!settings.application.version.empty()) {
        engine::Application::SetVersion(settings.application.version);
    }
    if (!settings.application.identifier.empty()) {
        engine::Application::SetIdentifier(settings.application.identifier);
    }
    State().settings = std::move(settings);
}

const std::vector<EnvConfig>& Config::ENVS() {
    static const std::vector<EnvConfig> envs = MakeEnvs();
    return envs;
}

MirelFramework::ByteArray Config::KK() {
    const auto key = MirelFramework::AsBytes(MirelFramework::DeploymentSecrets::Current().localDataKey);
    return {key.begin(), key.end()};
}

bool Config::IsNoPatch() {
    return Required().isNoPatch;
}

bool Config::IsHTTPS() {
    return Required().isHttps;
}

// The reference points into the stored settings. Copy the string if it is needed beyond a later
// Init or a process reset.
const std::string& Config::Host() {
    return Required().host;
}

// This is the settings' own version field, separate from application.version, which Init passes to
// the engine; the two may differ.
const std::string& Config::Version() {
    return Required().version;
}

RunningEnv Config::Env() {
    return Required().env;
}

const MirelFramework::YooAssetSupport::UpdateHosts& Config::ResHosts() {
    return Required().updateHosts;
}

bool Config::PerfLogEnable() {
    // Tests the optional directly instead of calling Required, which would log an assertion on an
    // early read.
    return State().settings && State().settings->perfLogEnable;
}

// The answer comes from the isCheat setting, so the same value also decides whether InitServer may
// start the server.
bool Config::IsDebug() {
    return State().settings && State().settings->isCheat;
}

bool Config::IsShowLog() {
    return State().settings && State().settings->showLog;
}

std::string Config::WwiseZipFile() {
    return (engine::Paths::StreamingAssetsPath() / "wwise_bank.zip").string();
}

std::string Config::WwiseZipDir() {
    return (engine::Paths::PersistentDataPath() / "wwise_bank").string();
}

std::int32_t Config::JsDebugPort() {
    const auto* config = MirelFramework::JsEngineConfig::Instance();
    return config != nullptr ? config->port : MirelFramework::JsEngineConfig::kDefaultPort;
}

bool Config::JsIsWaitDebuger() {
    const auto* config = MirelFramework::JsEngineConfig::Instance();
    return config != nullptr && config->isWaitDebuger;
}

std::string Config::GetIp() {
    const auto& state = State();
    // While the server runs, its own port wins over the configured one. If it was started on 8090
    // and SetServerEndpoint then sets 9000, the address still shows 8090 until the server is
    // stopped.
    const int port = state.server.IsRunning() ? state.server.Port() : state.serverPort;
    return "http://" + LanFileServer::LocalIpv4() + ":" + std::to_string(port);
}

bool Config::InitServer() {
    // Also refuses before Init, since IsDebug is false then; the warning about cheat builds
    // appears in that case too.
    if (!IsDebug()) {
        engine::Log::Warning("LAN file server: available in cheat builds only");
        return false;
    }
    auto& state = State();
    return state.server.Start(engine::Paths::PersistentDataPath(), state.serverAddress, state.serverPort);
}

void Config::OnUIDFetched(std::string_view token, std::string_view uid) {
    (void)token;
    (void)uid;
}

void Config::OnChannelInformationUpdate(std::string_view deviceToken, std::string_view information) {
    (void)deviceToken;
    (void)information;
}

// Call this before InitServer, which reads both values when it starts the server.
void Config::SetServerEndpoint(std::string address, int port) {
    State().serverAddress = std::move(address);
    State().serverPort = port;
}

void Config::StopServer() {
    State().server.Stop();
}

// Restores the default endpoint as well, so an address or port set by a test does not carry over
// into the next run.
NIB_PROCESS_RESET(engine::ResetStage::State, [] {
    auto& state = State();
    state.server.Stop();
    state.settings.reset();
    state.serverAddress = kDefaultServerAddress;
    state.serverPort = Config::LAN_SERVER_PORT;
})

} // namespace NibGame
