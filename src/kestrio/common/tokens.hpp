#pragma once

#include <QObject>

namespace kestrio::common::tokens
{
Q_NAMESPACE

// The result of importing a custom token.
enum class ImportResult
{
    Ok = 0,
    ChainNotEnabled = 1,
    InvalidAddressFormat = 2,
    UnsupportedChain = 3,
    AlreadyExists = 4,
    TokenNotFound = 5,
    Unknown = 6,
};
Q_ENUM_NS(ImportResult)
}  // namespace kestrio::common::tokens
