#pragma once

#include <set>

#include "lumvex/base/PaymentCode.hpp"

namespace lumvex::blockchain::crypto
{
// The remote payment codes of an account's payment-code channels, by the
// notifications they have seen. A channel with notifications both ways is
// in incoming_ and outgoing_.
struct Notifications
{
    std::set<base::PaymentCode> incoming_{};
    std::set<base::PaymentCode> outgoing_{};
    std::set<base::PaymentCode> neither_{};
};
}  // namespace lumvex::blockchain::crypto
