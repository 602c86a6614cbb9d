// What a chain node shares with its parts: block locations carried in
// frames between its threads, and the shared state before and after the
// node that owns it is recorded.

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <memory>
#include <memory_resource>
#include <stdexcept>
#include <string>
#include <variant>

#include "lumvex/blockchain/node/Config.hpp"
#include "lumvex/blockchain/node/Endpoints.hpp"
#include "lumvex/network/zeromq/message/Frame.hpp"
#include "lumvex/v2/blockchain/block/Node.internal.hpp"
#include "lumvex/v2/blockchain/node/manager/DataLocation.hpp"
#include "lumvex/v2/blockchain/node/manager/Shared.hpp"

namespace
{
using lumvex::blockchain::node::BlockLocation;
using lumvex::blockchain::node::parse_data_location;
using lumvex::blockchain::node::reader;

auto frame(const std::string& bytes) -> lumvex::network::zeromq::Frame
{
    return lumvex::factory::ZMQFrame(bytes.data(), bytes.size());
}

auto memory(const std::string& held) -> std::string
{
    auto out = std::string(1, '\0');
    const auto address = static_cast<std::uint64_t>(
        reinterpret_cast<std::uintptr_t>(held.data()));
    const auto size = static_cast<std::uint64_t>(held.size());
    out.append(reinterpret_cast<const char*>(&address), sizeof(address));
    out.append(reinterpret_cast<const char*>(&size), sizeof(size));

    return out;
}
}  // namespace

TEST(BlockchainNodeManager, BlockLocationsInFrames)
{
    auto resource = std::pmr::monotonic_buffer_resource{};
    const auto alloc = lumvex::util::alloc::Strategy{&resource, &resource};
    const auto held = std::string{"block bytes held by the process"};

    {
        SCOPED_TRACE("nowhere");
        const auto location = parse_data_location(frame({}), alloc);
        EXPECT_TRUE(std::holds_alternative<std::monostate>(location));
        EXPECT_TRUE(reader(location).empty());
    }
    {
        SCOPED_TRACE("memory held elsewhere");
        const auto location = parse_data_location(frame(memory(held)), alloc);
        ASSERT_TRUE(std::holds_alternative<std::string_view>(location));
        EXPECT_EQ(reader(location).data(), held.data());
        EXPECT_EQ(reader(location), held);
    }
    {
        SCOPED_TRACE("a copy of the frame");
        auto location = BlockLocation{};
        {
            const auto f = frame(std::string{"\x01"} + held);
            location = parse_data_location(f, alloc);
        }
        ASSERT_TRUE(std::holds_alternative<
                    std::shared_ptr<const lumvex::base::ByteArray>>(location));
        EXPECT_EQ(reader(location), held);
    }
    {
        SCOPED_TRACE("a marker alone is an empty copy");
        const auto location = parse_data_location(frame("\x01"), alloc);
        EXPECT_TRUE(reader(location).empty());
    }
}

TEST(BlockchainNodeManagerDeathTest, UnknownMarkersEndTheProcess)
{
    const auto held = std::string{"x"};

    for (const auto& bytes :
         {std::string{"\x02"}, std::string{"\xff\x00", 2},
          memory(held).substr(0, 9)}) {
        EXPECT_DEATH(
            (void)parse_data_location(frame(bytes), {}),
            "unrecognized marker byte|malformed memory location");
    }
}

TEST(BlockchainNodeManager, SharedStateBeforeAndAfterInit)
{
    auto shared = std::make_shared<lumvex::blockchain::node::Shared>();
    EXPECT_THROW((void)shared->GetShared(), std::runtime_error);
    EXPECT_EQ(shared->Chain(), lumvex::blockchain::Type::UnknownBlockchain);
    EXPECT_EQ(
        shared->Profile(), lumvex::blockchain::node::Config::Blank().profile_);
    EXPECT_TRUE(shared->Endpoints().shutdown_.empty());
    EXPECT_TRUE(shared->GetTransactions().empty());
    EXPECT_FALSE(shared->ShuttingDown());

    auto node = std::make_shared<lumvex::blockchain::internal::Node>(
        lumvex::util::alloc::Default{});
    shared->Init(nullptr, node, shared);
    EXPECT_EQ(shared->GetShared(), node);
    // The state never keeps its node alive.
    node.reset();
    EXPECT_THROW((void)shared->GetShared(), std::runtime_error);
}
