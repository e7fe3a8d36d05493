#pragma once

namespace tessera {

// A screen or popup view with inputs of its own: they listen while it is interactive (from the end
// of a show or resume to the start of a hide, a suspend or a back swipe).
class IModalDelegate {
  public:
    virtual ~IModalDelegate() = default;
    virtual void AddListeners() = 0;
    virtual void RemoveListeners() = 0;
};

}  // namespace tessera
