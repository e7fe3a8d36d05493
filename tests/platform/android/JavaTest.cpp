/*
 * Calls Java classes through JavaClass and JavaObject handles and checks results, object identity
 * and exception texts. The locale plugin is called by class name, while the vibrator is reached in
 * steps: the player class's static field gives the activity, and its getSystemService call gives
 * the service object. Calls on that object end in the VibrationMotor singleton, where the tests
 * read back what was recorded. Wrong calls are collected in one table of lambdas, which a single
 * parameterised test runs and compares by message.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <ostream>
#include <string>

#include "platform/android/DeviceClasses.h"
#include "platform/android/Java.h"
#include "platform/android/VibrationMotor.h"
#include "tests/platform/android/EnvironmentGuard.h"

namespace {

using android::JavaClass;
using android::JavaException;
using android::JavaObject;
using android::VibrationMotor;
using testing::ElementsAre;
using testing::HasSubstr;
using testing::StartsWith;

TEST(JavaLocalePluginTest, GetCountryAnswersFromTheDeviceSettingOnEveryCall) {
    EnvironmentGuard environment;
    environment.Set("TESSERA_COUNTRY", "CH");
    const JavaObject locale(android::kLocalePluginClass);
    EXPECT_EQ(locale.className(), android::kLocalePluginClass);
    EXPECT_EQ(locale.CallStatic<std::string>("GetCountry"), "CH");

    // The same handle now gives another answer, so the country must not be cached. With the
    // override unset, pl_PL.UTF-8 in LC_ALL yields its region, PL.
    environment.Set("TESSERA_COUNTRY", nullptr);
    environment.Set("LC_ALL", "pl_PL.UTF-8");
    EXPECT_EQ(locale.CallStatic<std::string>("GetCountry"), "PL");
    EXPECT_EQ(JavaClass(android::kLocalePluginClass).CallStatic<std::string>("GetCountry"), "PL");
}

class JavaVibratorTest : public testing::Test {
  protected:
    // The motor is shared by the whole process, so it is reset on both sides of a test; otherwise
    // vibrations left by one test could appear in the next one's list.
    void SetUp() override { VibrationMotor::Instance().Reset(); }
    void TearDown() override { VibrationMotor::Instance().Reset(); }

    static JavaObject Vibrator() {
        const auto activity = JavaClass(android::kPlayerClass).GetStatic<JavaObject>("currentActivity");
        return activity.Call<JavaObject>("getSystemService", std::string(android::kVibratorService));
    }
};

TEST_F(JavaVibratorTest, VibrationsAreRecordedInOrder) {
    const JavaObject vibrator = Vibrator();
    ASSERT_FALSE(vibrator.isNull());
    EXPECT_TRUE(vibrator.Call<bool>("hasVibrator"));
    // The argument's C++ type takes part in finding the method, so the duration is spelled as
    // int64_t; a string finds no vibrate, as the table below shows.
    vibrator.Call("vibrate", std::int64_t{20});
    vibrator.Call("vibrate", std::int64_t{50});
    EXPECT_THAT(VibrationMotor::Instance().vibrations(), ElementsAre(20, 50));
}

TEST_F(JavaVibratorTest, DeviceWithoutMotorHasNoVibratorAndNeverVibrates) {
    VibrationMotor::Instance().setPresent(false);
    // The service object still exists without a motor: a null one would throw on hasVibrator.
    // vibrate is then accepted quietly and records nothing.
    const JavaObject vibrator = Vibrator();
    EXPECT_FALSE(vibrator.Call<bool>("hasVibrator"));
    vibrator.Call("vibrate", std::int64_t{20});
    EXPECT_TRUE(VibrationMotor::Instance().vibrations().empty());
}

TEST_F(JavaVibratorTest, HandlesStayTheSameObjects) {
    const JavaClass player(android::kPlayerClass);
    EXPECT_EQ(player.GetStatic<JavaObject>("currentActivity"),
              player.GetStatic<JavaObject>("currentActivity"));
    // Two separate lookups must compare equal, so equality follows the object and not the lookup
    // that produced the handle.
    EXPECT_EQ(Vibrator(), Vibrator());
    EXPECT_EQ(Vibrator().className(), "android.os.Vibrator");
}

TEST_F(JavaVibratorTest, OtherServicesAreNull) {
    const auto activity = JavaClass(android::kPlayerClass).GetStatic<JavaObject>("currentActivity");
    const JavaObject service = activity.Call<JavaObject>("getSystemService", std::string("location"));
    // An unknown service name is no error: the call returns a null object, which can be asked for
    // its class name but throws once a method is called on it.
    EXPECT_TRUE(service.isNull());
    EXPECT_EQ(service.className(), "null");
}

// One wrong call: the suffix of the test's name, the lambda that makes the call, and the full text
// the exception must carry.
struct FailingCall {
    const char* name;
    std::function<void()> call;
    const char* message;

    // GoogleTest finds this by argument-dependent lookup and prints the name of a failing case
    // instead of its raw bytes.
    friend void PrintTo(const FailingCall& c, std::ostream* os) { *os << c.name; }
};

class JavaFailureTest : public testing::TestWithParam<FailingCall> {};

TEST_P(JavaFailureTest, ThrowsJavaException) {
    try {
        GetParam().call();
        // Reached only if the call returned normally. An exception that is not a JavaException
        // escapes the catch and fails the test too.
        FAIL() << "no exception";
    } catch (const JavaException& exception) {
        EXPECT_EQ(std::string(exception.what()), GetParam().message);
    }
}

JavaObject Activity() { return JavaClass(android::kPlayerClass).GetStatic<JavaObject>("currentActivity"); }

JavaObject VibratorService() {
    return Activity().Call<JavaObject>("getSystemService", std::string("vibrator"));
}

// Arguments are part of the method lookup and appear in Java spelling, so GetCountry called with
// true is reported as GetCountry(boolean). The result type is checked separately: asking for bool
// gives "String, not boolean", and a call without a template argument expects void, so a returned
// String may not be ignored. On a null object the exception names the method but no class. A
// duration of 0 finds its method and is then refused for its value.
INSTANTIATE_TEST_SUITE_P(
    Calls, JavaFailureTest,
    testing::Values(
        FailingCall{"UnknownClass", [] { JavaClass{"com.example.Missing"}; },
                    "java.lang.ClassNotFoundException: com.example.Missing"},
        FailingCall{"UnknownClassObject", [] { JavaObject{"android.os.Vibrator"}; },
                    "java.lang.ClassNotFoundException: android.os.Vibrator"},
        FailingCall{"ConstructorWithArguments",
                    [] {
                        JavaObject{android::kLocalePluginClass, std::string("de")};
                    },
                    "java.lang.NoSuchMethodError: no constructor <init>(String) in class "
                    "com.pellary.tslocale.Locale"},
        FailingCall{
            "NoConstructor", [] { JavaObject{android::kPlayerClass}; },
            "java.lang.NoSuchMethodError: no constructor <init>() in class com.tessera.engine.Player"},
        FailingCall{"UnknownStaticMethod",
                    [] { JavaClass(android::kLocalePluginClass).CallStatic<std::string>("GetLanguage"); },
                    "java.lang.NoSuchMethodError: no static method GetLanguage() in class "
                    "com.pellary.tslocale.Locale"},
        FailingCall{
            "StaticMethodWithOtherArguments",
            [] { JavaClass(android::kLocalePluginClass).CallStatic<std::string>("GetCountry", true); },
            "java.lang.NoSuchMethodError: no static method GetCountry(boolean) in class "
            "com.pellary.tslocale.Locale"},
        FailingCall{"ResultOfAnotherType",
                    [] { JavaClass(android::kLocalePluginClass).CallStatic<bool>("GetCountry"); },
                    "java.lang.ClassCastException: GetCountry gave String, not boolean"},
        FailingCall{"ResultIgnoredIsNoVoid",
                    [] { JavaClass(android::kLocalePluginClass).CallStatic("GetCountry"); },
                    "java.lang.ClassCastException: GetCountry gave String, not void"},
        FailingCall{
            "UnknownInstanceMethod",
            [] { JavaObject(android::kLocalePluginClass).Call<std::string>("GetCountry"); },
            "java.lang.NoSuchMethodError: no method GetCountry() in class com.pellary.tslocale.Locale"},
        FailingCall{
            "UnknownStaticField", [] { JavaClass(android::kPlayerClass).GetStatic<JavaObject>("activity"); },
            "java.lang.NoSuchFieldError: no static field activity in class com.tessera.engine.Player"},
        FailingCall{"StaticFieldOfAnotherType",
                    [] { JavaClass(android::kPlayerClass).GetStatic<std::string>("currentActivity"); },
                    "java.lang.ClassCastException: currentActivity gave Object, not String"},
        FailingCall{"CallOnNull", [] { JavaObject().Call<bool>("hasVibrator"); },
                    "java.lang.NullPointerException: hasVibrator() called on a null object"},
        FailingCall{"StaticCallOnNull", [] { JavaObject().CallStatic<std::string>("GetCountry"); },
                    "java.lang.NullPointerException: GetCountry() called on a null object"},
        FailingCall{"VibrateForAString", [] { VibratorService().Call("vibrate", std::string("20")); },
                    "java.lang.NoSuchMethodError: no method vibrate(String) in class android.os.Vibrator"},
        FailingCall{"VibrateForNothing", [] { VibratorService().Call("vibrate", std::int64_t{0}); },
                    "java.lang.IllegalArgumentException: vibration of 0 ms"},
        FailingCall{"ServiceWithoutName", [] { Activity().Call<JavaObject>("getSystemService"); },
                    "java.lang.NoSuchMethodError: no method getSystemService() in class "
                    "com.tessera.engine.PlayerActivity"}),
    [](const testing::TestParamInfo<FailingCall>& info) { return std::string(info.param.name); });

}  // namespace
