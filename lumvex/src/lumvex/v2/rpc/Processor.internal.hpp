#pragma once

#include <string_view>

#include "lumvex/protobuf/Types.hpp"
#include "lumvex/util/Allocator.hpp"

namespace lumvex::api
{
class Context;
}  // namespace lumvex::api

namespace lumvex::rpc::internal
{
// The interface of the RPC processor. These bodies are the blank processor:
// it listens nowhere and answers every command with an empty response.
class Processor : public util::pmr::Allocated
{
public:
    static auto Blank(allocator_type alloc) noexcept
        -> util::pmr::unique_ptr<Processor>;

    virtual auto Listen(std::string_view endpoint) const noexcept -> bool;
    virtual auto Process(
        const protobuf::RPCCommand& command,
        util::alloc::Strategy& alloc) const noexcept -> protobuf::RPCResponse;
    // Starts the processor's loop on context; the blank one has none.
    virtual auto Start(const api::Context& context) noexcept -> bool;

    [[nodiscard]] auto get_deleter() noexcept -> util::alloc::Delete override;

    explicit Processor(allocator_type alloc) noexcept
        : util::pmr::Allocated(alloc)
    {
    }
    Processor(const Processor&) = delete;
    Processor(Processor&&) = delete;
    auto operator=(const Processor&) -> Processor& = delete;
    auto operator=(Processor&&) -> Processor& = delete;

    ~Processor() override = default;
};
}  // namespace lumvex::rpc::internal

namespace lumvex::factory
{
// The context's processor, on the strategy's result resource.
auto RPC(const api::Context& context, util::alloc::Strategy& alloc) noexcept
    -> util::pmr::unique_ptr<rpc::internal::Processor>;
}  // namespace lumvex::factory
