#pragma once

#include <atomic>

namespace lumvex::crypto
{
class Parameters;
}  // namespace lumvex::crypto

namespace lumvex::crypto::provider
{
// The key parameters built from the library's defaults, one process-wide
// object that lives until the process exits. The parameters library, which
// sits above the providers, installs it when it loads; until then the short
// RandomKeypair forms, which need it, log an error and answer false.
using DefaultParameters = auto(*)() noexcept -> const crypto::Parameters&;

extern std::atomic<DefaultParameters> default_parameters_;
}  // namespace lumvex::crypto::provider
