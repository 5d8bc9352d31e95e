#pragma once

#include <string>

#include <nlohmann/ordered_map.hpp>

namespace WySdk::Api {

// A text-to-text dictionary that keeps its keys in insertion order.
using TextMap = nlohmann::ordered_map<std::string, std::string>;

} // namespace WySdk::Api
