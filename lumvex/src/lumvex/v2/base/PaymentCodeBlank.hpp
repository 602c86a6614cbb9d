#pragma once

// The blank payment code answers its key and path with the blank HD key and
// the null HD path, and its child and payment keys with a blank
// elliptic-curve key, which the key and HD libraries above this one define.
// The payment code library, which links both, installs them while the
// program starts (in the file that defines the code objects, so a program
// that can hold a code of any version links it); asking the blank code for
// any of them before then is an impossible state and ends the process.

#include <atomic>

#include "lumvex/util/Allocator.hpp"

namespace lumvex::crypto::asymmetric::key
{
class EllipticCurve;
class HD;
}  // namespace lumvex::crypto::asymmetric::key

namespace lumvex::crypto::hd
{
class Path;
}  // namespace lumvex::crypto::hd

namespace lumvex::base::internal
{
struct PaymentCodeBlanks
{
    auto(*key_)() noexcept -> const crypto::asymmetric::key::HD&;
    auto(*path_)() noexcept -> const crypto::hd::Path&;
    auto(*elliptic_curve_)(util::alloc::Default alloc) noexcept
        -> crypto::asymmetric::key::EllipticCurve;
};

extern std::atomic<const PaymentCodeBlanks*> payment_code_blanks_;
}  // namespace lumvex::base::internal
