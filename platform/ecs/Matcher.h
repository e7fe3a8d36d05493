#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <initializer_list>
#include <span>
#include <string>
#include <vector>

namespace ecs {

class Entity;

// The slots an entity holds: bit i % 64 of word i / 64 is set when it holds slot i.
using SlotBits = std::span<const std::uint64_t>;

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
    bool Matches(SlotBits held) const noexcept {
        return Covers(held, allOfBits_) && (anyOfBits_.empty() || Meets(held, anyOfBits_)) &&
               !Meets(held, noneOfBits_);
    }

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
    static std::uint64_t Word(SlotBits bits, std::size_t w) noexcept { return w < bits.size() ? bits[w] : 0; }
    static bool Covers(SlotBits held, const std::vector<std::uint64_t>& wanted) noexcept {
        for (std::size_t w = 0; w < wanted.size(); ++w) {
            if ((Word(held, w) & wanted[w]) != wanted[w]) {
                return false;
            }
        }
        return true;
    }
    static bool Meets(SlotBits held, const std::vector<std::uint64_t>& wanted) noexcept {
        for (std::size_t w = 0; w < wanted.size(); ++w) {
            if ((Word(held, w) & wanted[w]) != 0) {
                return true;
            }
        }
        return false;
    }

    std::vector<int> allOf_;
    std::vector<int> anyOf_;
    std::vector<int> noneOf_;
    std::vector<int> indices_;
    std::vector<std::uint64_t> allOfBits_;  // the three sets as slot bits
    std::vector<std::uint64_t> anyOfBits_;
    std::vector<std::uint64_t> noneOfBits_;
    std::size_t hash_ = 0;
    const std::vector<std::string>* componentNames_ = nullptr;
};

struct MatcherHash {
    std::size_t operator()(const Matcher& m) const noexcept { return m.hash(); }
};

}  // namespace ecs
