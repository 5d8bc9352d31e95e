/*
 * Turns a loaded asset into a language table, passing a LangTextAsset through and reading another
 * data asset's JSON into a new one.
 */
#include "shell/i18n/lang_text_asset.h"

#include "platform/assets/asset_objects.h"

namespace NibGame::I18n {

namespace {

struct LangTable {
    std::vector<LangItem> items;
    std::string langCode;
};
NIB_RECORD(LangTable, items, langCode)

} // namespace

std::shared_ptr<LangTextAsset> LangTextAsset::From(const std::shared_ptr<engine::Object>& asset) {
    if (auto table = std::dynamic_pointer_cast<LangTextAsset>(asset)) {
        return table;
    }
    const auto* data = dynamic_cast<const assets::DataAsset*>(asset.get());
    // A null asset ends here too, since both casts then give null; "items" is read only once known
    // to exist.
    if (data == nullptr || !data->Json().contains("items") || !data->Json()["items"].is_array()) {
        return nullptr;
    }
    LangTable read;
    data->Read(read);
    auto table = std::make_shared<LangTextAsset>(data->Name());
    table->items = std::move(read.items);
    table->langCode = std::move(read.langCode);
    return table;
}

} // namespace NibGame::I18n
