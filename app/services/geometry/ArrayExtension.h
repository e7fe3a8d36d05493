#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <stdexcept>
#include <string>
#include <vector>

namespace tessera {

struct ArrayExtension {
    // The element at index rem size, the default value for an empty array; throws
    // std::out_of_range for a negative index.
    template <typename T>
    static T GetAtIndexWrapped(const std::vector<T>& array, std::int32_t index) {
        if (index < 0) {
            throw std::out_of_range("GetAtIndexWrapped needs a non-negative index, got " +
                                    std::to_string(index));
        }
        if (array.empty()) {
            return T{};
        }
        return array[static_cast<std::size_t>(index) % array.size()];
    }

    // A copy without the first occurrence of element; an unchanged copy when there is none.
    template <typename T>
    static std::vector<T> Remove(const std::vector<T>& source, const T& element) {
        const auto found = std::find(source.begin(), source.end(), element);
        if (found == source.end()) {
            return source;
        }
        return Without(source, static_cast<std::size_t>(found - source.begin()));
    }

    // A copy without the element at index; throws std::out_of_range unless the index lies in the array.
    template <typename T>
    static std::vector<T> RemoveAt(const std::vector<T>& source, std::int32_t index) {
        if (index < 0 || static_cast<std::size_t>(index) >= source.size()) {
            throw std::out_of_range("RemoveAt index " + std::to_string(index) + " outside an array of " +
                                    std::to_string(source.size()));
        }
        return Without(source, static_cast<std::size_t>(index));
    }

  private:
    template <typename T>
    static std::vector<T> Without(const std::vector<T>& source, std::size_t position) {
        const auto at = source.begin() + static_cast<std::ptrdiff_t>(position);
        std::vector<T> result;
        result.reserve(source.size() - 1);
        result.insert(result.end(), source.begin(), at);
        result.insert(result.end(), at + 1, source.end());
        return result;
    }
};

}  // namespace tessera
