#pragma once

#include <cstddef>
#include <string_view>

namespace lumvex_data::table
{
struct Entry
{
    std::string_view path_;
    const unsigned char* data_;
    std::size_t size_;
};

// Every built-in file, sorted by path; made by Embed.cmake.
extern const Entry entries_[];
extern const std::size_t count_;
}  // namespace lumvex_data::table
