#pragma once
// A runtime over an in-memory loader, with the uncaught errors it reports collected.

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/engine/log.h"
#include "platform/script/runtime.h"

namespace scripttest {

// Module texts by path; counts reads so tests can see the cache.
class MapLoader : public script::ILoader {
public:
    std::map<std::string, std::string> files;
    std::map<std::string, int> reads;

    bool FileExists(const std::string& path) override { return files.count(path) != 0; }
    std::optional<std::string> ReadFile(const std::string& path, std::string& debugPath) override {
        auto found = files.find(path);
        if (found == files.end()) {
            return std::nullopt;
        }
        ++reads[path];
        debugPath = "Js/" + path;
        return found->second;
    }
};

class ScriptTest : public ::testing::Test {
protected:
    void SetUp() override { Create(); }

    void Create() {
        runtime = std::make_unique<script::Runtime>(loader);
        runtime->SetErrorHandler([this](const std::string& text) { errors.push_back(text); });
    }

    std::shared_ptr<MapLoader> loader = std::make_shared<MapLoader>();
    std::unique_ptr<script::Runtime> runtime;
    std::vector<std::string> errors;
    engine::CaptureSink log;
};

} // namespace scripttest
