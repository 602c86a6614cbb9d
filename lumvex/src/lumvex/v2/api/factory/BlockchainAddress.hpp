#pragma once

#include <atomic>

#include "lumvex/util/Allocator.hpp"
#include "lumvex/util/Bytes.hpp"

namespace lumvex::api
{
class Crypto;
class Factory;
}  // namespace lumvex::api

namespace lumvex::network::blockchain::internal
{
class Address;
}  // namespace lumvex::network::blockchain::internal

namespace lumvex::api::internal
{
// Builds a peer address from the serialised bytes of a BlockchainPeerAddress
// record: a new implementation on the strategy's result allocator, never
// null (the blank one for bytes it refuses, after an error line). The peer
// address library, which sits above the object factory, installs it when it
// loads (every program linking it keeps that file); until then the
// factory's BlockchainAddress logs an error and gives the blank address.
using BlockchainAddressMaker = auto(*)(
                                   const api::Crypto& crypto,
                                   const api::Factory& factory,
                                   ReadView serialized,
                                   util::alloc::Strategy alloc) noexcept
                               -> network::blockchain::internal::Address*;

extern std::atomic<BlockchainAddressMaker> blockchain_address_;
}  // namespace lumvex::api::internal
