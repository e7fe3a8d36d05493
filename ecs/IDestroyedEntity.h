#pragma once

namespace tessera {

// The Destroyed flag of an entity of either context that has one (App and Game).
class IDestroyedEntity {
  public:
    virtual bool isDestroyed() const = 0;
    virtual void isDestroyed(bool value) = 0;

  protected:
    ~IDestroyedEntity() = default;
};

}  // namespace tessera
