#pragma once

#include <gtest/gtest.h>

#include <memory>

#include "lumvex/api/Options.hpp"
#include "lumvex/network/zeromq/Context.hpp"
#include "lumvex/util/Allocator.hpp"
#include "network/zeromq/context/Context.internal.hpp"

namespace lumvex::network::zeromq::test
{
// A real ZeroMQ context with its pool, stopped again after each test.
class ContextFixture : public ::testing::Test
{
protected:
    std::shared_ptr<internal::Context> context_{factory::ZMQContext(
        api::Options{},
        nullptr,
        {util::alloc::System(), util::alloc::System()})};

    auto ctx() const noexcept -> const internal::Context& { return *context_; }

    ~ContextFixture() override { context_->Stop(); }
};
}  // namespace lumvex::network::zeromq::test
