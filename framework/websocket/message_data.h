#pragma once
// MessageData: one message of the length-and-type framing, as the scripts send and receive it.
//
// A frame on the wire (little-endian): int32 length = payload length + 2, int16 type, payload.

#include <any>
#include <cstdint>
#include <string>
#include <typeinfo>
#include <vector>

#include "platform/engine/errors.h"
#include "platform/engine/object.h"

namespace MirelFramework {

class MessageData {
public:
    MessageData() = default;
    MessageData(std::int32_t type, std::vector<std::uint8_t> data) : type(type), dataBytes(std::move(data)) {}

    // The message type; only its low 16 bits travel, and a received type is the signed 16-bit value.
    std::int32_t type = 0;
    // The payload.
    std::vector<std::uint8_t> dataBytes;
    // A free slot where the scripts keep the decoded form of the payload.
    std::any Data;

    // Data as a T: null when Data is empty. Throws engine::InvalidOperationError when Data holds
    // something else.
    template <class T> T* GetData() {
        if (!Data.has_value()) {
            return nullptr;
        }
        if (T* value = std::any_cast<T>(&Data)) {
            return value;
        }
        throw engine::InvalidOperationError("MessageData.Data holds a " +
                                            std::string(engine::FullTypeName(Data.type())) + ", not a " +
                                            std::string(engine::FullTypeName(typeid(T))));
    }

    // The frame: payload length + 6 bytes. Throws engine::ArgumentError when the payload is too
    // long for the length field.
    std::vector<std::uint8_t> Serialize() const;

    // "type=[<type>] data_length=[<payload length>]".
    std::string ToString() const;
};

} // namespace MirelFramework
