#include "lumvex/v2/util/eventloop/Queues.hpp"

#include "lumvex/util/Expects.hpp"
#include "lumvex/util/Logger.hpp"

namespace lumvex::util::eventloop
{
namespace
{
template <typename List>
auto move_all(List& from, List& to, bool atEnd) noexcept -> void
{
    // Nodes change hands without copying, so both must use one resource.
    Expects(pmr::same_resource(from.get_allocator(), to.get_allocator()));

    to.splice(atEnd ? to.end() : to.begin(), from);
}
}  // namespace

auto add(Endpoints& from, Endpoints& to, bool atEnd) noexcept -> void
{
    move_all(from, to, atEnd);
}

auto add(Endpoints& from, GuardedEndpoints& to, bool atEnd) noexcept -> void
{
    if (from.empty()) { return; }

    auto lock = std::lock_guard{to.lock_};
    move_all(from, to.data_, atEnd);
}

auto get_all(GuardedEndpoints& from) noexcept -> Endpoints
{
    auto out = Endpoints{from.data_.get_allocator()};
    auto lock = std::lock_guard{from.lock_};
    out.swap(from.data_);

    return out;
}

auto add(
    const Logger& log,
    std::string_view name,
    MessageQueues& from,
    MessageQueues& to,
    bool atEnd,
    const std::source_location& loc) noexcept -> void
{
    for (auto& [index, list] : from) {
        log(loc)(name)(": adding ")(list.size())(
            " messages to output queue for socket index ")(index)
            .Flush();
        move_all(list, to[index], atEnd);
    }
}

auto add(
    const Logger& log,
    std::string_view name,
    MessageQueues& from,
    GuardedMessageQueues& to,
    bool atEnd,
    const std::source_location& loc) noexcept -> void
{
    if (from.empty()) { return; }

    auto lock = std::lock_guard{to.lock_};
    add(log, name, from, to.data_, atEnd, loc);
}
}  // namespace lumvex::util::eventloop
