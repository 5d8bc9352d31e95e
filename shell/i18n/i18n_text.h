#pragma once
// Text components that show a keyed text of the current language with up to three parameters and
// refresh whenever a language table loads: BaseI18NText and its forms over the plain UI text
// (LegacyII18NText) and the rich-text label (TMProI18nText) on the same scene object.

#include <string>
#include <vector>

#include "platform/engine/component.h"
#include "platform/engine/record.h"
#include "platform/engine/ref.h"
#include "platform/ui/text.h"

namespace NibGame::I18n {

class BaseI18NText : public engine::Component {
public:
    // For the scripts' editor tooling; nothing here reads it.
    static constexpr const char* EditorKey = "EDITOR_LANG_CODE";

    const std::string& Key() const { return _key; }
    // Stores the key without surrounding white space and refreshes; the current key does nothing.
    void SetKey(const std::string& key);
    // Replace the parameters and refresh.
    void SetParam(const std::string& p1);
    void SetParam(const std::string& p1, const std::string& p2);
    void SetParam(const std::string& p1, const std::string& p2, const std::string& p3);
    // Shows the key's text again.
    void Flush();
    // Shows empty text.
    void ClearContent();
    // Show text as it is.
    void SetText(const std::string& text);
    void SetTextDirectly(const std::string& text);
    // The concrete text component (null when the scene object has none).
    engine::ui::Graphic* GetGraphic() { return GetTextObjectImpl(); }

    // The text shown for key with params: the key when the table text is empty, the text formatted
    // with params when there are any, empty text when that format is malformed.
    static std::string TextFor(const std::string& key, const std::vector<std::string>& params);
    // Makes LegacyII18NText and TMProI18nText (fields "_key", "param") usable in scene templates.
    static void RegisterTemplateComponents();

    // The key (also a template field).
    std::string _key;
    // The format parameters; more than three leave the shown text unchanged.
    std::vector<std::string> param;

protected:
    BaseI18NText() = default;
    BaseI18NText(const BaseI18NText& other) : Component(other), _key(other._key), param(other.param) {}

    // Puts the text on the concrete text component.
    virtual void SetTextDirectlyImpl(const std::string& text) = 0;
    // The concrete text component.
    virtual engine::ui::Graphic* GetTextObjectImpl() = 0;

    void OnEnable() override;
    void OnDisable() override;

private:
    void HandleLanguageChange(const std::string& code);
};

// Over the plain UI text of the same scene object.
class LegacyII18NText : public engine::CloneableComponent<LegacyII18NText, BaseI18NText> {
public:
    LegacyII18NText() = default;
    LegacyII18NText(const LegacyII18NText& other) : CloneableComponent(other) {}

    // The text component, found on first use.
    engine::ui::Text* Text();

protected:
    void SetTextDirectlyImpl(const std::string& text) override;
    engine::ui::Graphic* GetTextObjectImpl() override { return Text(); }

private:
    engine::Ref<engine::ui::Text> _text;
};

// Over the rich-text label of the same scene object.
class TMProI18nText : public engine::CloneableComponent<TMProI18nText, BaseI18NText> {
public:
    TMProI18nText() = default;
    TMProI18nText(const TMProI18nText& other) : CloneableComponent(other) {}

    // The label, found on first use.
    engine::ui::RichTextLabel* TmproText();

protected:
    void SetTextDirectlyImpl(const std::string& text) override;
    engine::ui::Graphic* GetTextObjectImpl() override { return TmproText(); }

private:
    engine::Ref<engine::ui::RichTextLabel> tmproText;
};

NIB_RECORD(LegacyII18NText, _key, param)
NIB_RECORD(TMProI18nText, _key, param)

} // namespace NibGame::I18n
