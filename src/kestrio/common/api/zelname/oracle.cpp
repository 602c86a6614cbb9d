#include "kestrio/common/api/zelname/oracle.hpp"

namespace kestrio::common::zelname
{
Oracle::Oracle() noexcept
    : QObject(nullptr)
{
}

Oracle::~Oracle() = default;
}  // namespace kestrio::common::zelname
