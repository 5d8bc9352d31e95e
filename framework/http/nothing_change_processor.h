#pragma once
// The identity processor, registered on every HTTP module as "DefaultProcessor".

#include "framework/http/idata_processor.h"

namespace MirelFramework {

// Hands both bodies on unchanged (moved, not copied), with code 0.
class NothingChangeProcessor : public IDataProcessor {
public:
    ProcessResult ProcessRequest(ByteArray origin) override { return {0, std::move(origin)}; }
    ProcessResult ProcessResponse(ByteArray origin) override { return {0, std::move(origin)}; }
};

} // namespace MirelFramework
