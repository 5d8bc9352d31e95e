/*
 * Turns the engine's numeric build number into decimal text, read anew on each call.
 */
#include "framework/util/build_number_fetcher.h"

#include "platform/engine/application.h"

namespace MirelFramework::Toolkit {

std::string BuildNumberFetcher::getBuildNumber() {
    return std::to_string(engine::Application::BuildNumber());
}

} // namespace MirelFramework::Toolkit
