#pragma once
// The languages the game ships tables for, and one row of a language table.

#include <cstdint>
#include <string>

#include "platform/engine/enum_names.h"
#include "platform/engine/record.h"

namespace NibGame::I18n {

// A language; the member name is the name of its table.
enum class LangCode : std::int32_t {
    zh_CN = 0,
    en_US = 1,
    de_DE = 2,
    fr_FR = 3,
    it_IT = 4,
    es_ES = 5,
    pl_PL = 6,
    pt_BR = 7,
    tr_TR = 8,
    ja_JP = 9,
    ko_KR = 10,
    zh_TW = 11,
};
NIB_ENUM_NAMES(LangCode, zh_CN, en_US, de_DE, fr_FR, it_IT, es_ES, pl_PL, pt_BR, tr_TR, ja_JP, ko_KR, zh_TW)

// Every LangCode value, in value order.
inline constexpr LangCode kAllLangCodes[] = {
    LangCode::zh_CN, LangCode::en_US, LangCode::de_DE, LangCode::fr_FR, LangCode::it_IT, LangCode::es_ES,
    LangCode::pl_PL, LangCode::pt_BR, LangCode::tr_TR, LangCode::ja_JP, LangCode::ko_KR, LangCode::zh_TW,
};

// True when value is the number of a LangCode member.
constexpr bool IsLangCodeValue(std::int32_t value) {
    return value >= 0 && value <= static_cast<std::int32_t>(LangCode::zh_TW);
}

// One text of a language table.
struct LangItem {
    LangItem() = default;
    LangItem(std::string key, std::string value) : key(std::move(key)), val(std::move(value)) {}

    std::string key;
    std::string val;
};
NIB_RECORD(LangItem, key, val)

} // namespace NibGame::I18n
