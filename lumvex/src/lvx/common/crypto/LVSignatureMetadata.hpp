#pragma once

// The metadata a legacy signature may carry: which kind of key made it and
// one identifying character each of the signer's nym, master credential and
// child credential. Every asymmetric key owns one, made empty with its
// session.

namespace lumvex::api
{
class Session;
}  // namespace lumvex::api

namespace lumvex
{
class LVSignatureMetadata
{
public:
    // Whether the record holds metadata; false until it is given some.
    [[nodiscard]] auto HasMetadata() const noexcept -> bool
    {
        return has_metadata_;
    }
    // Equal when the flag and the four characters are; the session is not
    // compared.
    [[nodiscard]] auto operator==(const LVSignatureMetadata& rhs) const noexcept
        -> bool;

    // Copies the flag and the characters; the session stays.
    auto operator=(const LVSignatureMetadata& rhs) noexcept
        -> LVSignatureMetadata&;

    explicit LVSignatureMetadata(const api::Session& api) noexcept;
    LVSignatureMetadata(const LVSignatureMetadata& rhs) noexcept;
    LVSignatureMetadata(LVSignatureMetadata&&) = delete;
    auto operator=(LVSignatureMetadata&&) -> LVSignatureMetadata& = delete;
    ~LVSignatureMetadata() = default;

private:
    const api::Session& api_;
    bool has_metadata_{false};
    // 'A', 'E' or 'S' for an authentication, encryption or signing key.
    char key_type_{0};
    char nym_char_{0};
    char master_cred_char_{0};
    char child_cred_char_{0};
};
}  // namespace lumvex
