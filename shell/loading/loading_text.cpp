/*
 * Looks the default loading line up anew on each call and keeps no copy here.
 */
#include "shell/loading/loading_text.h"

#include "shell/i18n/i18n_manager.h"

namespace NibGame {

std::string LocalizedLoadingText() {
    return I18n::I18nManager::Get(kLoadingTextKey);
}

} // namespace NibGame
