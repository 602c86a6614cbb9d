// The tables are looked up without allocating: operator new is counted
// around every lookup.

#include <gtest/gtest.h>

#include <atomic>
#include <cstddef>
#include <cstdlib>
#include <new>

#include "lumvex/protobuf/RPCEnums.pb.h"
#include "lumvex/rpc/message/Types.hpp"

namespace
{
std::atomic<std::size_t> news_{0};
}  // namespace

auto operator new(std::size_t size) -> void*
{
    ++news_;

    if (auto* p = std::malloc((0U == size) ? 1U : size); nullptr != p) {
        return p;
    }

    throw std::bad_alloc{};
}

auto operator delete(void* p) noexcept -> void
{
    std::free(p);
}

auto operator delete(void* p, std::size_t) noexcept -> void
{
    std::free(p);
}

namespace lumvex::rpc::message
{
namespace
{
TEST(RPCTypesAllocation, LookupsAllocateNothing)
{
    auto sink = std::size_t{0};
    const auto before = news_.load();

    for (auto value = 0U; value <= 60U; ++value) {
        sink += print(static_cast<CommandType>(value)).size();
        sink += static_cast<std::size_t>(
            translate(static_cast<CommandType>(value)));
        sink += static_cast<std::size_t>(
            protobuf::translate(static_cast<protobuf::RPCCommandType>(value)));
        sink += print(static_cast<PushType>(value)).size();
        sink +=
            static_cast<std::size_t>(translate(static_cast<PushType>(value)));
        sink += static_cast<std::size_t>(
            protobuf::translate(static_cast<protobuf::RPCPushType>(value)));
        sink += static_cast<std::size_t>(
            translate(static_cast<ResponseCode>(value)));
        sink += static_cast<std::size_t>(
            protobuf::translate(static_cast<protobuf::RPCResponseCode>(value)));
    }

    for (const auto value : {254, 255}) {
        sink += static_cast<std::size_t>(
            protobuf::translate(static_cast<protobuf::RPCResponseCode>(value)));
    }

    sink += static_cast<std::size_t>(translate(ResponseCode::unimplemented));
    sink += static_cast<std::size_t>(translate(ResponseCode::error));

    EXPECT_EQ(news_.load(), before);
    EXPECT_NE(sink, 0U);
}
}  // namespace
}  // namespace lumvex::rpc::message
