#pragma once

#include <atomic>
#include <filesystem>
#include <memory>

#include "lumvex/api/network/Blockchain.hpp"
#include "lumvex/api/network/LVDHT.hpp"
#include "lumvex/util/Allocator.hpp"

namespace lumvex::api
{
class Options;
}  // namespace lumvex::api

namespace lumvex::api::internal
{
class Paths;
class Session;
}  // namespace lumvex::api::internal

namespace lumvex::api::session::internal
{
class Client;
}  // namespace lumvex::api::session::internal

namespace lumvex::blockchain::database
{
class Common;
}  // namespace lumvex::blockchain::database

namespace lumvex::api::network::internal
{
// The null block-chain database, which lies above this library: the library
// of the session's block-chain crypto service installs it while the program
// starts. Reaching the blank network's database without it ends the program.
using NullDatabase = auto(*)() noexcept
                     -> const lumvex::blockchain::database::Common&;

extern std::atomic<NullDatabase> null_database_;
}  // namespace lumvex::api::network::internal

namespace lumvex::api::network::internal
{
// The interface behind Blockchain. These bodies are the blank network: no
// chain is ever enabled.
class Blockchain : public util::pmr::Allocated
{
public:
    static auto Blank(allocator_type alloc) noexcept
        -> util::pmr::unique_ptr<Blockchain>;

    virtual auto clone(allocator_type alloc) const noexcept
        -> util::pmr::unique_ptr<Blockchain>;
    // The common block-chain database of the process: the null database
    // here.
    [[nodiscard]] virtual auto Database() const noexcept
        -> const lumvex::blockchain::database::Common&;
    // Once, while the client session starts.
    virtual auto Init(
        std::shared_ptr<const api::session::internal::Client> client,
        const api::internal::Paths& paths,
        const std::filesystem::path& dataFolder,
        const api::Options& options) noexcept -> void;
    // Once, when the session stops.
    virtual auto Shutdown(util::alloc::Strategy alloc) noexcept -> void;

    [[nodiscard]] auto get_deleter() noexcept -> util::alloc::Delete override;

    explicit Blockchain(allocator_type alloc) noexcept
        : util::pmr::Allocated(alloc)
    {
    }
    Blockchain(const Blockchain&) = delete;
    Blockchain(Blockchain&&) = delete;
    auto operator=(const Blockchain&) -> Blockchain& = delete;
    auto operator=(Blockchain&&) -> Blockchain& = delete;

    ~Blockchain() override = default;
};

// The interface behind LVDHT. These bodies are the blank DHT.
class LVDHT : public util::pmr::Allocated
{
public:
    static auto Blank(allocator_type alloc) noexcept
        -> util::pmr::unique_ptr<LVDHT>;

    virtual auto clone(allocator_type alloc) const noexcept
        -> util::pmr::unique_ptr<LVDHT>;
    // Once, while the session starts.
    virtual auto Start(
        std::shared_ptr<const api::internal::Session> session) noexcept -> void;

    [[nodiscard]] auto get_deleter() noexcept -> util::alloc::Delete override;

    explicit LVDHT(allocator_type alloc) noexcept
        : util::pmr::Allocated(alloc)
    {
    }
    LVDHT(const LVDHT&) = delete;
    LVDHT(LVDHT&&) = delete;
    auto operator=(const LVDHT&) -> LVDHT& = delete;
    auto operator=(LVDHT&&) -> LVDHT& = delete;

    ~LVDHT() override = default;
};
}  // namespace lumvex::api::network::internal
