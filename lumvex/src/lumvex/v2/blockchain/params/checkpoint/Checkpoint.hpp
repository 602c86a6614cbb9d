#pragma once

// What the system trusts about one block height of a chain without having
// verified it, and the chain data files that hold checkpoints.

#include <boost/container/flat_map.hpp>
#include <filesystem>
#include <string_view>

#include "lumvex/base/ByteArray.hpp"
#include "lumvex/blockchain/Types.hpp"
#include "lumvex/blockchain/Work.hpp"
#include "lumvex/blockchain/block/Position.hpp"
#include "lumvex/blockchain/block/Types.hpp"
#include "lumvex/blockchain/filter/Hash.hpp"
#include "lumvex/blockchain/filter/Types.hpp"

namespace boost::json
{
class object;
}  // namespace boost::json

namespace lumvex::api
{
class Session;
}  // namespace lumvex::api

namespace lumvex::api::internal
{
class Paths;
}  // namespace lumvex::api::internal

namespace lumvex::blockchain::block
{
class Header;
}  // namespace lumvex::blockchain::block

namespace lumvex::blockchain::params
{
struct Checkpoint
{
    template <typename Value>
    using Map = boost::container::flat_map<filter::gcs::Type, Value>;

    // Zero when unknown.
    Time time_{};
    block::Position position_{};
    // Height minus 1 and the parent's hash.
    block::Position prior_{};
    Map<filter::gcs::Header> cfheaders_{};
    Map<filter::gcs::Header> prior_cfheaders_{};
    // Encoded filters; built in for the first block of a chain.
    Map<base::ByteArray> cfilters_{};
    Map<filter::gcs::Hash> cfhashes_{};
    // The serialized block; built in for the first block of a chain.
    base::ByteArray block_{};
    // Accumulated chain work up to this block; null when unknown.
    Work work_{};

    // From a header: its position, time, parent and work. Throws
    // std::runtime_error "invalid position" for a header at the null
    // position.
    [[nodiscard]] static auto Factory(const block::Header& header) noexcept(
        false) -> Checkpoint;

    // Reads the members of a chain data file's checkpoint object present in
    // in, at height. Built-in data only: a member that does not decode ends
    // the process.
    auto Decode(block::Height height, const boost::json::object& in) noexcept
        -> void;
    // Writes the checkpoint object's members into out.
    auto Encode(boost::json::object& out) const noexcept(false) -> void;
    // A known time, parent and work.
    [[nodiscard]] auto IsCurrentFormat() const noexcept -> bool;
    // A filter header, filter hash and (above height 0) parent filter header
    // of the type, none of them null.
    [[nodiscard]] auto IsCurrentFormat(filter::gcs::Type type) const noexcept
        -> bool;
    // Fills this checkpoint from another of the same block: a zero time,
    // an empty block and a null work take the other's; its filter values
    // replace those of the same type. Throws what check_assign_position
    // throws.
    auto Merge(const Checkpoint& other) noexcept(false) -> void;
    // Takes the header's time, parent and work. Throws std::runtime_error
    // "invalid header", "invalid header work", or what
    // check_assign_position throws.
    auto Upgrade(const block::Header& header) noexcept(false) -> void;
    // Stores the filter values of one type. Throws std::runtime_error
    // "invalid parent cfheader" (null, above height 0), "invalid cfheader"
    // or "invalid cfilter hash" (null), or what check_assign_position
    // throws, storing nothing.
    auto Upgrade(
        const block::Position& position,
        filter::gcs::Type type,
        const filter::gcs::Header& prior_cfheader,
        const filter::gcs::Header& cfheader,
        const filter::gcs::Hash& cfhash) noexcept(false) -> void;

    Checkpoint() noexcept;
    // Copies are placed on the default memory resource.
    Checkpoint(const Checkpoint& rhs) noexcept;
    Checkpoint(Checkpoint&& rhs) noexcept;
    auto operator=(const Checkpoint& rhs) noexcept -> Checkpoint&;
    auto operator=(Checkpoint&& rhs) noexcept -> Checkpoint&;
    ~Checkpoint();
};

// Zero or more and divisible by 1000.
auto is_checkpoint(block::Height height) noexcept -> bool;
// The smallest multiple of 1000 above height; 0 for a negative height.
auto next_checkpoint(block::Height height) noexcept -> block::Height;
// An invalid target takes source; an equal target stays. Throws
// std::runtime_error "invalid position" for an invalid source and "wrong
// position: expected <target>,  got<source>" for another valid target.
auto check_assign_position(
    block::Position& target,
    const block::Position& source) noexcept(false) -> void;
// data_folder joined with the checkpoint folder of paths, created with its
// missing parents. Throws std::runtime_error when it cannot be created.
auto checkpoint_directory(
    const api::internal::Paths& paths,
    const std::filesystem::path& data_folder) noexcept(false)
    -> std::filesystem::path;
// The checkpoint folder of the session's data folder, created with its
// missing parents; empty, after an error line, when it cannot be made.
auto checkpoint_directory(const api::Session& api) noexcept
    -> std::filesystem::path;
// The chain's data file, named as its built-in one, in folder; true when
// written. Failures are logged.
auto write_checkpoint(const std::filesystem::path& folder, Type type) noexcept
    -> bool;
// The chain's data file in the session's checkpoint folder.
auto write_checkpoint(const api::Session& api, Type type) noexcept -> bool;
// Every chain's data file, in ascending chain order, continuing after a
// failure; true only when all were written.
auto write_checkpoints(const std::filesystem::path& folder) noexcept -> bool;
}  // namespace lumvex::blockchain::params
