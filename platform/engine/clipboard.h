#pragma once
// The system clipboard (text only). Main thread only.

#include <string>

namespace engine {

// The text copy buffer shared with other applications.
class Clipboard {
public:
    static const std::string& Text();
    static void SetText(std::string text);
};

} // namespace engine
