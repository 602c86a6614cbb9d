#pragma once

#include <atomic>

namespace lumvex::api::session::crypto
{
class Blockchain;
}  // namespace lumvex::api::session::crypto

namespace lumvex::blockchain::crypto::internal
{
// The handle over the session's blank block-chain service, which the null
// wallet names as its parent. The session library, which sits above this
// one, installs it when it loads (every program holding a session's
// block-chain service links that file); asking the null wallet for its
// parent before then ends the program.
using NullBlockchain = auto(*)() -> const api::session::crypto::Blockchain&;

extern std::atomic<NullBlockchain> null_blockchain_;
}  // namespace lumvex::blockchain::crypto::internal
