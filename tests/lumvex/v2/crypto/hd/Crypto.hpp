#pragma once

// The library's crypto service with every provider, built once per test
// program (a provider refuses a second instance in one process).

#include <gtest/gtest.h>

#include <memory>

#include "lumvex/api/Settings.hpp"
#include "lumvex/v2/api/crypto/Crypto.internal.hpp"
#include "lumvex/v2/api/paths/Paths.internal.hpp"
#include "lumvex/v2/api/settings/Factory.hpp"
#include "test/TemporaryFolder.hpp"

namespace lumvex::test
{
class CryptoLibrary
{
public:
    static auto Get() -> const api::internal::Crypto&
    {
        static const CryptoLibrary library{};

        return *library.crypto_;
    }

private:
    TemporaryFolder home_{};
    api::internal::Paths paths_{lumvex::factory::Paths(home_.path())};
    api::Settings settings_{
        lumvex::factory::Settings(paths_, paths_.LumvexConfigFilePath())};
    util::alloc::Strategy alloc_{};
    std::unique_ptr<api::internal::Crypto> crypto_{[this] {
        // The registry's start-up report is not what these tests read.
        ::testing::internal::CaptureStdout();
        ::testing::internal::CaptureStderr();
        auto out = lumvex::factory::CryptoAPI(settings_, alloc_);
        (void)::testing::internal::GetCapturedStderr();
        (void)::testing::internal::GetCapturedStdout();

        return out;
    }()};

    CryptoLibrary() = default;
};
}  // namespace lumvex::test
