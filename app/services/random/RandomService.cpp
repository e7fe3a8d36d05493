/*
 * Turns the draws of one owned generator into booleans, signs, integers and floats. Each call
 * advances that generator, so the order of calls decides which values a given seed produces.
 */
#include "app/services/random/RandomService.h"

#include <cmath>
#include <utility>

#include "app/services/random/SubtractiveGenerator.h"

namespace tessera {

RandomService::RandomService(std::int32_t seed) : _random(std::make_unique<SubtractiveGenerator>(seed)) {}

RandomService::RandomService(std::unique_ptr<IRandomGenerator> random) : _random(std::move(random)) {
    if (!_random) {
        throw std::invalid_argument("RandomService needs a generator");
    }
}

bool RandomService::Bool(float chance) { return Float() < chance; }

int RandomService::Int() { return _random->Next(); }

int RandomService::Int(int maxValue) { return _random->Next(maxValue); }

int RandomService::Int(int minValue, int maxValue) { return _random->Next(minValue, maxValue); }

// Next(0, 2) yields 0 or 1, which map to -1 and +1.
int RandomService::Sign() { return _random->Next(0, 2) == 0 ? -1 : 1; }

float RandomService::Float() {
    // A double just below 1 rounds to 1.0f; keep the result below 1.
    const float value = static_cast<float>(_random->NextDouble());
    // nextafter gives the largest float below 1.
    return value < 1.0f ? value : std::nextafter(1.0f, 0.0f);
}

// With bounds 2 and 6, a draw of 0.25 gives 4 * 0.25 + 2 = 3.
float RandomService::Float(float minValue, float maxValue) {
    return (maxValue - minValue) * Float() + minValue;
}

}  // namespace tessera
