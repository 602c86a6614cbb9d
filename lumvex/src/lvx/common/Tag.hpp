#pragma once

// An element of the legacy XML-like documents: a name, a text, attributes
// by name and child elements in the order they were added. A nym writes its
// id source into one.

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace lumvex
{
class Tag
{
public:
    using AttributeMap = std::map<std::string, std::string, std::less<>>;

    [[nodiscard]] auto Attributes() const noexcept -> const AttributeMap&
    {
        return attributes_;
    }
    [[nodiscard]] auto Children() const noexcept
        -> const std::vector<std::shared_ptr<Tag>>&
    {
        return children_;
    }
    [[nodiscard]] auto Name() const noexcept -> std::string_view
    {
        return name_;
    }
    [[nodiscard]] auto Text() const noexcept -> std::string_view
    {
        return text_;
    }

    // Replaces the attribute's value when it is there already.
    auto AddAttribute(std::string_view name, std::string_view value) -> void
    {
        attributes_.insert_or_assign(std::string{name}, std::string{value});
    }
    // A null child is not added.
    auto AddTag(std::shared_ptr<Tag> child) -> void
    {
        if (child) { children_.emplace_back(std::move(child)); }
    }

    Tag(std::string_view name, std::string_view text)
        : name_(name)
        , text_(text)
        , attributes_()
        , children_()
    {
    }

private:
    std::string name_;
    std::string text_;
    AttributeMap attributes_;
    std::vector<std::shared_ptr<Tag>> children_;
};
}  // namespace lumvex
