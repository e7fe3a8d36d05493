#pragma once

namespace tessera {

// A back-key action: a method without arguments called on its owner. Two actions are equal when
// they call the same method on the same object, so an owner removes its entry by handing over an
// action made anew from itself and the method.
class GoBackAction {
  public:
    // The action that calls (owner.*Method)().
    template <auto Method, class TOwner>
    static GoBackAction Of(TOwner& owner) {
        using Class = typename MethodTraits<decltype(Method)>::Class;
        return GoBackAction(static_cast<Class*>(&owner), &Call<Method, Class>);
    }

    void operator()() const { call_(owner_); }

    friend bool operator==(const GoBackAction&, const GoBackAction&) = default;

  private:
    template <class>
    struct MethodTraits;
    template <class C, class R>
    struct MethodTraits<R (C::*)()> {
        using Class = C;
    };

    // One function per method: its address tells the methods apart.
    template <auto Method, class Class>
    static void Call(void* owner) {
        (static_cast<Class*>(owner)->*Method)();
    }

    GoBackAction(void* owner, void (*call)(void*)) : owner_(owner), call_(call) {}

    void* owner_;
    void (*call_)(void*);
};

}  // namespace tessera
