#pragma once

#include <QObject>

namespace kestrio::common::zelname
{
// The zelName naming oracle. Its requests and answers are not implemented
// yet (they need the naming service); QML already uses its enumerations.
class Oracle final : public QObject
{
    Q_OBJECT

public:
    enum class FreeNameError
    {
        unknown_error = 0,
        duplicate_request = 1,
        timeout = 2,
        rate_limited = 3,
        pow_error = 4,
    };
    Q_ENUM(FreeNameError)
    enum class FreeNameStatus
    {
        error = 0,
        added_to_nym = 1,
        rejected = 2
    };
    Q_ENUM(FreeNameStatus)
    enum class FreeNameProgress
    {
        requesting_pow_target = 0,
        calculating_pow = 1,
        requesting_name = 2,
        waiting_for_user_approval = 3,
        assigning_name_to_nym = 4,
    };
    Q_ENUM(FreeNameProgress)
    enum class QueryStatus
    {
        valid = 0,
        none = 1,
        timeout = 2
    };
    Q_ENUM(QueryStatus)
    enum class NameStatus
    {
        normal = 0,
        owner_has_changed = 1
    };
    Q_ENUM(NameStatus)

    Oracle() noexcept;
    Oracle(const Oracle&) = delete;
    Oracle(Oracle&&) = delete;
    auto operator=(const Oracle&) -> Oracle& = delete;
    auto operator=(Oracle&&) -> Oracle& = delete;

    ~Oracle() final;
};
}  // namespace kestrio::common::zelname
