#include "test/Vectors.hpp"

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <sstream>

namespace lumvex::test
{
auto DataFile(std::string_view relative) -> std::filesystem::path
{
    const auto* set = std::getenv("LUMVEX_TEST_DATA");
    const auto root = std::filesystem::path{
        ((nullptr == set) || ('\0' == *set)) ? LUMVEX_TEST_DATA_DEFAULT : set};

    return root / relative;
}

auto ReadDataFile(std::string_view relative) -> std::string
{
    const auto path = DataFile(relative);
    auto file = std::ifstream{path, std::ios::binary};

    if (!file) {
        ADD_FAILURE() << "cannot read the known-answer file " << path;

        return {};
    }

    auto text = std::ostringstream{};
    text << file.rdbuf();

    return text.str();
}

auto LoadVectors(std::string_view relative) -> nlohmann::json
{
    const auto text = ReadDataFile(relative);

    if (text.empty()) { return {}; }

    auto out = nlohmann::json::parse(text, nullptr, false);

    if (out.is_discarded()) {
        ADD_FAILURE() << "the known-answer file " << DataFile(relative)
                      << " is not JSON";

        return {};
    }

    return out;
}

auto Rows(const nlohmann::json& set, std::string_view key)
    -> const nlohmann::json&
{
    static const auto none = nlohmann::json::array();
    const auto* rows = &set;

    if (!key.empty()) {
        const auto found = set.is_object() ? set.find(key) : set.end();

        if (set.end() == found) {
            ADD_FAILURE() << "no rows named " << key << " in the vectors";

            return none;
        }

        rows = &*found;
    }

    if (!rows->is_array() || rows->empty()) {
        ADD_FAILURE() << "no rows" << (key.empty() ? "" : " in ") << key;

        return none;
    }

    return *rows;
}
}  // namespace lumvex::test
