#pragma once

#include <exception>
#include <string>

namespace ecs {

// Every error of the framework carries a message and a hint on how to avoid it.
class Error : public std::exception {
public:
    Error(std::string message, std::string hint)
        : message_(std::move(message)), hint_(std::move(hint)), what_(message_ + "\n" + hint_) {}

    const std::string& message() const noexcept { return message_; }
    const std::string& hint() const noexcept { return hint_; }
    const char* what() const noexcept override { return what_.c_str(); }

private:
    std::string message_;
    std::string hint_;
    std::string what_;
};

// Misuse of an entity's components: adding a present one, reading or removing an absent one.
class ComponentError : public Error {
    using Error::Error;
};

// A change to an entity that has been destroyed.
class EntityNotEnabledError : public Error {
    using Error::Error;
};

// Retain by an owner that already retains, or release by one that does not.
class EntityOwnerError : public Error {
    using Error::Error;
};

// A group asked for its single entity while it holds several.
class GroupSingleEntityError : public Error {
    using Error::Error;
};

// A second entity filed under a primary key, or a look-up of an index that was never added.
class EntityIndexError : public Error {
    using Error::Error;
};

// A context built from inconsistent information, or reset while entities are still retained.
class ContextError : public Error {
    using Error::Error;
};

// A read through a holder that does not exist.
class NullReferenceError : public Error {
    using Error::Error;
};

}  // namespace ecs
