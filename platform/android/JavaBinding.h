#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "platform/android/Java.h"

// The Java side of the bridge: what a class lets the bridge construct, call and read.
namespace android {

class JavaClassBinding {
  public:
    explicit JavaClassBinding(std::string name) : name_(std::move(name)) {}
    virtual ~JavaClassBinding() = default;
    JavaClassBinding(const JavaClassBinding&) = delete;
    JavaClassBinding& operator=(const JavaClassBinding&) = delete;

    const std::string& name() const { return name_; }

    // Each throws JavaException unless the class has that constructor, static method or static field;
    // a class has none of them unless it says otherwise.
    virtual std::shared_ptr<JavaInstance> New(const JavaCall& constructor) const;
    virtual JavaValue CallStatic(const JavaCall& call) const;
    virtual JavaValue GetStatic(std::string_view field) const;

  protected:
    [[noreturn]] void ThrowNoSuchMethod(const JavaCall& call, std::string_view kind) const;

  private:
    std::string name_;
};

// The Java side of an object.
class JavaInstance {
  public:
    explicit JavaInstance(const JavaClassBinding& javaClass) : class_(javaClass) {}
    virtual ~JavaInstance() = default;
    JavaInstance(const JavaInstance&) = delete;
    JavaInstance& operator=(const JavaInstance&) = delete;

    const JavaClassBinding& javaClass() const { return class_; }

    // Throws JavaException unless the class has that instance method; it has none unless it says so.
    virtual JavaValue Call(const JavaCall& call);

  protected:
    [[noreturn]] void ThrowNoSuchMethod(const JavaCall& call) const;

  private:
    const JavaClassBinding& class_;
};

// The class of that name on the device; throws JavaException when there is none.
const JavaClassBinding& FindJavaClass(std::string_view name);

}  // namespace android
