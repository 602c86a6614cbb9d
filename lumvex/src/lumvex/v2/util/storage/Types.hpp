#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <variant>

#include "lumvex/base/Hash.hpp"
#include "lumvex/util/Bytes.hpp"
#include "lumvex/util/Logger.hpp"

namespace lumvex::util::storage
{
// The key of every stored object and the type of the root hash: unset, the
// 32 bytes of a hash, or a text key. The logger prints it.
using Hash = Logger::StorageHash;

// The two halves of the record store between which garbage collection
// moves the live objects.
enum class Bucket : std::uint8_t
{
    Left = 0,
    Right = 1
};
// The bucket that a load searches first.
enum class Search : std::uint8_t
{
    LeftFirst = 0,
    RightFirst = 1
};
// How a load reports a missing record: verbose at error level, silent at
// trace level only.
enum class ErrorReporting : std::uint8_t
{
    verbose = 0,
    silent = 1
};

// "left" or "right".
auto print(Bucket bucket) noexcept -> std::string_view;
// The other bucket.
auto next(Bucket bucket) noexcept -> Bucket;
auto get_search_order(Bucket bucket) noexcept -> Search;

// The text that index records and logs carry for an unset storage hash.
inline constexpr auto blank_hash_text_ = std::string_view{
    "blankblankblankblankblank"};

// False for an unset hash, an all-zero hash, an empty text key and any hash
// whose bytes are the blank text.
auto is_valid(const Hash& hash) noexcept -> bool;
// The text form for logs and messages: the blank text when unset, the
// hexadecimal text of a hash, the text key itself.
auto to_string(const Hash& hash) noexcept -> std::string;
// Replaces out with the bytes an index record stores for hash: the blank
// text when unset, otherwise the bytes unencoded_view gives.
auto write(const Hash& hash, std::string& out) noexcept -> void;
// The bytes of a storage hash: the 32 bytes of a hash, the characters of a
// text key, an empty view when unset. Valid as long as the hash.
auto unencoded_view(const Hash& hash) noexcept -> ReadView;
// A storage hash from stored bytes: fewer than 32 bytes are unset, exactly
// 32 a hash of those bytes, 64 a hash when they are hexadecimal text and a
// text key otherwise, any other length a text key.
auto read(ReadView bytes) noexcept -> Hash;
}  // namespace lumvex::util::storage
