#pragma once

// Where the bytes of a block are, as one thread of a node tells another in
// a message frame: nowhere, in memory the process already holds, or in a
// shared copy made from the frame.

#include <memory>
#include <string_view>
#include <variant>

#include "lumvex/base/ByteArray.hpp"
#include "lumvex/util/Allocator.hpp"

namespace lumvex::network::zeromq
{
class Frame;
}  // namespace lumvex::network::zeromq

namespace lumvex::blockchain::node
{
using BlockLocation = std::variant<
    std::monostate,
    std::string_view,
    std::shared_ptr<const base::ByteArray>>;

// An empty frame is nowhere; marker byte 0 then an 8-byte address and an
// 8-byte length (native order) is memory held elsewhere in the process;
// marker byte 1 is the rest of the frame, copied. Frames come only from the
// node's own threads: anything else ends the process.
auto parse_data_location(
    const network::zeromq::Frame& frame,
    util::alloc::Strategy alloc) noexcept -> BlockLocation;
// The bytes of a location; empty for nowhere.
auto reader(const BlockLocation& location) noexcept -> std::string_view;
}  // namespace lumvex::blockchain::node
