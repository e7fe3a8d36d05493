/*
 * Implements the Java classes of the device as C++ bindings over SystemLocale and VibrationMotor.
 * FindJavaClass is the entry: the player class hands out the activity, the activity hands out the
 * vibrator, and a call on that reaches the motor. Each class compares the full call signature,
 * argument types included, and throws for whatever it does not recognise.
 */
#include "platform/android/DeviceClasses.h"

#include <memory>

#include "platform/android/JavaBinding.h"
#include "platform/android/SystemLocale.h"
#include "platform/android/VibrationMotor.h"

namespace android {

namespace {

class LocalePluginClass final : public JavaClassBinding {
  public:
    LocalePluginClass() : JavaClassBinding(std::string(kLocalePluginClass)) {}

    std::shared_ptr<JavaInstance> New(const JavaCall& constructor) const override {
        if (constructor.signature() != "<init>()")
            ThrowNoSuchMethod(constructor, "constructor");
        return std::make_shared<JavaInstance>(*this);
    }

    JavaValue CallStatic(const JavaCall& call) const override {
        if (call.signature() != "GetCountry()")
            ThrowNoSuchMethod(call, "static method");
        return SystemLocale::Country();
    }
};

// Keeps no state of its own, so presence and recorded vibrations are those of the shared motor.
class Vibrator final : public JavaInstance {
  public:
    static const JavaClassBinding& Class() {
        static const JavaClassBinding binding("android.os.Vibrator");
        return binding;
    }

    Vibrator() : JavaInstance(Class()) {}

    JavaValue Call(const JavaCall& call) override {
        const std::string signature = call.signature();
        if (signature == "hasVibrator()")
            return VibrationMotor::Instance().present();
        if (signature != "vibrate(long)")
            ThrowNoSuchMethod(call);
        // The signature check above guarantees exactly one argument, held as a 64-bit integer, so
        // neither the index nor std::get can fail.
        const std::int64_t milliseconds = std::get<std::int64_t>(call.arguments[0]);
        if (milliseconds <= 0) {
            throw JavaException("java.lang.IllegalArgumentException: vibration of " +
                                std::to_string(milliseconds) + " ms");
        }
        VibrationMotor::Instance().Vibrate(milliseconds);
        // An empty JavaValue holds std::monostate, which the bridge reads as void.
        return {};
    }
};

class Activity final : public JavaInstance {
  public:
    static const JavaClassBinding& Class() {
        static const JavaClassBinding binding("com.tessera.engine.PlayerActivity");
        return binding;
    }

    Activity() : JavaInstance(Class()) {}

    JavaValue Call(const JavaCall& call) override {
        if (call.signature() != "getSystemService(String)")
            ThrowNoSuchMethod(call);
        if (std::get<std::string>(call.arguments[0]) != kVibratorService)
            return JavaObject();
        return vibrator_;
    }

  private:
    // Made once per activity, so repeated service lookups return references that compare equal.
    JavaObject vibrator_{std::make_shared<Vibrator>()};
};

class PlayerClass final : public JavaClassBinding {
  public:
    PlayerClass() : JavaClassBinding(std::string(kPlayerClass)) {}

    JavaValue GetStatic(std::string_view field) const override {
        if (field != "currentActivity")
            return JavaClassBinding::GetStatic(field);
        return activity_;
    }

  private:
    // Building the activity completes its static class binding before this class is complete, so
    // at exit that binding is destroyed after the activity that refers to it.
    JavaObject activity_{std::make_shared<Activity>()};
};

}  // namespace

// Both bindings are function statics made on the first lookup, so the returned reference stays
// valid when a JavaClass keeps its address. Names must match exactly.
const JavaClassBinding& FindJavaClass(std::string_view name) {
    static const LocalePluginClass localePlugin;
    static const PlayerClass player;
    if (name == localePlugin.name())
        return localePlugin;
    if (name == player.name())
        return player;
    throw JavaException("java.lang.ClassNotFoundException: " + std::string(name));
}

}  // namespace android
