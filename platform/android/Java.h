#pragma once

#include <cstdint>
#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <variant>
#include <vector>

// A stand-in of the bridge to the device's Java classes. Only the classes the headless device has
// exist (see DeviceClasses.h); everything else fails as Java would, with a JavaException.
namespace android {

// Everything Java would throw across the bridge: a class, constructor, method or field that does
// not exist for the given argument types, a result of another type than asked for, a call on a null
// object, and exceptions thrown by the Java code. what() starts with the Java exception's name.
class JavaException : public std::runtime_error {
  public:
    using std::runtime_error::runtime_error;
};

class JavaObject;
class JavaInstance;
class JavaClassBinding;

// A value crossing the bridge: void, boolean, long, String or an object reference (maybe null).
using JavaValue = std::variant<std::monostate, bool, std::int64_t, std::string, JavaObject>;
using JavaArguments = std::vector<JavaValue>;

// One call across the bridge.
struct JavaCall {
    std::string_view method;
    JavaArguments arguments;

    // Java's name of the overload, e.g. "vibrate(long)".
    std::string signature() const;
};

// A reference to a Java object, or null. Copies refer to the same object.
class JavaObject {
  public:
    JavaObject() = default;
    explicit JavaObject(std::shared_ptr<JavaInstance> instance) : instance_(std::move(instance)) {}
    // new className(arguments...)
    template <typename... Args>
    explicit JavaObject(std::string_view className, Args&&... arguments);

    bool isNull() const { return instance_ == nullptr; }
    // The object's class name; "null" for null.
    std::string_view className() const;

    // Instance method `method`; R is void, bool, std::int64_t, std::string or JavaObject.
    template <typename R = void, typename... Args>
    R Call(std::string_view method, Args&&... arguments) const;
    // Static method `method` of the object's class.
    template <typename R = void, typename... Args>
    R CallStatic(std::string_view method, Args&&... arguments) const;

    friend bool operator==(const JavaObject&, const JavaObject&) = default;

  private:
    // The object a call goes to; throws JavaException for null.
    JavaInstance& Target(const JavaCall& call) const;
    JavaValue Invoke(JavaCall call) const;
    JavaValue InvokeStatic(JavaCall call) const;

    std::shared_ptr<JavaInstance> instance_;
};

// The static side of a Java class.
class JavaClass {
  public:
    // Throws JavaException when the device has no class of that name.
    explicit JavaClass(std::string_view className);

    std::string_view name() const;

    template <typename R = void, typename... Args>
    R CallStatic(std::string_view method, Args&&... arguments) const;
    template <typename R>
    R GetStatic(std::string_view field) const;

  private:
    JavaValue InvokeStatic(JavaCall call) const;
    JavaValue ReadStatic(std::string_view field) const;

    const JavaClassBinding* binding_;
};

namespace detail {

template <typename T>
constexpr std::string_view JavaTypeName() {
    if constexpr (std::is_same_v<T, std::monostate>) {
        return "void";
    } else if constexpr (std::is_same_v<T, bool>) {
        return "boolean";
    } else if constexpr (std::is_same_v<T, std::int64_t>) {
        return "long";
    } else if constexpr (std::is_same_v<T, std::string>) {
        return "String";
    } else {
        static_assert(std::is_same_v<T, JavaObject>, "not a type that crosses the bridge");
        return "Object";
    }
}

[[noreturn]] void ThrowWrongResult(std::string_view what, const JavaValue& result, std::string_view wanted);
std::shared_ptr<JavaInstance> New(std::string_view className, JavaCall constructor);

template <typename... Args>
JavaCall MakeCall(std::string_view method, Args&&... arguments) {
    return JavaCall{method, JavaArguments{JavaValue(std::forward<Args>(arguments))...}};
}

// The result as R, or a JavaException naming `what` when it is of another type.
template <typename R>
R ResultAs(JavaValue result, std::string_view what) {
    using Stored = std::conditional_t<std::is_void_v<R>, std::monostate, R>;
    auto* value = std::get_if<Stored>(&result);
    if (value == nullptr)
        ThrowWrongResult(what, result, JavaTypeName<Stored>());
    if constexpr (!std::is_void_v<R>)
        return std::move(*value);
}

}  // namespace detail

template <typename... Args>
JavaObject::JavaObject(std::string_view className, Args&&... arguments)
    : JavaObject(detail::New(className, detail::MakeCall("<init>", std::forward<Args>(arguments)...))) {}

template <typename R, typename... Args>
R JavaObject::Call(std::string_view method, Args&&... arguments) const {
    return detail::ResultAs<R>(Invoke(detail::MakeCall(method, std::forward<Args>(arguments)...)), method);
}

template <typename R, typename... Args>
R JavaObject::CallStatic(std::string_view method, Args&&... arguments) const {
    return detail::ResultAs<R>(InvokeStatic(detail::MakeCall(method, std::forward<Args>(arguments)...)),
                               method);
}

template <typename R, typename... Args>
R JavaClass::CallStatic(std::string_view method, Args&&... arguments) const {
    return detail::ResultAs<R>(InvokeStatic(detail::MakeCall(method, std::forward<Args>(arguments)...)),
                               method);
}

template <typename R>
R JavaClass::GetStatic(std::string_view field) const {
    return detail::ResultAs<R>(ReadStatic(field), field);
}

}  // namespace android
