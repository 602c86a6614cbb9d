#include "lumvex/v2/protobuf/syntax/check/LVXPush.hpp"

#include "lumvex/protobuf/LVXPush.pb.h"
#include "lumvex/v2/protobuf/syntax/Validator.internal.hpp"

namespace lumvex::protobuf
{
inline namespace syntax
{
namespace
{
constexpr auto minimum_id_size_ = std::size_t{20};
constexpr auto maximum_id_size_ = std::size_t{116};

auto id_size_fails(std::size_t size) noexcept -> bool
{
    return (minimum_id_size_ > size) || (maximum_id_size_ < size);
}

// An account's inbox or outbox changed: the account, both boxes with their
// hashes and the item that changed them. The documents are not parsed here.
auto check_box(const LVXPush& input, const util::Logger& log) noexcept -> bool
{
    if (input.accountid().empty()) {
        return fail(input, log, "missing accountid");
    }

    if (id_size_fails(input.accountid().size())) {
        return fail(
            input, log, "invalid accountid size",
            static_cast<std::int64_t>(input.accountid().size()));
    }

    if (false == input.has_itemid()) {
        return fail(input, log, "missing itemid");
    }

    if (input.account().empty()) { return fail(input, log, "missing account"); }

    if (input.inbox().empty()) { return fail(input, log, "missing inbox"); }

    if (input.inboxhash().empty()) {
        return fail(input, log, "missing inboxhash");
    }

    if (id_size_fails(input.inboxhash().size())) {
        return fail(
            input, log, "invalid inboxhash size",
            static_cast<std::int64_t>(input.inboxhash().size()));
    }

    if (input.outbox().empty()) { return fail(input, log, "missing outbox"); }

    if (input.outboxhash().empty()) {
        return fail(input, log, "missing outboxhash");
    }

    if (id_size_fails(input.outboxhash().size())) {
        return fail(
            input, log, "invalid outboxhash size",
            static_cast<std::int64_t>(input.outboxhash().size()));
    }

    if (input.item().empty()) { return fail(input, log, "missing item"); }

    return true;
}

// The nymbox changed: only the item, which may be empty.
auto check_nymbox(const LVXPush& input, const util::Logger& log) noexcept
    -> bool
{
    if (false ==
        check_forbidden(
            input, log,
            {
                {input.has_accountid(), "unexpected accountid present"},
                {input.has_itemid(), "unexpected itemid present"},
                {input.has_account(), "unexpected account present"},
                {input.has_inbox(), "unexpected inbox present"},
                {input.has_inboxhash(), "unexpected inboxhash present"},
                {input.has_outbox(), "unexpected outbox present"},
                {input.has_outboxhash(), "unexpected outboxhash present"},
            })) {
        return false;
    }

    if (false == input.has_item()) { return fail(input, log, "missing item"); }

    return true;
}
}  // namespace

auto version_1(const LVXPush& input, const util::Logger& log) -> bool
{
    switch (input.type()) {
    case LVXPUSH_INBOX:
    case LVXPUSH_OUTBOX: {
        return check_box(input, log);
    }
    case LVXPUSH_NYMBOX: {
        return check_nymbox(input, log);
    }
    case LVXPUSH_ERROR: {
    } break;
    }

    return fail(input, log, "Invalid type");
}

LUMVEX_PROTOBUF_SYNTAX_UNDEFINED(LVXPush, (), 2, 20)
LUMVEX_PROTOBUF_SYNTAX_INSTANTIATE_GATE(LVXPush)
}  // namespace syntax
}  // namespace lumvex::protobuf
