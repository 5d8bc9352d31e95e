/*
 * Numbers the interface languages from 0 to 14 and lists the same names again for NIB_ENUM_NAMES,
 * so a new language needs an entry in both places.
 */
#pragma once

#include <cstdint>

#include "platform/engine/enum_names.h"

namespace WySdk::Api {

// The native SDK's own user-interface language (SetDefaultLanguage).
enum class WYLocaleLanguageCode : std::int32_t {
    zh_hans = 0,
    zh_hant = 1,
    en = 2,
    ko = 3,
    de = 4,
    fr = 5,
    it = 6,
    ja = 7,
    ru = 8,
    es = 9,
    pl = 10,
    tr = 11,
    ar = 12,
    pt = 13,
    pi = 14,
};
NIB_ENUM_NAMES(WYLocaleLanguageCode, zh_hans, zh_hant, en, ko, de, fr, it, ja, ru, es, pl, tr, ar, pt, pi)

} // namespace WySdk::Api
