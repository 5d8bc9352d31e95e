/*
 * Scripts run here against a real effect module and a real audio module, reached through two
 * static properties of a small script class. The effect side comes from the base fixture's host,
 * while the audio module lives in a second host of its own. SetUp publishes raw pointers to both
 * modules before the script runtime is built, and TearDown drops the runtime before it clears
 * them. Each test evaluates script text and compares one joined string, then checks that the error
 * handler collected nothing.
 */
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "framework/host/mirel_env.h"
#include "platform/audio/sound_engine.h"
#include "platform/script/binding.h"
#include "platform/script/runtime.h"
#include "presentation/audio/wwise_audio.h"
#include "tests/presentation/effect/effect_fixture.h"

namespace {

using MirelFramework::DefaultEffect;
using MirelFramework::Audio::IMirelAudio;
using MirelFramework::Audio::Wwise::WwiseAudio;

// What the application context will offer scripts; here the effect and audio modules.
struct EffectAudioContext {
    // Static, because the script getters capture nothing. The pointers own nothing: the fixture's
    // shared pointers keep both modules alive while scripts run.
    static DefaultEffect* effect;
    static WwiseAudio* audio;
};
DefaultEffect* EffectAudioContext::effect = nullptr;
WwiseAudio* EffectAudioContext::audio = nullptr;

NIB_SCRIPT_BINDINGS(RegisterEffectAudioTestBindings) {
    // The getters read the pointers when a script asks for the property, so every test sees the
    // modules its own SetUp stored.
    script::Class<EffectAudioContext>("Test.EffectAudio")
        .StaticProperty("Effect", [] { return EffectAudioContext::effect; })
        .StaticProperty("Audio", [] { return EffectAudioContext::audio; });
}

// Finds no module at all, so a script can use only the text given to Eval and the registered
// bindings.
class NoModules : public script::ILoader {
public:
    bool FileExists(const std::string&) override { return false; }
    std::optional<std::string> ReadFile(const std::string&, std::string&) override { return std::nullopt; }
};

// The effect host of the effect tests, an audio module that was never loaded, and a script runtime.
class EffectAudioBindingsTest : public nibtest::EffectTest {
protected:
    // The base constructor has already built the effect module by now, so module can be published
    // here.
    void SetUp() override {
        audioModule = std::make_shared<WwiseAudio>();
        audioEnv.AddModule<IMirelAudio>(audioModule);
        audioRoot = engine::SceneObject::Create("audio");
        audioEnv.Initialize(audioRoot.get());
        EffectAudioContext::effect = module.get();
        EffectAudioContext::audio = audioModule.get();
        runtime = std::make_unique<script::Runtime>(std::make_shared<NoModules>());
        runtime->SetErrorHandler([this](const std::string& text) { errors.push_back(text); });
    }
    void TearDown() override {
        // The runtime goes first, while the modules its scripts may still refer to are alive.
        runtime.reset();
        EffectAudioContext::effect = nullptr;
        EffectAudioContext::audio = nullptr;
        audioEnv.Shutdown();
    }

    template <class T> T Eval(const std::string& code) { return runtime->Eval<T>(code, "test.js"); }

    MirelFramework::MirelEnv audioEnv{"Audio"};
    std::shared_ptr<WwiseAudio> audioModule;
    std::shared_ptr<engine::SceneObject> audioRoot;
    std::unique_ptr<script::Runtime> runtime;
    std::vector<std::string> errors;
};

TEST_F(EffectAudioBindingsTest, ScriptsRunAndStopAnEffectThroughTheModule) {
    std::vector<std::string> calls;
    module->RegisterRule(std::make_shared<nibtest::RecordingRule>("glow", &calls));
    // In the joined text GetRule(1) is null and shows as nothing between two commas, because only
    // rule 0 is registered. UseRule(0) reads back as RuleStatus 1. The run of an unregistered path
    // throws, and since the script catches it the error list stays empty.
    EXPECT_EQ(Eval<std::string>(R"(
        const fxm = Test.EffectAudio.Effect;
        const F = MirelFramework;
        globalThis.stops = 0;
        const request = F.EffectParams.Create('Assets/Fx/Spark.prefab').DontFollow({x: 1, y: 2, z: 3})
            .Duration(-1).UseRule(0);
        globalThis.fx = fxm.Run(request).WhenStop(() => { globalThis.stops++; });
        fx.Tag = 7;
        let message = '';
        try { fxm.Run(F.EffectParams.Create('Assets/Fx/None.prefab')); } catch (e) { message = 'threw'; }
        [fxm.RuleCount, fxm.GetRule(0).Name, fxm.GetRule(1), F.DefaultEffect.MaxRules, fx.Tag,
         fx.IsStopped, fx.PoolId.desc, fx.EffectGo !== null, fx.Effect.IsPlaying,
         fx.Config.EffectPosition.y, fx.Config.RuleStatus, fxm.DefaultStateFactory.Name, message].join(','))"),
              "1,glow,,32,7,false,Assets/Fx/Spark.prefab,true,true,2,1,Real,threw");
    Pass();
    // Stop takes effect within the same script: the state is stopped, the callback has run once
    // and the component no longer plays.
    EXPECT_EQ(Eval<std::string>("fx.Stop(); [fx.IsStopped, stops, fx.Effect.IsPlaying].join(',')"),
              "true,1,false");
    EXPECT_TRUE(errors.empty());
}

TEST_F(EffectAudioBindingsTest, ScriptsGetAFinishedStateForAnUnknownGroup) {
    EXPECT_EQ(Eval<std::string>(R"(
        const sound = Test.EffectAudio.Audio;
        const looped = sound.Play('Play_hit', 'Voice', true);
        const params = new MirelFramework.Audio.AudioParams();
        params.Times = 3;
        const withParams = sound.Play('Play_hit', 'Voice', params);
        [looped.IsFinish, looped.PlayingId, looped.EvtName, looped.RefCnt, withParams.IsFinish,
         withParams.Params.Times].join(','))"),
              "true,0,Play_hit,0,true,3");
    // Each of the two Play calls logs its own error, yet both still return a state object that is
    // already finished.
    EXPECT_EQ(log.Count(engine::LogKind::Error, "there is no group named Voice"), 2u);
    EXPECT_TRUE(errors.empty());
}

} // namespace
