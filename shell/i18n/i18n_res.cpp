#include "shell/i18n/i18n_res.h"

#include "framework/host/mirel_env.h"
#include "framework/host/mirel_envs.h"
#include "framework/res/imirel_res.h"
#include "shell/mirel_nib.h"

namespace NibGame::I18n {

MirelFramework::IMirelRes* ResModuleOf(MirelNib* context) {
    if (context != nullptr) {
        return context->Res();
    }
    MirelFramework::MirelEnv* env = MirelFramework::MirelEnvs::defaultEnv;
    return env != nullptr ? env->GetModule<MirelFramework::IMirelRes>() : nullptr;
}

} // namespace NibGame::I18n
