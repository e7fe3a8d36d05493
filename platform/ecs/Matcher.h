#pragma once

#include <cstddef>
#include <functional>
#include <initializer_list>
#include <span>
#include <string>
#include <vector>

namespace ecs {

class Entity;

// Selects entities by the component slots they have: all of one set, any of a second, none of a third.
// Matchers are values; equal matchers (same three sets) select the same group of a context. A matcher
// built from other matchers has no component names, whatever theirs.
class Matcher {
public:
    using MatcherList = std::initializer_list<std::reference_wrapper<const Matcher>>;

    static Matcher AllOf(std::initializer_list<int> indices) { return AllOf(std::span<const int>(indices)); }
    static Matcher AllOf(std::span<const int> indices);
    static Matcher AllOf(MatcherList matchers);
    static Matcher AnyOf(std::initializer_list<int> indices) { return AnyOf(std::span<const int>(indices)); }
    static Matcher AnyOf(std::span<const int> indices);
    static Matcher AnyOf(MatcherList matchers);

    // Copies of this matcher with a further any-of or none-of set.
    Matcher WithAnyOf(std::initializer_list<int> indices) const;
    Matcher WithAnyOf(MatcherList matchers) const;
    Matcher NoneOf(std::initializer_list<int> indices) const;
    Matcher NoneOf(MatcherList matchers) const;

    const std::vector<int>& allOfIndices() const noexcept { return allOf_; }
    const std::vector<int>& anyOfIndices() const noexcept { return anyOf_; }
    const std::vector<int>& noneOfIndices() const noexcept { return noneOf_; }
    // Every slot the matcher names, sorted: the slots whose changes can alter a match.
    const std::vector<int>& indices() const noexcept { return indices_; }

    bool Matches(const Entity& entity) const;

    // Names used only to print the matcher; the array must outlive it.
    void setComponentNames(const std::vector<std::string>* names) noexcept { componentNames_ = names; }
    const std::vector<std::string>* componentNames() const noexcept { return componentNames_; }

    std::size_t hash() const noexcept { return hash_; }
    friend bool operator==(const Matcher& a, const Matcher& b) noexcept {
        return a.hash_ == b.hash_ && a.allOf_ == b.allOf_ && a.anyOf_ == b.anyOf_ && a.noneOf_ == b.noneOf_;
    }

    std::string ToString() const;

private:
    Matcher() = default;
    static std::vector<int> Merge(MatcherList matchers);
    Matcher With(std::vector<int> Matcher::*set, const std::vector<int>& indices) const;
    void Update();

    std::vector<int> allOf_;
    std::vector<int> anyOf_;
    std::vector<int> noneOf_;
    std::vector<int> indices_;
    std::size_t hash_ = 0;
    const std::vector<std::string>* componentNames_ = nullptr;
};

struct MatcherHash {
    std::size_t operator()(const Matcher& m) const noexcept { return m.hash(); }
};

}  // namespace ecs
