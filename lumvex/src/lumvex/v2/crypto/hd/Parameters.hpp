#pragma once

// What an HD node keeps of the crypto parameters it is made with. The
// parameters library sits above the nodes (its values hold a seed), so the
// nodes copy and read parameters through a hook that library installs while
// the program starts: a program that builds a Parameters links it.

#include <atomic>
#include <cstdint>
#include <memory>

#include "lumvex/crypto/Types.hpp"

namespace lumvex::crypto
{
class Parameters;
}  // namespace lumvex::crypto

namespace lumvex::crypto::hd::internal
{
struct NodeParameters
{
    // One copy shared by a node, its copies and its children; handed to the
    // providers that make key pairs.
    std::shared_ptr<const crypto::Parameters> copy{};
    // The parameters' DefaultKey().
    asymmetric::Algorithm key{
        asymmetric::Algorithm::invalid_asymmetric_algorithm};
    // The parameters' KeyStrength(key); 0 when they name none.
    std::int32_t strength{0};
};

// A null argument asks for the library's default parameters.
using ReadParameters = auto(*)(const crypto::Parameters* parameters) noexcept(
                           false) -> NodeParameters;

extern std::atomic<ReadParameters> read_parameters_;

// Throws std::runtime_error "crypto parameters are not available" when no
// hook is installed.
auto read_parameters(const crypto::Parameters* parameters) noexcept(false)
    -> NodeParameters;
}  // namespace lumvex::crypto::hd::internal
