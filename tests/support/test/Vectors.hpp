#pragma once

#include <filesystem>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

namespace lumvex::test
{
// The known-answer data of the tests (tests/data), found through
// LUMVEX_TEST_DATA or, when that is unset, the folder this build was
// configured with. `relative` is a path below it, such as
// "zmq/z85_curvezmq_vectors.json".

auto DataFile(std::string_view relative) -> std::filesystem::path;

// The file's text; fails the running test and gives an empty text when the
// file cannot be read.
auto ReadDataFile(std::string_view relative) -> std::string;

// The file parsed as JSON; fails the running test and gives an empty value
// when the file cannot be read or parsed.
auto LoadVectors(std::string_view relative) -> nlohmann::json;

// The rows of a set of vectors: the set itself, or its member `key`. Fails
// the running test when there is no row, so a loop over them never passes
// by doing nothing.
auto Rows(const nlohmann::json& set, std::string_view key = {})
    -> const nlohmann::json&;
}  // namespace lumvex::test
