#pragma once

#include <cstdlib>
#include <fstream>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

namespace lumvex::test
{
// The file under LUMVEX_TEST_DATA, else under the repository's tests/data
// (LUMVEX_SOURCE_DIR); an empty document when neither holds it.
inline auto LoadVectors(std::string_view relative) -> nlohmann::json
{
    for (const auto& [variable, folder] : {std::pair{"LUMVEX_TEST_DATA", ""}, std::pair{"LUMVEX_SOURCE_DIR", "/tests/data"}}) {
        const char* dir = std::getenv(variable);
        if (nullptr == dir) { continue; }
        std::ifstream file{std::string{dir} + folder + "/" + std::string{relative}};
        if (file) { return nlohmann::json::parse(file); }
    }
    return {};
}

inline auto Unhex(std::string_view text) -> std::vector<unsigned char>
{
    std::vector<unsigned char> out{};
    for (std::size_t i = 0; i + 1 < text.size(); i += 2) {
        out.push_back(static_cast<unsigned char>(std::stoi(std::string{text.substr(i, 2)}, nullptr, 16)));
    }
    return out;
}

inline auto Hex(const std::vector<unsigned char>& bytes) -> std::string
{
    static constexpr char digits[] = "0123456789abcdef";
    std::string out{};
    for (const auto c : bytes) {
        out += digits[c >> 4];
        out += digits[c & 15];
    }
    return out;
}
}  // namespace lumvex::test
