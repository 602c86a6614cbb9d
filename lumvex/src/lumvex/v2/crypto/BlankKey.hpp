#pragma once

// Blank asymmetric keys for the libraries below the key library (HD seeds,
// a session's services), which answer keys by value but cannot build one.
// The key library installs both makers while the program starts, in the file
// that defines the key handle's constructors and destructor: a program that
// can receive a key links that file, so the makers are there before any
// answer is asked for.

#include <atomic>

#include "lumvex/util/Allocator.hpp"

namespace lumvex::crypto::asymmetric
{
class Key;
}  // namespace lumvex::crypto::asymmetric

namespace lumvex::crypto::asymmetric
{
using BlankKey = auto(*)(util::alloc::Default alloc) noexcept -> Key;

// A blank key.
extern std::atomic<BlankKey> blank_key_;
// A key holding the blank HD key.
extern std::atomic<BlankKey> blank_hd_key_;

// The key maker's answer on alloc; a maker that was never installed is an
// impossible state and ends the process.
auto make_blank(
    const std::atomic<BlankKey>& maker,
    util::alloc::Default alloc) noexcept -> Key;
}  // namespace lumvex::crypto::asymmetric
