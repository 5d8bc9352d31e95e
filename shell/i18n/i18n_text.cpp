/*
 * Turns a key and its parameters into shown text: Flush asks TextFor for the formatted text and
 * hands the result to the derived class's label. Enabling a component subscribes it to the table
 * event, so each table load flushes it again; disabling ends that. SetText and ClearContent write
 * to the label only, so the next Flush overwrites them.
 */
#include "shell/i18n/i18n_text.h"

#include "platform/assets/scene_template.h"
#include "platform/engine/errors.h"
#include "platform/engine/format.h"
#include "platform/engine/scene_object.h"
#include "shell/i18n/i18n_manager.h"
#include "shell/text_util.h"

namespace NibGame::I18n {

void BaseI18NText::SetKey(const std::string& key) {
    // Compared before trimming: with "a" stored, " a " passes this test, is stored as "a" again
    // and refreshes.
    if (key == _key) {
        return;
    }
    _key = TrimSpaces(key);
    Flush();
}

void BaseI18NText::SetParam(const std::string& p1) {
    param = {p1};
    Flush();
}

void BaseI18NText::SetParam(const std::string& p1, const std::string& p2) {
    param = {p1, p2};
    Flush();
}

void BaseI18NText::SetParam(const std::string& p1, const std::string& p2, const std::string& p3) {
    param = {p1, p2, p3};
    Flush();
}

void BaseI18NText::Flush() {
    if (param.size() > 3) {
        return;
    }
    SetTextDirectlyImpl(TextFor(_key, param));
}

void BaseI18NText::ClearContent() {
    SetTextDirectlyImpl({});
}

void BaseI18NText::SetText(const std::string& text) {
    SetTextDirectlyImpl(text);
}

void BaseI18NText::SetTextDirectly(const std::string& text) {
    SetTextDirectlyImpl(text);
}

std::string BaseI18NText::TextFor(const std::string& key, const std::vector<std::string>& params) {
    const std::string text = I18nManager::Get(key);
    // Covers entries with empty text; a key the table lacks already comes back from Get as itself.
    if (text.empty()) {
        return key;
    }
    if (params.empty()) {
        return text;
    }
    std::vector<engine::FormatArg> args;
    for (const std::string& p : params) {
        args.push_back(engine::MakeFormatArg(p));
    }
    try {
        return engine::FormatArgs(text, args);
    } catch (const engine::FormatError&) {
        return {};
    }
}

void BaseI18NText::OnEnable() {
    const auto handler = OnLanguageChange::Bind(this, &BaseI18NText::HandleLanguageChange);
    // Removing first keeps one subscription even if OnEnable runs twice without OnDisable between.
    I18nManager::changeEvent().Remove(handler);
    I18nManager::changeEvent().Add(handler);
    // Catches up with a table loaded while this component was disabled and unsubscribed.
    Flush();
}

void BaseI18NText::OnDisable() {
    I18nManager::changeEvent().Remove(OnLanguageChange::Bind(this, &BaseI18NText::HandleLanguageChange));
}

void BaseI18NText::HandleLanguageChange(const std::string&) {
    Flush();
}

void BaseI18NText::RegisterTemplateComponents() {
    assets::RegisterTemplateComponent<LegacyII18NText>("LegacyII18NText");
    assets::RegisterTemplateComponent<TMProI18nText>("TMProI18nText");
}

engine::ui::Text* LegacyII18NText::Text() {
    // Searched again on each call while nothing is found; once found, the component is kept.
    if (!_text && HasOwner()) {
        _text = engine::Ref<engine::ui::Text>(Owner().GetComponent<engine::ui::Text>());
    }
    return _text.Get();
}

void LegacyII18NText::SetTextDirectlyImpl(const std::string& text) {
    if (engine::ui::Text* label = Text()) {
        label->SetText(text);
    }
}

engine::ui::RichTextLabel* TMProI18nText::TmproText() {
    if (!tmproText && HasOwner()) {
        tmproText = engine::Ref<engine::ui::RichTextLabel>(Owner().GetComponent<engine::ui::RichTextLabel>());
    }
    return tmproText.Get();
}

void TMProI18nText::SetTextDirectlyImpl(const std::string& text) {
    if (engine::ui::RichTextLabel* label = TmproText()) {
        label->SetText(text);
    }
}

} // namespace NibGame::I18n
