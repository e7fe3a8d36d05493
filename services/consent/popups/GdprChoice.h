#pragma once

#include <optional>

#include "ecs/Contexts.h"

namespace tessera {

// The advertising and analytics consent the player chose in the opt-out popup.
struct GdprChoice {
    bool Advertising = false;
    bool Analytics = false;

    // Replaces GdprAdvertising and GdprAnalytics with OptIn or OptOut (the consent feature saves them).
    void Save(AppContext& app) const;
    bool ConsentsToAll() const { return Advertising && Analytics; }

    // A refusal waiting for the player's confirmation: handed from the opt-out popup to the
    // confirmation screen it opens, and back when the player goes back to the popup.
    static std::optional<GdprChoice>& AwaitingConfirmation();
};

// The saved decisions; NotAffected before there are any.
GdprStatus SavedAdvertising(AppContext& app);
GdprStatus SavedAnalytics(AppContext& app);
GdprStatus SavedAge(AppContext& app);

inline GdprStatus ToGdprStatus(bool consent) { return consent ? GdprStatus::OptIn : GdprStatus::OptOut; }

}  // namespace tessera
