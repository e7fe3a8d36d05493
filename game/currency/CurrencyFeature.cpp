/*
 * Adds the system that loads the balance ahead of the one that pays into it, so that payments
 * build on the saved coins.
 */
#include "game/currency/CurrencyFeature.h"

#include <memory>

#include "game/currency/CurrencySystems.h"

namespace tessera {

CurrencyFeature::CurrencyFeature(Contexts& contexts) : Feature("CurrencyFeature") {
    Add(std::make_unique<InitializeFlyingCurrencySystem>(contexts));
    Add(std::make_unique<CurrencyUserDataSystem>(contexts));
    Add(std::make_unique<CollectCurrencySystem>(contexts));
    Add(std::make_unique<CashPerLevelSystem>(contexts));
}

}  // namespace tessera
