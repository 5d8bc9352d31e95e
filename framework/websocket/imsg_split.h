#pragma once
// IMsgSplit: cuts the next message out of a byte stream.

#include <memory>

namespace MirelFramework {

class MemoryStream;
class MessageData;

class IMsgSplit {
public:
    virtual ~IMsgSplit() = default;
    // The next whole message from the stream's position (moved past it), or null when the stream
    // holds no whole message yet (the position is unchanged).
    virtual std::shared_ptr<MessageData> Split(MemoryStream& stream) = 0;
};

} // namespace MirelFramework
