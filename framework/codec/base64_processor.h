#pragma once
// Base64Processor: the text encoding of locally stored data, the Base64 text of the ByteProcessor
// encoding of the text's UTF-8 bytes. No state of its own; any thread.

#include <string>
#include <string_view>

#include "framework/codec/byte_processor.h"

namespace MirelFramework {

class Base64Processor {
public:
    explicit Base64Processor(const MirelFramework::ByteProcessor& processor) : processor_(processor) {}

    // The byte encoding this processor wraps.
    const MirelFramework::ByteProcessor& ByteProcessor() const { return processor_; }

    // The Base64 text of the byte encoding of data. Throws engine::InvalidOperationError when the
    // deployment secrets cannot be read.
    std::string BeforeSerialize(std::string_view data) const;
    // The text that BeforeSerialize encoded. Text that is not Base64, whose bytes do not decode, or
    // whose decoded bytes are not valid UTF-8 comes back unchanged. Throws only
    // engine::InvalidOperationError, when the deployment secrets cannot be read.
    std::string AfterDeserialize(std::string_view data) const;

private:
    MirelFramework::ByteProcessor processor_;
};

// True when bytes are well-formed UTF-8 (no overlong forms, surrogates or values past U+10FFFF).
bool IsValidUtf8(ByteSpan bytes);

} // namespace MirelFramework
