#pragma once

class QObject;

namespace kestrio::common
{
class Ownership
{
public:
    // Gives the object native ownership in the QML engine, so that the
    // engine never deletes an object that C++ owns.
    static auto Claim(QObject* object) noexcept -> void;

    Ownership() = delete;
};
}  // namespace kestrio::common
