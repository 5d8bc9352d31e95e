#pragma once
// LangTextAsset: the text table of one language, a data asset of the content
// ("Assets/GameRes/Config/assets_lang_<LangCode>.asset"): {"items": [{"key": ..., "val": ...}],
// "langCode": "en_US"}.

#include <memory>
#include <string>
#include <vector>

#include "platform/engine/object.h"
#include "shell/i18n/lang_code.h"

namespace NibGame::I18n {

class LangTextAsset : public engine::Object {
public:
    explicit LangTextAsset(std::string name = "LangTextAsset") : Object(std::move(name)) {}

    // The texts in table order.
    std::vector<LangItem> items;
    // The name of the table's language.
    std::string langCode;

    // The table an asset holds: the asset itself when it is a LangTextAsset, a new table read from a
    // data asset whose "items" is a list, else null.
    static std::shared_ptr<LangTextAsset> From(const std::shared_ptr<engine::Object>& asset);
};

} // namespace NibGame::I18n
