// Script access to the encoding of locally stored data: the byte form on script byte buffers and
// the text form on texts.

#include <memory>
#include <string>

#include "framework/codec/base64_processor.h"
#include "framework/codec/byte_processor.h"
#include "platform/script/binding.h"

NIB_SCRIPT_BINDINGS(RegisterCodecBindings) {
    using namespace MirelFramework;
    script::Class<ByteProcessor>("MirelFramework.ByteProcessor")
        .Constructor<>()
        .Method("BeforeSerialize",
                [](ByteProcessor& p, const script::Bytes& data) { return p.BeforeSerialize(data); })
        .Method("AfterDeserialize",
                [](ByteProcessor& p, const script::Bytes& data) { return p.AfterDeserialize(data); });
    script::Class<Base64Processor>("MirelFramework.Base64Processor")
        .Factory([](const ByteProcessor* processor) {
            return std::make_shared<Base64Processor>(processor != nullptr ? *processor : ByteProcessor());
        })
        // A copy: the processor has no state, and a copy outlives the object it came from.
        .Property("ByteProcessor",
                  [](Base64Processor& p) { return std::make_shared<ByteProcessor>(p.ByteProcessor()); })
        .Method("BeforeSerialize",
                [](Base64Processor& p, const std::string& data) { return p.BeforeSerialize(data); })
        .Method("AfterDeserialize",
                [](Base64Processor& p, const std::string& data) { return p.AfterDeserialize(data); });
}
