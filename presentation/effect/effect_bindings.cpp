// Script access to the effect module, its requests and the handles of running effects. Bound
// classes have no inheritance, so every request form carries the shared builders itself and a
// request argument is taken as any of the three forms. Scripts name objects where the native side
// takes transforms.

#include <memory>
#include <string>
#include <vector>

#include "framework/objpool/pool_id.h"
#include "framework/script/vector_values.h"
#include "platform/engine/scene_object.h"
#include "platform/script/binding.h"
#include "platform/ui/rect_transform.h"
#include "presentation/effect/default_effect.h"
#include "presentation/effect/effect_params.h"
#include "presentation/effect/effect_state.h"
#include "presentation/effect/fake_effect_state.h"
#include "presentation/effect/ieffect.h"
#include "presentation/effect/ieffect_rule.h"
#include "presentation/effect/ieffect_state.h"
#include "presentation/effect/ui_effect_params.h"

namespace MirelFramework {

// A request from a script: any of the bound request forms, or null.
struct ScriptEffectParams {
    std::shared_ptr<EffectParams> params;
};

} // namespace MirelFramework

namespace script {

template <> struct Convert<MirelFramework::ScriptEffectParams> {
    using Base = MirelFramework::EffectParams;

    // Takes v as a T when it is one; false when it is not (or the conversion threw).
    template <class T>
    static bool TryAs(JSContext* cx, JS::HandleValue v, std::shared_ptr<Base>& out, bool& ok) {
        const detail::ClassInfo* info = detail::FindClass(std::type_index(typeid(T)));
        if (info == nullptr || !detail::IsNative(v, info)) {
            return false;
        }
        std::shared_ptr<T> typed;
        ok = Convert<std::shared_ptr<T>>::FromJs(cx, v, typed);
        out = typed;
        return true;
    }
    static bool ToJs(JSContext*, const MirelFramework::ScriptEffectParams&, JS::MutableHandleValue out) {
        out.setNull();
        return true;
    }
    static bool FromJs(JSContext* cx, JS::HandleValue v, MirelFramework::ScriptEffectParams& out) {
        using namespace MirelFramework;
        out.params = nullptr;
        if (v.isNullOrUndefined()) {
            return true;
        }
        bool ok = true;
        const bool found = TryAs<EffectParams>(cx, v, out.params, ok) ||
                           TryAs<MatchEffectParams>(cx, v, out.params, ok) ||
                           TryAs<UIEffectParams>(cx, v, out.params, ok);
        return found ? ok : detail::Throw(cx, "expected an effect request");
    }
    static bool Is(JSContext*, JS::HandleValue v) { return v.isObject() || v.isNullOrUndefined(); }
};

} // namespace script

namespace {

using namespace MirelFramework;

engine::Transform* TransformOf(engine::SceneObject* obj) {
    return obj ? &obj->GetTransform() : nullptr;
}

// The builders every request form shares; each returns the request itself.
template <class T> void AddBuilders(script::Class<T>& cls) {
    cls.Field("EffectDuration", static_cast<float T::*>(&T::EffectDuration))
        .Field("EffectPath", static_cast<std::string T::*>(&T::EffectPath))
        .Field("IsDestroyWithOwner", static_cast<bool T::*>(&T::IsDestroyWithOwner))
        .Field("EffectOffset", static_cast<glm::vec3 T::*>(&T::EffectOffset))
        .Field("EffectPosition", static_cast<glm::vec3 T::*>(&T::EffectPosition))
        .Field("IsDontFollow", static_cast<bool T::*>(&T::IsDontFollow))
        .Property("Owner", [](T& p) { return p.Owner.Get(); })
        .Property("EffectParent", [](T& p) { return p.EffectParent.Get(); })
        .Property("RuleIds", [](T& p) { return p.RuleIds; })
        .Property("RuleStatus", [](T& p) { return p.RuleStatus(); })
        .Method("Path",
                [](T& p, const std::string& path) {
                    p.Path(path);
                    return &p;
                })
        .Method("Bind",
                [](T& p, engine::SceneObject* owner) {
                    p.Bind(TransformOf(owner));
                    return &p;
                })
        .Method("DontFollow",
                [](T& p, glm::vec3 pos) {
                    p.DontFollow(pos);
                    return &p;
                })
        .Method("Duration",
                [](T& p, float time) {
                    p.Duration(time);
                    return &p;
                })
        .Method("DestroyWithOwner",
                [](T& p, bool flag) {
                    p.DestroyWithOwner(flag);
                    return &p;
                })
        .Method("Offset",
                [](T& p, glm::vec3 offset) {
                    p.Offset(offset);
                    return &p;
                })
        .Method("Parent",
                [](T& p, engine::SceneObject* parent) {
                    p.Parent(TransformOf(parent));
                    return &p;
                })
        .Method("Factory",
                [](T& p, std::shared_ptr<IEffectStateFactory> factory) {
                    p.Factory(std::move(factory));
                    return &p;
                })
        .Method("UseRule",
                [](T& p, int ruleId) {
                    p.UseRule(ruleId);
                    return &p;
                })
        .Method("OnInit", [](T& p, script::Function<void(IEffect*)> callback) {
            if (!callback) {
                p.OnInit(nullptr);
            } else {
                p.OnInit([callback](IEffect* effect) { callback(effect); });
            }
            return &p;
        });
}

// The pool id of the state behind a handle; null for a state kind without one.
const PoolId* PoolIdOf(IEffectState& s) {
    auto* state = dynamic_cast<EffectStateBase*>(&s);
    return state != nullptr ? &state->PoolId() : nullptr;
}

} // namespace

NIB_SCRIPT_BINDINGS(RegisterEffectBindings) {
    script::Class<IEffect>("MirelFramework.IEffect")
        .Property("IsPlaying", [](IEffect& e) { return e.IsPlaying(); })
        .Property("Duration", [](IEffect& e) { return e.Duration(); });
    script::Class<IEffectRule>("MirelFramework.IEffectRule").Property("Name", [](IEffectRule& r) {
        return r.Name();
    });
    script::Class<IEffectStateFactory>("MirelFramework.IEffectStateFactory")
        .Property("Name", [](IEffectStateFactory& f) { return f.Name(); });

    auto effectParams = script::Class<EffectParams>("MirelFramework.EffectParams");
    effectParams.StaticMethod("Create", [](const std::string& path) { return EffectParams::Create(path); });
    AddBuilders(effectParams);

    auto matchParams = script::Class<MatchEffectParams>("MirelFramework.MatchEffectParams");
    matchParams
        .StaticMethod("Create", [](const std::string& path) { return MatchEffectParams::Create(path); })
        .Field("Skin", &MatchEffectParams::Skin)
        .Method("UseSkin", [](MatchEffectParams& p, int skin) {
            p.UseSkin(skin);
            return &p;
        });
    AddBuilders(matchParams);

    auto uiParams = script::Class<UIEffectParams>("MirelFramework.UIEffectParams");
    uiParams.StaticMethod("Create", [](const std::string& path) { return UIEffectParams::Create(path); })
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
    AddBuilders(uiParams);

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
            "Tag", [](IEffectState& s) { return s.Tag(); }, [](IEffectState& s, int tag) { s.SetTag(tag); })
        .Property("IsStopped",
                  [](IEffectState& s) {
                      auto* support = dynamic_cast<IEffectStateSupport*>(&s);
                      return support != nullptr && support->IsStopped();
                  })
        .Property("PoolId", [](IEffectState& s) { return PoolIdOf(s); })
        .Property("EffectGo", [](IEffectState& s) {
            auto* real = dynamic_cast<EffectState*>(&s);
            return real ? real->EffectGo() : nullptr;
        });

    script::Class<DefaultEffect>("MirelFramework.DefaultEffect")
        .StaticProperty("MaxRules", [] { return DefaultEffect::MaxRules; })
        .Property("RuleCount", [](DefaultEffect& m) { return m.RuleCount(); })
        .Method("GetRule", [](DefaultEffect& m, int ruleId) { return m.GetRule(ruleId); })
        .Method("RegisterRule",
                [](DefaultEffect& m, std::shared_ptr<IEffectRule> rule) {
                    return m.RegisterRule(std::move(rule));
                })
        .Method("Run", [](DefaultEffect& m, ScriptEffectParams request) { return m.Run(request.params); })
        .Property("DefaultStateFactory", [](DefaultEffect& m) { return m.DefaultStateFactory(); });
}
