/*
 * Carries calls from the typed C++ templates to the Java bindings. A call is packed as a method
 * name with variant arguments, sent to an instance or class binding, and its result is checked
 * against the type the caller asked for. The base bindings refuse everything, so a derived class
 * has only the members it overrides. Failures all surface as JavaException.
 */
#include "platform/android/Java.h"

#include "platform/android/JavaBinding.h"

namespace android {

namespace {

// Uses the type held at run time. A null reference still counts as "Object", so passing one where
// a String is wanted selects another signature.
std::string_view TypeName(const JavaValue& value) {
    return std::visit([](const auto& held) { return detail::JavaTypeName<std::decay_t<decltype(held)>>(); },
                      value);
}

}  // namespace

// Bindings compare this text literally, so its format is part of the contract: types are joined by
// a comma and a space, and no arguments give "hasVibrator()".
std::string JavaCall::signature() const {
    std::string text(method);
    text += '(';
    for (std::size_t i = 0; i < arguments.size(); ++i) {
        if (i > 0)
            text += ", ";
        text += TypeName(arguments[i]);
    }
    text += ')';
    return text;
}

std::string_view JavaObject::className() const {
    return instance_ == nullptr ? std::string_view("null") : std::string_view(instance_->javaClass().name());
}

// Every call on an object passes through here first, static ones too, because the class is found
// through the instance.
JavaInstance& JavaObject::Target(const JavaCall& call) const {
    if (instance_ == nullptr) {
        throw JavaException("java.lang.NullPointerException: " + call.signature() +
                            " called on a null object");
    }
    return *instance_;
}

JavaValue JavaObject::Invoke(JavaCall call) const { return Target(call).Call(call); }

JavaValue JavaObject::InvokeStatic(JavaCall call) const { return Target(call).javaClass().CallStatic(call); }

// Keeps only the address, so FindJavaClass must return a binding that outlives this object. An
// unknown name throws before the object exists.
JavaClass::JavaClass(std::string_view className) : binding_(&FindJavaClass(className)) {}

std::string_view JavaClass::name() const { return binding_->name(); }

JavaValue JavaClass::InvokeStatic(JavaCall call) const { return binding_->CallStatic(call); }

JavaValue JavaClass::ReadStatic(std::string_view field) const { return binding_->GetStatic(field); }

std::shared_ptr<JavaInstance> JavaClassBinding::New(const JavaCall& constructor) const {
    ThrowNoSuchMethod(constructor, "constructor");
}

JavaValue JavaClassBinding::CallStatic(const JavaCall& call) const {
    ThrowNoSuchMethod(call, "static method");
}

JavaValue JavaClassBinding::GetStatic(std::string_view field) const {
    throw JavaException("java.lang.NoSuchFieldError: no static field " + std::string(field) + " in class " +
                        name_);
}

void JavaClassBinding::ThrowNoSuchMethod(const JavaCall& call, std::string_view kind) const {
    throw JavaException("java.lang.NoSuchMethodError: no " + std::string(kind) + " " + call.signature() +
                        " in class " + name_);
}

JavaValue JavaInstance::Call(const JavaCall& call) { ThrowNoSuchMethod(call); }

void JavaInstance::ThrowNoSuchMethod(const JavaCall& call) const {
    throw JavaException("java.lang.NoSuchMethodError: no method " + call.signature() + " in class " +
                        class_.name());
}

namespace detail {

// Reached when the result variant holds another type than the one requested; even a value returned
// to a caller expecting void ends here.
void ThrowWrongResult(std::string_view what, const JavaValue& result, std::string_view wanted) {
    throw JavaException("java.lang.ClassCastException: " + std::string(what) + " gave " +
                        std::string(TypeName(result)) + ", not " + std::string(wanted));
}

// Lets the constructor template in the header create objects without seeing the definition of a
// binding.
std::shared_ptr<JavaInstance> New(std::string_view className, JavaCall constructor) {
    return FindJavaClass(className).New(constructor);
}

}  // namespace detail

}  // namespace android
