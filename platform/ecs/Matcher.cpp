/*
 * Builds matchers as normalized values: each slot set is sorted, freed of duplicates and turned
 * into a bit mask and a share of the hash. The public builders all go through With, which copies a
 * matcher, extends one set and calls Update to derive the rest. Matching then needs only the
 * masks, and equality does not depend on the order in which slots were given.
 */
#include "platform/ecs/Matcher.h"

#include <algorithm>

#include "platform/ecs/Entity.h"

namespace ecs {
namespace {

std::vector<int> SortedUnique(std::vector<int> v) {
    std::sort(v.begin(), v.end());
    v.erase(std::unique(v.begin(), v.end()), v.end());
    return v;
}

void HashCombine(std::size_t& seed, std::size_t value) {
    seed ^= value + 0x9e3779b97f4a7c15ULL + (seed << 6) + (seed >> 2);
}

// The salt makes the same slots hash differently in different sets; an empty set hashes to its
// salt.
std::size_t HashSet(const std::vector<int>& v, std::size_t salt) {
    std::size_t h = salt;
    for (int i : v) {
        HashCombine(h, std::hash<int>{}(i));
    }
    return h;
}

// Needs sorted input, because the last slot sets the number of words. Slots 3 and 70 give two
// words, with bit 3 set in the first and bit 6 in the second.
std::vector<std::uint64_t> BitsOf(const std::vector<int>& sortedSlots) {
    std::vector<std::uint64_t> bits;
    if (!sortedSlots.empty()) {
        bits.resize(static_cast<std::size_t>(sortedSlots.back()) / 64 + 1);
        for (int slot : sortedSlots) {
            bits[static_cast<std::size_t>(slot) / 64] |= std::uint64_t{1} << (slot % 64);
        }
    }
    return bits;
}

}  // namespace

Matcher Matcher::AllOf(std::span<const int> indices) {
    return Matcher().With(&Matcher::allOf_, {indices.begin(), indices.end()});
}

Matcher Matcher::AllOf(MatcherList matchers) { return Matcher().With(&Matcher::allOf_, Merge(matchers)); }

Matcher Matcher::AnyOf(std::span<const int> indices) {
    return Matcher().With(&Matcher::anyOf_, {indices.begin(), indices.end()});
}

Matcher Matcher::AnyOf(MatcherList matchers) { return Matcher().With(&Matcher::anyOf_, Merge(matchers)); }

Matcher Matcher::WithAnyOf(std::initializer_list<int> indices) const { return With(&Matcher::anyOf_, indices); }

Matcher Matcher::WithAnyOf(MatcherList matchers) const { return With(&Matcher::anyOf_, Merge(matchers)); }

Matcher Matcher::NoneOf(std::initializer_list<int> indices) const { return With(&Matcher::noneOf_, indices); }

Matcher Matcher::NoneOf(MatcherList matchers) const { return With(&Matcher::noneOf_, Merge(matchers)); }

// Adds to the chosen set rather than replacing it, so any-of 1 followed by any-of 2 accepts either
// slot. The copy keeps the component names.
Matcher Matcher::With(std::vector<int> Matcher::*set, const std::vector<int>& indices) const {
    Matcher m = *this;
    (m.*set).insert((m.*set).end(), indices.begin(), indices.end());
    m.Update();
    return m;
}

// Takes every slot a matcher names, whichever of its three sets holds it.
std::vector<int> Matcher::Merge(MatcherList matchers) {
    std::vector<int> merged;
    for (const Matcher& m : matchers) {
        merged.insert(merged.end(), m.indices_.begin(), m.indices_.end());
    }
    return merged;
}

// Has to run after any change to the three sets. Sorting comes first, since the masks and the hash
// are both computed from the sorted sets.
void Matcher::Update() {
    allOf_ = SortedUnique(std::move(allOf_));
    anyOf_ = SortedUnique(std::move(anyOf_));
    noneOf_ = SortedUnique(std::move(noneOf_));
    std::vector<int> all = allOf_;
    all.insert(all.end(), anyOf_.begin(), anyOf_.end());
    all.insert(all.end(), noneOf_.begin(), noneOf_.end());
    indices_ = SortedUnique(std::move(all));
    allOfBits_ = BitsOf(allOf_);
    anyOfBits_ = BitsOf(anyOf_);
    noneOfBits_ = BitsOf(noneOf_);
    hash_ = HashSet(allOf_, 1);
    HashCombine(hash_, HashSet(anyOf_, 2));
    HashCombine(hash_, HashSet(noneOf_, 3));
}

bool Matcher::Matches(const Entity& entity) const { return Matches(entity.heldSlots()); }

// Empty sets are left out, giving for example AllOf(1, 2).NoneOf(5).
std::string Matcher::ToString() const {
    std::string text;
    auto append = [&](const char* label, const std::vector<int>& set) {
        if (set.empty()) {
            return;
        }
        if (!text.empty()) {
            text += '.';
        }
        text += label;
        text += '(';
        for (std::size_t i = 0; i < set.size(); ++i) {
            if (i > 0) {
                text += ", ";
            }
            const int index = set[i];
            // A slot without a name in the list is printed as its number.
            const bool named = componentNames_ && index >= 0 && static_cast<std::size_t>(index) < componentNames_->size();
            text += named ? (*componentNames_)[static_cast<std::size_t>(index)] : std::to_string(index);
        }
        text += ')';
    };
    append("AllOf", allOf_);
    append("AnyOf", anyOf_);
    append("NoneOf", noneOf_);
    return text;
}

}  // namespace ecs
