#pragma once

// What the library needs of a notary session beyond its public handle.

#include <filesystem>
#include <memory>

#include "lumvex/api/session/Notary.hpp"
#include "lumvex/util/Allocator.hpp"
#include "lumvex/v2/api/session/SessionPrivate.hpp"
#include "lumvex/v2/api/session/Session.internal.hpp"

namespace lumvex::api
{
class Crypto;
class Options;
class Settings;
}  // namespace lumvex::api

namespace lumvex::api::internal
{
class Network;
}  // namespace lumvex::api::internal

namespace lumvex::crypto
{
class Parameters;
}  // namespace lumvex::crypto

namespace lumvex::api::session::internal
{
class Notary : virtual public api::internal::Session
{
public:
    [[nodiscard]] virtual auto AsNotaryPublic() const noexcept
        -> const api::session::Notary& = 0;
    // True when the data folder did not exist before the session was built.
    [[nodiscard]] virtual auto FirstTimeInit() const noexcept -> bool = 0;
    // The session's in-process endpoint for notary requests:
    // "inproc://lumvex/" + instance + "/notary/1".
    [[nodiscard]] virtual auto InprocEndpoint() const noexcept
        -> std::string_view = 0;

    // Once, after construction, on the thread that starts the session.
    virtual auto Init() noexcept -> void = 0;
    // Once, after Init; self is this session's own shared handle and must
    // not be empty.
    virtual auto Start(std::shared_ptr<Notary> self) noexcept -> void = 0;

    Notary(const Notary&) = delete;
    Notary(Notary&&) = delete;
    auto operator=(const Notary&) -> Notary& = delete;
    auto operator=(Notary&&) -> Notary& = delete;

    ~Notary() override = default;

protected:
    Notary() = default;
};
}  // namespace lumvex::api::session::internal

namespace lumvex::factory
{
// A notary session with instance number instance, its data in folder, its
// settings in config and its records in what storage opens; what parent
// refers to, network (the process network), crypto and config must outlive
// it. The session is built and initialised; the caller starts it. An
// exception while it is built is logged at error level and gives an empty
// result.
auto NotarySession(
    const api::session::Parent& parent,
    const api::internal::Network& network,
    api::Options&& options,
    const api::Settings& config,
    api::Crypto& crypto,
    const std::filesystem::path& folder,
    const lumvex::crypto::Parameters* parameters,
    int instance,
    bool firstTime,
    const api::session::StorageMaker& storage,
    util::alloc::Strategy alloc) noexcept
    -> std::shared_ptr<api::session::internal::Notary>;
}  // namespace lumvex::factory
