#pragma once

#include <atomic>

namespace lumvex
{
class Writer;
}  // namespace lumvex

namespace lumvex::crypto::hd
{
class Path;
}  // namespace lumvex::crypto::hd

namespace lumvex::api::internal
{
// Writes the bytes that identify a path in subaccount ids. The path library,
// which sits above the object factory, installs it when it loads (every
// program holding a path links that file); until then the object factory's
// AccountID(chain, path) logs "failed to serialize path" and gives the null
// account id.
using PathForAccountID =
    auto(*)(const lumvex::crypto::hd::Path& path, Writer&& out) -> bool;

extern std::atomic<PathForAccountID> path_for_account_id_;
}  // namespace lumvex::api::internal
