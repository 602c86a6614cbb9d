#include "lvx/common/crypto/LVSignatureMetadata.hpp"

namespace lumvex
{
LVSignatureMetadata::LVSignatureMetadata(const api::Session& api) noexcept
    : api_(api)
{
}

LVSignatureMetadata::LVSignatureMetadata(
    const LVSignatureMetadata& rhs) noexcept
    : api_(rhs.api_)
    , has_metadata_(rhs.has_metadata_)
    , key_type_(rhs.key_type_)
    , nym_char_(rhs.nym_char_)
    , master_cred_char_(rhs.master_cred_char_)
    , child_cred_char_(rhs.child_cred_char_)
{
}

auto LVSignatureMetadata::operator=(const LVSignatureMetadata& rhs) noexcept
    -> LVSignatureMetadata&
{
    if (this != &rhs) {
        has_metadata_ = rhs.has_metadata_;
        key_type_ = rhs.key_type_;
        nym_char_ = rhs.nym_char_;
        master_cred_char_ = rhs.master_cred_char_;
        child_cred_char_ = rhs.child_cred_char_;
    }

    return *this;
}

auto LVSignatureMetadata::operator==(
    const LVSignatureMetadata& rhs) const noexcept -> bool
{
    return (has_metadata_ == rhs.has_metadata_) &&
           (key_type_ == rhs.key_type_) && (nym_char_ == rhs.nym_char_) &&
           (master_cred_char_ == rhs.master_cred_char_) &&
           (child_cred_char_ == rhs.child_cred_char_);
}
}  // namespace lumvex
