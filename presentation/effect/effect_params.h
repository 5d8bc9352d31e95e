#pragma once
// The pooled requests that describe an effect run: EffectParams and its match and UI forms.
// A request belongs to the state made from it and goes back to its pool with that state.

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "framework/pool/iref.h"
#include "platform/engine/ref.h"
#include "platform/engine/scene_object.h"

namespace MirelFramework {

class IEffect;
class IEffectStateFactory;

// A request for one effect run.
class EffectParams : public IRef {
public:
    // A request from its pool with the path set and following switched on.
    static std::shared_ptr<EffectParams> Create(const std::string& path);

    // The object the effect follows and, with IsDestroyWithOwner, lives with.
    engine::Ref<engine::SceneObject> Owner;
    // 0 = the effect's own duration; > 0 = stop once more than this has elapsed; < 0 = no limit.
    float EffectDuration = 0.0f;
    // Asset path of the effect; it names the object pool.
    std::string EffectPath;
    // Stop as soon as the owner is not valid.
    bool IsDestroyWithOwner = false;
    // World-space offset added to every position the effect is given.
    glm::vec3 EffectOffset{0.0f};
    // World position used when not following.
    glm::vec3 EffectPosition{0.0f};
    // The object the effect object goes under; the scene root when none.
    engine::Ref<engine::SceneObject> EffectParent;
    // Stay at EffectPosition + EffectOffset instead of following the owner.
    bool IsDontFollow = false;
    // Stored for scripts; nothing calls it.
    std::function<void(IEffect*)> InitFunc;
    // Rule ids wanted for this run (duplicates allowed).
    std::vector<int> RuleIds;
    // The factory of the state; the module's default one when null.
    std::shared_ptr<IEffectStateFactory> StateFactory;

    // The OR of the bits of RuleIds.
    std::uint32_t RuleStatus() const;

    // Sets the path and clears IsDontFollow.
    EffectParams& Path(const std::string& path);
    // Sets Owner; unless IsDontFollow, also copies its world position into EffectPosition.
    EffectParams& Bind(engine::Transform* trans);
    // Sets EffectPosition and IsDontFollow.
    EffectParams& DontFollow(const glm::vec3& pos);
    EffectParams& Duration(float time);
    EffectParams& DestroyWithOwner(bool flag);
    EffectParams& Offset(const glm::vec3& offset);
    EffectParams& Parent(engine::Transform* trans);
    EffectParams& Factory(std::shared_ptr<IEffectStateFactory> factory);
    // Appends a rule id.
    EffectParams& UseRule(int ruleId);
    EffectParams& OnInit(std::function<void(IEffect*)> callback);

    // Back to a fresh request.
    void OnRelease() override;
};

// A request for an effect of the match scene, with a skin.
class MatchEffectParams : public EffectParams {
public:
    static std::shared_ptr<MatchEffectParams> Create(const std::string& path);

    // The skin to show; -1 = no skin.
    int Skin = -1;

    MatchEffectParams& UseSkin(int skin);
    void OnRelease() override;
};

} // namespace MirelFramework
