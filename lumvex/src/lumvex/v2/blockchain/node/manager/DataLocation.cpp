#include "lumvex/v2/blockchain/node/manager/DataLocation.hpp"

#include <cstdint>
#include <cstring>
#include <exception>

#include "lumvex/network/zeromq/message/Frame.hpp"
#include "lumvex/util/Logger.hpp"

namespace lumvex::blockchain::node
{
auto parse_data_location(
    const network::zeromq::Frame& frame,
    util::alloc::Strategy alloc) noexcept -> BlockLocation
{
    const auto bytes = frame.Bytes();

    if (bytes.empty()) { return std::monostate{}; }

    const auto marker = static_cast<std::uint8_t>(bytes.front());
    const auto rest = bytes.substr(1);

    switch (marker) {
    case 0u: {
        auto address = std::uintptr_t{};
        auto size = std::uint64_t{};

        if (rest.size() != (sizeof(std::uint64_t) * 2u)) {
            util::LogAbort()(LVX_LOC)("malformed memory location").Abort();
        }

        static_assert(sizeof(address) <= sizeof(std::uint64_t));
        auto raw = std::uint64_t{};
        std::memcpy(&raw, rest.data(), sizeof(raw));
        std::memcpy(&size, rest.data() + sizeof(raw), sizeof(size));
        address = static_cast<std::uintptr_t>(raw);

        return std::string_view{
            reinterpret_cast<const char*>(address),
            static_cast<std::size_t>(size)};
    }
    case 1u: {
        try {
            return std::make_shared<const base::ByteArray>(rest, alloc.result);
        } catch (const std::exception& e) {
            util::LogAbort()(LVX_LOC)(e.what()).Abort();
        }
    }
    default: {
        util::LogAbort()(LVX_LOC)("unrecognized marker byte").Abort();
    }
    }
}

auto reader(const BlockLocation& location) noexcept -> std::string_view
{
    struct Visitor
    {
        auto operator()(const std::monostate&) const noexcept
            -> std::string_view
        {
            return {};
        }
        auto operator()(const std::string_view& view) const noexcept
            -> std::string_view
        {
            return view;
        }
        auto operator()(const std::shared_ptr<const base::ByteArray>& data)
            const noexcept -> std::string_view
        {
            return data ? data->Bytes() : std::string_view{};
        }
    };

    return std::visit(Visitor{}, location);
}
}  // namespace lumvex::blockchain::node
