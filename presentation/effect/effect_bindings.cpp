// Script access to the effect module, its requests and the handles of running effects. Scripts
// name objects where the native side takes transforms.

#include <memory>
#include <string>
#include <vector>

#include "framework/objpool/pool_id.h"
#include "framework/pool/iref.h"
#include "framework/script/vector_values.h"
#include "platform/engine/scene_object.h"
#include "platform/engine/type_registry.h"
#include "platform/script/binding.h"
#include "platform/ui/rect_transform.h"
#include "presentation/effect/default_effect.h"
#include "presentation/effect/effect_params.h"
#include "presentation/effect/effect_state.h"
#include "presentation/effect/effect_state_base.h"
#include "presentation/effect/ieffect.h"
#include "presentation/effect/ieffect_rule.h"
#include "presentation/effect/ieffect_state.h"
#include "presentation/effect/imirel_effect.h"
#include "presentation/effect/ui_effect_params.h"

namespace {

using namespace MirelFramework;

// A null object becomes a null transform, so Bind and Parent can be given an absent object without
// a dereference here.
engine::Transform* TransformOf(engine::SceneObject* obj) {
    return obj ? &obj->GetTransform() : nullptr;
}

} // namespace

// A script creates a request, shapes it with chained calls, passes it to Run and keeps the
// IEffectState that comes back. The bindings follow that path, and a base class bound here comes
// ahead of the classes derived from it.
NIB_SCRIPT_BINDINGS(RegisterEffectBindings) {
    // Scripts may also take the requests from their pools by these names (MirelRef.Spawn).
    engine::TypeRegistry::Register<EffectParams, IRef>("MirelFramework.EffectParams");
    engine::TypeRegistry::Register<MatchEffectParams, EffectParams, IRef>("MirelFramework.MatchEffectParams");
    engine::TypeRegistry::Register<UIEffectParams, EffectParams, IRef>("MirelFramework.UIEffectParams");

    script::Class<IEffect>("MirelFramework.IEffect")
        .Property("IsPlaying", [](IEffect& e) { return e.IsPlaying(); })
        .Property("Duration", [](IEffect& e) { return e.Duration(); });
    // Apply and Reset are not bound; a script picks rules by id on the request, and
    // BaseEffect::OnAttach calls them.
    script::Class<IEffectRule>("MirelFramework.IEffectRule").Property("Name", [](IEffectRule& r) {
        return r.Name();
    });
    // To scripts a factory is a handle to pass on: it can come from DefaultStateFactory and go
    // into a request's Factory, while Spawn is left to the module's Run.
    script::Class<IEffectStateFactory>("MirelFramework.IEffectStateFactory")
        .Property("Name", [](IEffectStateFactory& f) { return f.Name(); });

    // The builders return the request itself, as the class it is.
    script::Class<EffectParams>("MirelFramework.EffectParams")
        .Base<IRef>()
        .StaticMethod("Create", [](const std::string& path) { return EffectParams::Create(path); })
        .Field("EffectDuration", &EffectParams::EffectDuration)
        .Field("EffectPath", &EffectParams::EffectPath)
        .Field("IsDestroyWithOwner", &EffectParams::IsDestroyWithOwner)
        .Field("EffectOffset", &EffectParams::EffectOffset)
        .Field("EffectPosition", &EffectParams::EffectPosition)
        .Field("IsDontFollow", &EffectParams::IsDontFollow)
        .Property("Owner", [](EffectParams& p) { return p.Owner.Get(); })
        .Property("EffectParent", [](EffectParams& p) { return p.EffectParent.Get(); })
        .Property("RuleIds", [](EffectParams& p) { return p.RuleIds; })
        .Property("RuleStatus", &EffectParams::RuleStatus)
        .Method("Path", [](EffectParams& p, const std::string& path) { return &p.Path(path); })
        .Method("Bind",
                [](EffectParams& p, engine::SceneObject* owner) { return &p.Bind(TransformOf(owner)); })
        .Method("DontFollow", [](EffectParams& p, glm::vec3 pos) { return &p.DontFollow(pos); })
        .Method("Duration", [](EffectParams& p, float time) { return &p.Duration(time); })
        .Method("DestroyWithOwner", [](EffectParams& p, bool flag) { return &p.DestroyWithOwner(flag); })
        .Method("Offset", [](EffectParams& p, glm::vec3 offset) { return &p.Offset(offset); })
        .Method("Parent",
                [](EffectParams& p, engine::SceneObject* parent) { return &p.Parent(TransformOf(parent)); })
        .Method("Factory",
                [](EffectParams& p, std::shared_ptr<IEffectStateFactory> factory) {
                    // The by-value parameter is this lambda's own share, so it can be moved into
                    // the request. With no factory set, Run falls back to the module's default.
                    return &p.Factory(std::move(factory));
                })
        .Method("UseRule", [](EffectParams& p, int ruleId) { return &p.UseRule(ruleId); })
        .Method("OnInit", [](EffectParams& p, script::Function<void(IEffect*)> callback) {
            // An empty script function has to become a null native callback. Wrapped in the lambda
            // below, it would look like a set callback although it holds no function.
            if (!callback) {
                return &p.OnInit(nullptr);
            }
            // Captured by value, because the callback is used after this call has returned.
            return &p.OnInit([callback](IEffect* effect) { callback(effect); });
        });

    // Create is bound again so that it goes through MatchEffectParams; the builders of the base
    // stay usable through Base.
    script::Class<MatchEffectParams>("MirelFramework.MatchEffectParams")
        .Base<EffectParams>()
        .StaticMethod("Create", [](const std::string& path) { return MatchEffectParams::Create(path); })
        .Field("Skin", &MatchEffectParams::Skin)
        .Method("UseSkin", [](MatchEffectParams& p, int skin) {
            // Returning the pointer rather than the result of UseSkin keeps the chain on the
            // derived class.
            p.UseSkin(skin);
            return &p;
        });

    script::Class<UIEffectParams>("MirelFramework.UIEffectParams")
        .Base<EffectParams>()
        .StaticMethod("Create", [](const std::string& path) { return UIEffectParams::Create(path); })
        .Field("Masked", &UIEffectParams::Masked)
        .Field("MaskRect", &UIEffectParams::MaskRect)
        .Property("beforeTrans", [](UIEffectParams& p) { return p.beforeTrans.Get(); })
        .Method("RenderAlign",
                [](UIEffectParams& p, engine::ui::RectTransform* rect) {
                    p.RenderAlign(rect);
                    return &p;
                })
        .Method("RenderAfter",
                [](UIEffectParams& p, const std::vector<engine::ui::RectTransform*>& rects) {
                    // The list form and the single form share one script name, so the argument
                    // decides which of the two runs.
                    p.RenderAfter(rects);
                    return &p;
                })
        .Method("RenderAfter",
                [](UIEffectParams& p, engine::ui::RectTransform* rect) {
                    p.RenderAfter(rect);
                    return &p;
                })
        .Method("SetMaskRect", [](UIEffectParams& p, glm::vec4 rect) {
            p.SetMaskRect(rect);
            return &p;
        });

    // DelayStop, Detach and WhenStop return the handle for chaining; Stop returns nothing and ends
    // the chain. Owner is turned from a transform back into its scene object, or null without one,
    // and Tag is the only property with a setter.
    script::Class<IEffectState>("MirelFramework.IEffectState")
        .Method("DelayStop",
                [](IEffectState& s, float duration) {
                    s.DelayStop(duration);
                    return &s;
                })
        .Method("Detach",
                [](IEffectState& s) {
                    s.Detach();
                    return &s;
                })
        .Method("WhenStop",
                [](IEffectState& s, script::Function<void()> callback) {
                    // Unlike in OnInit, an empty function is still wrapped here, so the test for
                    // it has to wait until the callback runs.
                    s.WhenStop([callback] {
                        if (callback) {
                            callback();
                        }
                    });
                    return &s;
                })
        .Method("Stop", [](IEffectState& s) { s.Stop(); })
        .Property("Owner", [](IEffectState& s) { return s.Owner() ? &s.Owner()->Owner() : nullptr; })
        .Property("Effect", [](IEffectState& s) { return s.Effect(); })
        .Property("Config", [](IEffectState& s) { return s.Config(); })
        .Property(
            "Tag", [](IEffectState& s) { return s.Tag(); }, [](IEffectState& s, int tag) { s.SetTag(tag); });
    // IsStopped can be true for a while before the state leaves the module's list, since OnUpdate
    // releases it only when a walk finds it stopped. Update and Release are not bound here; the
    // module's pass calls them.
    script::Class<IEffectStateSupport>("MirelFramework.IEffectStateSupport")
        .Base<IEffectState>()
        .Property("IsStopped", &IEffectStateSupport::IsStopped);
    // PoolId hands out the address of the id the state refers to, not a copy made here.
    script::Class<EffectStateBase>("MirelFramework.EffectStateBase")
        .Base<IEffectStateSupport>()
        .Base<IRef>()
        .Property("PoolId", [](EffectStateBase& s) { return &s.PoolId(); });
    script::Class<EffectState>("MirelFramework.EffectState")
        .Base<EffectStateBase>()
        .Property("EffectGo", &EffectState::EffectGo);

    // In DefaultEffect, GetRule gives null for an id outside 0 to RuleCount - 1, and Run throws on
    // a null request.
    script::Class<IMirelEffect>("MirelFramework.IMirelEffect")
        .Base<IMirelModule>()
        .Property("RuleCount", &IMirelEffect::RuleCount)
        .Method("GetRule", &IMirelEffect::GetRule)
        .Method("RegisterRule", &IMirelEffect::RegisterRule)
        .Method("Run", &IMirelEffect::Run);
    // Reading DefaultStateFactory creates the factory on first access and hands it the pool, so it
    // belongs after OnInitialize. MaxRules goes through a lambda because it is a constant, not a
    // function.
    script::Class<DefaultEffect>("MirelFramework.DefaultEffect")
        .Base<MirelBaseModule>()
        .Base<IMirelEffect>()
        .StaticProperty("MaxRules", [] { return DefaultEffect::MaxRules; })
        .Property("DefaultStateFactory", [](DefaultEffect& m) { return m.DefaultStateFactory(); });
}
