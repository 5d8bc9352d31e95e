#pragma once
// Text labels: the plain UI text and the rich-text label. Both keep their text and the settings a
// layout or a test reads; nothing is rasterised.

#include <string>
#include <utility>

#include "platform/ui/graphics.h"

namespace engine::ui {

// Where a label's text sits in its rectangle.
enum class TextAnchor {
    UpperLeft = 0,
    UpperCenter = 1,
    UpperRight = 2,
    MiddleLeft = 3,
    MiddleCenter = 4,
    MiddleRight = 5,
    LowerLeft = 6,
    LowerCenter = 7,
    LowerRight = 8,
};

// Plain UI text.
class Text : public CloneableComponent<Text, Graphic> {
public:
    const std::string& text() const { return text_; }
    void SetText(std::string text) { text_ = std::move(text); }

    int fontSize = 14;
    bool bold = false;
    // Whether markup tags such as <b> are interpreted.
    bool supportRichText = true;
    TextAnchor alignment = TextAnchor::UpperLeft;

private:
    std::string text_;
};

// Rich-text label with its own markup and font assets.
class RichTextLabel : public CloneableComponent<RichTextLabel, Graphic> {
public:
    const std::string& text() const { return text_; }
    void SetText(std::string text) { text_ = std::move(text); }

    float fontSize = 36.0f;
    bool richText = true;
    TextAnchor alignment = TextAnchor::UpperLeft;

private:
    std::string text_;
};

} // namespace engine::ui
