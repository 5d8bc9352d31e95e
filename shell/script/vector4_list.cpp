/*
 * Create takes a list from the reference pool, and Dispose gives that same shared object back.
 */
#include "shell/script/vector4_list.h"

#include "framework/pool/mirel_ref.h"

namespace NibGame {

std::shared_ptr<Vector4List> Vector4List::Create() {
    return MirelFramework::MirelRef::Spawn<Vector4List>();
}

void Vector4List::Dispose() {
    MirelFramework::MirelRef::Release(shared_from_this());
}

} // namespace NibGame
