/*
 * Keeps one scene object that carries the frame-rate counter, and adds or removes the label and
 * the timing sampler on it as the switches change. OnInitialize must run before a component can
 * exist; until then the getters fall back to 0, false or -1. OnUpdate drives the sampler, whose
 * results the timing getters read back.
 */
#include "framework/perf/default_perf.h"

#include "framework/host/mirel_env.h"
#include "framework/script/ijs_engine.h"

namespace MirelFramework {

DefaultPerf::~DefaultPerf() {
    if (engine::SceneObject* root = _root.Get()) {
        engine::DestroyImmediate(root);
    }
}

void DefaultPerf::OnInitialize(MirelEnv* env) {
    MirelBaseModule::OnInitialize(env);
    auto root = engine::SceneObject::Create();
    if (engine::SceneObject* hostRoot = env != nullptr ? env->Root() : nullptr) {
        root->SetParent(hostRoot, false);
    }
    _root = root;
    _fpsBehaviour = root->AddComponent<FPSBehaviour>();
    // Applies a value that SetIsShowFPS stored before the object existed; _root must be assigned
    // by now, or the call would return without making the label.
    SetIsShowFPS(_isShowFPS);
}

std::int32_t DefaultPerf::FPSCount() const {
    const FPSBehaviour* counter = _fpsBehaviour.Get();
    return counter != nullptr ? static_cast<std::int32_t>(counter->fps()) : 0;
}

void DefaultPerf::SetIsShowFPS(bool show) {
    _isShowFPS = show;
    engine::SceneObject* root = _root.Get();
    if (root == nullptr) {
        return;
    }
    if (show) {
        if (!_fpsGUI) {
            FPSGUI* gui = root->AddComponent<FPSGUI>();
            gui->Init(this);
            _fpsGUI = gui;
        }
        return;
    }
    if (FPSGUI* gui = _fpsGUI.Get()) {
        engine::DestroyImmediate(gui);
    }
    _fpsGUI.Reset();
}

void DefaultPerf::EnableFrameTime(bool isEnable) {
    if (isEnable) {
        engine::SceneObject* root = _root.Get();
        // Without the object the request is dropped, not remembered, unlike SetIsShowFPS.
        if (!_frameTimeSampler && root != nullptr) {
            _frameTimeSampler = root->AddComponent<FrameTimingSample>();
        }
        return;
    }
    if (FrameTimingSample* sampler = _frameTimeSampler.Get()) {
        engine::Destroy(sampler);
    }
    // Clearing the handle at once lets EnableFrameTime(true) add a new sampler in the same frame,
    // while the old one still awaits destruction.
    _frameTimeSampler.Reset();
}

bool DefaultPerf::IsShowFrameTiming() const {
    const FrameTimingSample* sampler = _frameTimeSampler.Get();
    return sampler != nullptr && sampler->EnableGUI;
}

void DefaultPerf::SetIsShowFrameTiming(bool show) {
    if (FrameTimingSample* sampler = _frameTimeSampler.Get()) {
        sampler->EnableGUI = show;
    }
}

bool DefaultPerf::IsFrameTimeReady() const {
    const FrameTimingSample* sampler = _frameTimeSampler.Get();
    return sampler != nullptr && sampler->isDataReady();
}

std::int32_t DefaultPerf::CPUFrameTime() const {
    // Readiness implies a non-null sampler, so the dereference needs no check of its own.
    return IsFrameTimeReady() ? _frameTimeSampler->CPUFrameTime() : -1;
}

std::int32_t DefaultPerf::GPUFrameTime() const {
    return IsFrameTimeReady() ? _frameTimeSampler->GPUFrameTime() : -1;
}

void DefaultPerf::GCCollect() {
    IJsEngine* js = Env() != nullptr ? Env()->GetModule<IJsEngine>() : nullptr;
    if (js != nullptr) {
        js->RequestFullGC();
    }
}

void DefaultPerf::OnUpdate(float deltaTime) {
    (void)deltaTime;
    if (FrameTimingSample* sampler = _frameTimeSampler.Get()) {
        sampler->DoUpdate();
    }
}

} // namespace MirelFramework
