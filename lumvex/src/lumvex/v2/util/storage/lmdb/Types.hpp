#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <utility>

#include "lumvex/util/Bytes.hpp"

namespace lumvex::base
{
class ByteArray;
}  // namespace lumvex::base

namespace lumvex::util::storage::lmdb
{
// A table number chosen by the user of the database.
using Table = int;
// LMDB flags: environment flags at opening, database flags of a table, put
// flags of a store.
using Flags = unsigned int;
// A table and its LMDB database flags (0: one value per key).
using TableParams = std::pair<Table, Flags>;
// The name under which each table is kept in the environment.
using TableNames = std::map<Table, std::string, std::less<>>;
// Receives one value. The view points into the map and is valid only
// during the call.
using Callback = std::function<void(ReadView)>;
// Receives (key, value); returns false to stop. Views as for Callback.
using ReadCallback = std::function<bool(ReadView, ReadView)>;
// Receives the current value (empty when there is none) and returns the new
// one.
using UpdateCallback = std::function<base::ByteArray(ReadView)>;
// (success, LMDB return code; 0 on success).
using Result = std::pair<bool, int>;

enum class Mode : std::uint8_t
{
    One = 0,       // only the first value of a key
    Multiple = 1,  // every value of a key, in LMDB's order
};
enum class Dir : std::uint8_t
{
    Forward = 0,   // first key to last
    Backward = 1,  // last key to first
};
// Where a top-level read-write transaction may end.
enum class Ends : std::uint8_t
{
    // On any thread: it begins and ends on the database's writer thread,
    // which costs two hand-overs between threads.
    AnyThread = 0,
    // On the thread that began it, which the caller promises; ending it
    // elsewhere ends the process.
    ThisThread = 1,
};

// LMDB's own message for a return code.
auto print_lmdb_error(int code) noexcept -> std::string_view;
// The message for the result's code.
auto print(const Result& result) noexcept -> std::string_view;
}  // namespace lumvex::util::storage::lmdb
