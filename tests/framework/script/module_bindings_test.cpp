// Scripts drive the tick, resource, pool and HTTP modules through their bindings, as a script's
// main(nib) reaches them through the application context.

#include <chrono>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include <gtest/gtest.h>

#include "framework/host/mirel_env.h"
#include "framework/http/default_http.h"
#include "framework/objpool/default_pool.h"
#include "framework/pool/mirel_ref.h"
#include "framework/res/yoo_asset_res.h"
#include "framework/tick/default_tick.h"
#include "platform/assets/asset_system.h"
#include "platform/assets/pack_content.h"
#include "platform/engine/paths.h"
#include "platform/engine/process_state.h"
#include "platform/net/web_request.h"
#include "platform/script/binding.h"
#include "platform/script/runtime.h"
#include "tests/support/engine/stepped_player.h"
#include "tests/support/engine/temp_dir.h"
#include "tests/support/net/http_test_server.h"

namespace {

using namespace MirelFramework;
using YooAssetSupport::YooAssetRes;

// Finds no module, so the scripts below can use nothing but globals, bound types and the arguments
// they are given.
class NoModules : public script::ILoader {
public:
    bool FileExists(const std::string&) override { return false; }
    std::optional<std::string> ReadFile(const std::string&, std::string&) override { return std::nullopt; }
};

// A host with the tick, HTTP, resource (over a packed package) and pool modules, a script
// runtime, and a loopback HTTP server.
class ModuleBindingsTest : public nibtest::PlayerTest {
protected:
    // The engine paths are static and shared by the whole process, so the old ones are saved here,
    // before the body changes them, for the destructor to put back.
    ModuleBindingsTest()
        : oldStreaming_(engine::Paths::StreamingAssetsPath()), oldData_(engine::Paths::PersistentDataPath()) {
        MirelRef::ClearAll();
        dir.Write("src/Assets/GameRes/Config/Hello.json", "hello");
        dir.Write("src/Assets/GameRes/Fx/Spark.prefab", R"({"name": "Spark"})");
        assets::PackOptions options;
        options.packTime = 5;
        // Packing and setting the paths come before the host starts, because the resource module
        // opens this package when it initialises.
        assets::PackContent(dir / "src/Assets", dir / "streaming", "1.0.0", options);
        engine::Paths::SetStreamingAssetsPath(dir / "streaming");
        engine::Paths::SetPersistentDataPath(dir / "data");
        // The upload test names this file as "up.txt", relative to the persistent data path set
        // above.
        dir.Write("data/up.txt", "uploaded");

        env = std::make_unique<MirelEnv>("Mirel");
        env->AddModule<IMirelTick>(tick);
        env->AddModule<IMirelHttp>(http);
        env->AddModule<IMirelRes>(res);
        env->AddModule<IMirelPool>(pool);
        root = engine::SceneObject::Create("Mirel");
        env->Initialize(root.get());
        player.Step(); // the package initialises
        server.Start();
        runtime = std::make_unique<script::Runtime>(std::make_shared<NoModules>());
        runtime->SetErrorHandler([this](const std::string& text) { errors.push_back(text); });
    }
    ~ModuleBindingsTest() override {
        // Teardown runs from the users to what they use. The runtime goes first, as its scripts
        // hold module objects and callbacks; requests are cancelled while the HTTP module is still
        // in its host; the server stops once nothing calls it.
        runtime.reset();
        http->CancelAll();
        env.reset();
        engine::ResetProcessState();
        server.Stop();
        // Put back after the process state is reset, so the reset cannot change them again.
        engine::Paths::SetStreamingAssetsPath(oldStreaming_);
        engine::Paths::SetPersistentDataPath(oldData_);
    }

    // One frame: the engine, the host's modules, then the script jobs.
    void Frame(float dt = 0.5f) {
        player.Step();
        env->Update(dt);
        // Comes last so that promise jobs queued by the two updates above run within the same
        // frame.
        runtime->Tick();
    }
    // Frames until the script expression done is true, or 5 s of real time; returns done.
    bool FramesUntil(const std::string& done) {
        // Replies arrive in real time, whatever step the frames pretend to take, so the limit is
        // measured on a steady clock and not in frames.
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
        while (!runtime->Eval<bool>(done, "done.js") && std::chrono::steady_clock::now() < deadline) {
            Frame();
            // The loop does not sleep, so this gives other threads a turn between frames.
            std::this_thread::yield();
        }
        // Asked once more, so a condition met by the last frame counts even if the time has run
        // out.
        return runtime->Eval<bool>(done, "done.js");
    }
    // Relies on the global "seen", which a test's script must have set first.
    std::string Seen() { return runtime->Eval<std::string>("JSON.stringify(seen)", "seen.js"); }

    // Declared before the modules and so destroyed after them: the folder outlives whatever still
    // reads its files.
    nibtest::TempDir dir;
    nibtest::HttpTestServer server;
    std::shared_ptr<DefaultTick> tick = std::make_shared<DefaultTick>();
    std::shared_ptr<DefaultHttp> http = std::make_shared<DefaultHttp>();
    std::shared_ptr<YooAssetRes> res = std::make_shared<YooAssetRes>(false, "1.0");
    std::shared_ptr<DefaultPool> pool = std::make_shared<DefaultPool>();
    std::unique_ptr<MirelEnv> env;
    std::shared_ptr<engine::SceneObject> root;
    std::unique_ptr<script::Runtime> runtime;
    std::vector<std::string> errors;

private:
    std::filesystem::path oldStreaming_;
    std::filesystem::path oldData_;
};

// Pool rules that the script relies on: a second pool for the same path throws and leaves the
// first registered, spawning from an unknown path gives null, and a PoolId is matched by its
// number alone, so one with another text still finds the pool.
TEST_F(ModuleBindingsTest, ScriptsTickLoadAssetsAndPoolSceneObjects) {
    // Evaluating the text sets "seen" and yields the arrow function, which is called below with
    // the native modules. Results are gathered in one array and returned as JSON, so a single
    // comparison covers them. The ticker is only bound during the call; its callback first runs in
    // the frames that follow.
    auto run =
        runtime->Eval<script::Function<std::string(DefaultTick*, YooAssetRes*, DefaultPool*)>>(R"(
        globalThis.seen = [];
        (tick, res, pool) => {
            const out = [tick.ModuleName, res.ModuleName, pool.ModuleName, res.IsInited,
                         res.Mode === MirelFramework.ResMode.HostPlay];
            const ticker = tick.Create();
            ticker.Bind(dt => { seen.push(dt); if (seen.length === 2) ticker.UnBind(); });

            const text = 'Assets/GameRes/Config/Hello.json';
            const h = res.LoadAsset(text, MirelFramework.AssetLoadType.Main);
            out.push(h.States, res.LoadAsset(text, MirelFramework.AssetLoadType.Sub) === h);
            h.LoadSync();
            out.push(h.States, h.IsDone, h.AssetObject.text, h.AssetObject.name, h.RawFilePath, h.AllAssets);
            globalThis.first = h;

            const fx = 'Assets/GameRes/Fx/Spark.prefab';
            const proto = res.LoadAsset(fx, MirelFramework.AssetLoadType.Main);
            proto.LoadSync();
            const p = new MirelFramework.SceneObjectPool(fx, proto.AssetObject, pool.Root);
            pool.RegisterPool(p);
            try { pool.RegisterPool(new MirelFramework.SceneObjectPool(fx, proto.AssetObject, pool.Root)); }
            catch (e) { out.push('twice'); }
            const a = pool.Spawn(fx, false);
            const b = pool.Spawn(new MirelFramework.PoolId(fx), false);
            pool.Despawn(fx, a);
            out.push(a.Name, a !== b, p.SpawnCount, p.PooledCount, pool.Spawn(fx, false) === a,
                     pool.GetPool(fx) === p, p.Id.desc, p.Id.id === MirelFramework.PoolId.Hash(fx),
                     pool.HasPool(new MirelFramework.PoolId(p.Id.id, 'another text')), pool.HasPool('none'),
                     pool.Spawn('none', false), p.MarkerRoot.Parent === pool.Root);
            return JSON.stringify(out);
        })",
                                                                                               "main.js");
    // The handle's state goes from 0 to 2 across LoadSync, and asking with another load type gives
    // the same handle. Two spawns and one despawn leave one object out and one pooled, hence the
    // counts 1 and 1. They are read before the next Spawn in the same argument list takes "a"
    // back, since script arguments are evaluated from left to right.
    EXPECT_EQ(
        run(tick.get(), res.get(), pool.get()),
        R"(["MirelTick","YooAssetRes","MirelPool",true,true,0,true,2,true,"hello","Hello",null,null,)"
        R"x("twice","Spark(Clone)",true,1,1,true,true,"Assets/GameRes/Fx/Spark.prefab",true,true,false,)x"
        R"(null,true])");
    // The message after the check is built only on failure, so errors[0] is not touched while the
    // list is empty.
    ASSERT_TRUE(errors.empty()) << errors[0];

    // The ticker is called from the next pass on, with each step, until its callback unbinds it.
    Frame(0.25f);
    Frame(0.5f);
    Frame(0.5f);
    // Three frames ran, but the callback unbinds itself at its second entry, so the third step is
    // not recorded. Steps of 0.25 and 0.5 are exact in binary, which lets the text be compared as
    // it stands.
    EXPECT_EQ(Seen(), "[0.25,0.5]");

    // After a release the path gets a new handle, whose awaitable load resolves with it.
    auto reload = runtime->Eval<script::Function<void(YooAssetRes*)>>(R"(
        res => {
            const text = 'Assets/GameRes/Config/Hello.json';
            res.ReleaseAsset(text);
            const h = res.LoadAsset(text, 0);
            globalThis.loaded = [h !== first, first.IsDetached, h.States];
            h.LoadAsync().then(done => loaded.push(done === h, done.AssetObject.text));
        })",
                                                                      "reload.js");
    reload(res.get());
    // The call itself leaves three entries and the promise continuation adds two, so a length of 5
    // means that the load has finished.
    ASSERT_TRUE(FramesUntil("loaded.length === 5"));
    // The old handle, still held by the script, reports that it is detached, while the new one
    // starts again from state 0. The promise resolves with the handle, and the asset is read
    // through it.
    EXPECT_EQ(runtime->Eval<std::string>("JSON.stringify(loaded)", "loaded.js"),
              R"([true,true,0,true,"hello"])");
    EXPECT_TRUE(errors.empty()) << errors[0];
}

// A 404 still calls onResp, with IsHttpSuccess false, an error text and a null body, so a script
// must check the flag and not wait for an exception. Upload is different: a missing file throws
// from the Upload call itself, before any Send. An upload reaches the server as PUT with the
// file's content as its body.
TEST_F(ModuleBindingsTest, ScriptsSendRequestsAndReadTheirResponses) {
    // Creates and sends everything in one call, with each callback set before its Send; the
    // replies come in later frames. CancelAll runs before the other requests are created, so it
    // affects the slow one alone.
    auto send = runtime->Eval<script::Function<void(DefaultHttp*, std::string)>>(R"(
        globalThis.seen = {};
        (http, base) => {
            const Method = MirelFramework.MirelHttpMethod;
            const slow = http.Create(base + '/slow?ms=2000', Method.GET);
            slow.onResp = () => { seen.slow = true; };
            slow.Send();
            http.CancelAll();

            const post = http.Create(base + '/echo', Method.POST).Header('X-Test', 'one').Body('hello');
            post.Timeout = 3;
            post.onResp = r => {
                const echo = JSON.parse(r.body);
                seen.post = [r instanceof MirelFramework.MirelHttpResponseCommon, r.responseCode, r.IsHttpSuccess,
                             r.errorMsg, echo.method, echo.body, echo.headers.some(h => h[1] === 'one'),
                             r.downloadHandler.text === r.body];
            };
            seen.request = [post.Timeout, post.SupportUnTrustCA, typeof post.onResp];
            post.Send();

            const missing = http.Create(base + '/status/404', Method.GET);
            missing.onResp = r => { seen.missing = [r.responseCode, r.IsHttpSuccess, r.errorMsg !== null, r.body]; };
            missing.Send();

            const dl = http.Download(base + '/large?bytes=1000', 'dl/file.bin');
            dl.Response.onProgress = (percent, downloaded, length) => {};
            seen.progressKept = typeof dl.Response.onProgress;
            dl.onResp = r => {
                seen.download = [r instanceof MirelFramework.MirelHttpResponseDownload, r.responseCode,
                                 r.DownloadPath.endsWith('file.bin')];
            };
            dl.Send();

            const up = http.Upload(base + '/echo', 'up.txt');
            up.onResp = r => { const echo = JSON.parse(r.body); seen.upload = [echo.method, echo.body]; };
            up.Send();
            try { http.Upload(base + '/echo', 'missing.txt'); } catch (e) { seen.uploadMissing = true; }
        })",
                                                                                 "http.js");
    send(http.get(), server.Url(""));
    // Catches a throw in the sending code at once, which would otherwise show up as a five-second
    // wait for fields that are never set.
    ASSERT_TRUE(errors.empty()) << errors[0];
    // The four replies may come in any order, so all are awaited. The && chain yields its last
    // operand, an array, and the double negation makes it the bool that Eval expects. The slow
    // field is not waited for; unset, it appears as null in the JSON below, because stringify
    // writes undefined array items that way.
    ASSERT_TRUE(FramesUntil("!!(seen.post && seen.missing && seen.download && seen.upload)")) << Seen();
    // The cancelled request never calls back.
    EXPECT_EQ(
        runtime->Eval<std::string>("JSON.stringify([seen.request, seen.progressKept, seen.uploadMissing,"
                                   " seen.post, seen.missing, seen.download, seen.upload, seen.slow])",
                                   "seen.js"),
        R"([[3,false,"function"],"function",true,[true,200,true,null,"POST","hello",true,true],)"
        R"([404,false,true,null],[true,200,true],["PUT","uploaded"],null])");
    // Checked again because the response callbacks ran during the frames above, after the first
    // check.
    EXPECT_TRUE(errors.empty()) << errors[0];
}

} // namespace
