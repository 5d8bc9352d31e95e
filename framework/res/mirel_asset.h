#pragma once
// MirelAsset<T>: a typed reference to an asset path's shared handle; it starts no load.

#include <memory>
#include <string>

#include "framework/res/asset_handle.h"
#include "framework/res/imirel_res.h"

namespace MirelFramework {

template <class T> class MirelAsset {
public:
    MirelAsset(std::string location, IMirelRes* res) : Location(std::move(location)), _mirelRes(res) {
        if (_mirelRes != nullptr) {
            Handler = _mirelRes->LoadAsset(Location, AssetLoadType::Main);
        }
    }

    // The loaded asset when it is a T; null without a handle, before loading or for another type.
    std::shared_ptr<T> Asset() const {
        return Handler ? std::dynamic_pointer_cast<T>(Handler->AssetObject()) : nullptr;
    }

    std::shared_ptr<AssetHandle> Handler;
    std::string Location;
    IMirelRes* _mirelRes;
};

} // namespace MirelFramework
