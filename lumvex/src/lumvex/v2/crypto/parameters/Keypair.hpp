#pragma once

// How crypto parameters hold a key pair. Key pairs live in the key library,
// which sits above this one; it installs these operations while the program
// starts (a program that uses key pairs links the file that does). A
// parameters object that never stored a pair answers Keypair::Null() itself.

#include <atomic>
#include <memory>

namespace lumvex::crypto::asymmetric
{
class Keypair;
}  // namespace lumvex::crypto::asymmetric

namespace lumvex::crypto::internal
{
struct KeypairOperations
{
    // Keypair::Null().
    using Null = auto(*)() noexcept -> const asymmetric::Keypair&;
    // A new copy of the pair on the default memory resource, for destroy_.
    using Copy = auto(*)(const asymmetric::Keypair&) noexcept(false)
                     -> asymmetric::Keypair*;
    using Destroy = auto(*)(asymmetric::Keypair*) noexcept -> void;

    Null null_;
    Copy copy_;
    Destroy destroy_;
};

extern std::atomic<const KeypairOperations*> keypair_operations_;

// Destroys a pair made by KeypairOperations::copy_.
struct KeypairDelete
{
    auto operator()(asymmetric::Keypair* pair) const noexcept -> void;
};

using KeypairOwner = std::unique_ptr<asymmetric::Keypair, KeypairDelete>;
}  // namespace lumvex::crypto::internal
