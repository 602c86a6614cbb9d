#pragma once

// Signature-hash types of Bitcoin-family chains and the BIP-143 preimage of
// one input.

#include <array>
#include <cstddef>
#include <cstdint>

#include "lumvex/base/ByteArray.hpp"
#include "lumvex/blockchain/Types.hpp"
#include "lumvex/util/Allocator.hpp"

namespace lumvex::blockchain::style::txo::transaction
{
class Input;
}  // namespace lumvex::blockchain::style::txo::transaction

namespace lumvex::blockchain::style::txo
{
// The base signature-hash type a signer asks for.
enum class SigOption : std::uint8_t {
    All = 0,
    None = 1,
    Single = 2,
};

// The four bytes that end a signature preimage: the flags (base type in the
// low two bits, 0x40 fork id, 0x80 anyone can pay) and a fork id value of 0.
class SigHash
{
public:
    std::array<std::byte, 4> flags_;

    [[nodiscard]] auto AnyoneCanPay() const noexcept -> bool;
    [[nodiscard]] auto begin() const noexcept -> const std::byte*
    {
        return flags_.data();
    }
    [[nodiscard]] auto end() const noexcept -> const std::byte*
    {
        return flags_.data() + flags_.size();
    }
    [[nodiscard]] auto ForkID() const noexcept -> bool;
    [[nodiscard]] auto Type() const noexcept -> SigOption;

    // Chains descended from Bitcoin Cash add the fork-id bit.
    SigHash(
        blockchain::Type chain,
        SigOption option = SigOption::All,
        bool anyoneCanPay = false) noexcept;
};

// The BIP-143 hashes shared by every input of one transaction.
struct Bip143Hashes {
    using Hash = std::array<std::byte, 32>;

    Hash outpoints_{};
    Hash sequences_{};
    Hash outputs_{};
    // The hash of the output whose index equals the signed input's index,
    // for the base type single; zero when there is no such output.
    Hash single_output_{};

    [[nodiscard]] static auto blank() noexcept -> const Hash&;

    // The preimage of one input (the spent output attached to it). Throws
    // std::runtime_error on failure.
    [[nodiscard]] auto Preimage(
        std::size_t index,
        std::size_t outputCount,
        const std::array<std::byte, 4>& version,
        const std::array<std::byte, 4>& locktime,
        const SigHash& sigHash,
        const transaction::Input& input) const noexcept(false)
        -> base::ByteArray;
};
}  // namespace lumvex::blockchain::style::txo
