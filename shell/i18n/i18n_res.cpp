/*
 * Picks the resource module for localization; a given context without one does not fall back to
 * the default host.
 */
#include "shell/i18n/i18n_res.h"

#include "framework/res/imirel_res.h"
#include "shell/default_host_module.h"
#include "shell/mirel_nib.h"

namespace NibGame::I18n {

MirelFramework::IMirelRes* ResModuleOf(MirelNib* context) {
    return context != nullptr ? context->Res() : DefaultHostModule<MirelFramework::IMirelRes>();
}

} // namespace NibGame::I18n
