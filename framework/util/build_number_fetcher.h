#pragma once
// The application's store build number as text.

#include <string>

namespace MirelFramework::Toolkit {

// Reads the build number of the installed package.
class BuildNumberFetcher {
public:
    // The build number of the installed package as decimal text (engine::Application::BuildNumber).
    static std::string getBuildNumber();
};

} // namespace MirelFramework::Toolkit
