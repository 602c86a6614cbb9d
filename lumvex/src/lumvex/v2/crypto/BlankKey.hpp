#pragma once

// Blank keys for the libraries below the key libraries (HD seeds, a
// session's services), which answer keys by value but cannot build one.
// Each key library installs its makers while the program starts, in the file
// that defines its key handle's constructors and destructor: a program that
// can receive a key links that file, so the makers are there before any
// answer is asked for.

#include <atomic>

#include "lumvex/util/Allocator.hpp"

namespace lumvex::crypto::asymmetric
{
class Key;
}  // namespace lumvex::crypto::asymmetric

namespace lumvex::crypto::asymmetric::key
{
class HD;
}  // namespace lumvex::crypto::asymmetric::key

namespace lumvex::crypto::symmetric
{
class Key;
}  // namespace lumvex::crypto::symmetric

namespace lumvex::crypto::asymmetric
{
using BlankKey = auto(*)(util::alloc::Default alloc) noexcept -> Key;
using BlankHDKey = auto(*)(util::alloc::Default alloc) noexcept -> key::HD;

// A blank key.
extern std::atomic<BlankKey> blank_key_;
// A key holding the blank HD key.
extern std::atomic<BlankKey> blank_hd_key_;
// A blank key of the HD class.
extern std::atomic<BlankHDKey> blank_hd_;

// The key maker's answer on alloc; a maker that was never installed is an
// impossible state and ends the process.
auto make_blank(
    const std::atomic<BlankKey>& maker,
    util::alloc::Default alloc) noexcept -> Key;
auto make_blank(
    const std::atomic<BlankHDKey>& maker,
    util::alloc::Default alloc) noexcept -> key::HD;
}  // namespace lumvex::crypto::asymmetric

namespace lumvex::crypto::symmetric
{
using BlankKey = auto(*)(util::alloc::Default alloc) noexcept -> Key;

// A blank symmetric key; installed by the symmetric-key library.
extern std::atomic<BlankKey> blank_key_;

// As asymmetric::make_blank.
auto make_blank(
    const std::atomic<BlankKey>& maker,
    util::alloc::Default alloc) noexcept -> Key;
}  // namespace lumvex::crypto::symmetric
