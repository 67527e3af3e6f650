/*
 * Pins down how a C++ value is tagged, printed and read back once it is wrapped in a JavaValue. A
 * table first compares Type() and ToString() with the Java type and literal expected, then As<T>()
 * is tried with matching and mismatching types. Reading as a different numeric type raises
 * JavaError, while null reads as an empty string, list, optional or object.
 */
#include "platform/java/JavaValue.h"

#include <gtest/gtest.h>

#include <optional>

#include "platform/java/JavaObject.h"
#include "platform/java/JavaProxy.h"

namespace engine::java {
namespace {

struct RenderCase {
    JavaValue value;
    JavaType type;
    std::string text;
};

// The int32 40 prints as 40 and the int64 40 as 40L, so a call's printed text also shows which
// Java type each number had.
TEST(JavaValueTest, KeepsJavaTypesApartAndRendersThemAsJavaLiterals) {
    const RenderCase cases[] = {
        {JavaValue(), JavaType::Null, "null"},
        {true, JavaType::Boolean, "true"},
        {std::int32_t{40}, JavaType::Int, "40"},
        {std::int64_t{40}, JavaType::Long, "40L"},
        {1.5f, JavaType::Float, "1.5f"},
        {2.0, JavaType::Double, "2.0"},
        {-0.25, JavaType::Double, "-0.25"},
        {"say \"hi\"\n", JavaType::String, "\"say \\\"hi\\\"\\n\""},
        {"", JavaType::String, "\"\""},
        {std::vector<std::int64_t>{0, 20, 20, 80}, JavaType::LongArray, "long[]{0, 20, 20, 80}"},
        {std::vector<std::int32_t>{0, 255}, JavaType::IntArray, "int[]{0, 255}"},
        {JavaObjectRef{0x2a, "android.os.Vibrator", ""}, JavaType::Object,
         "android.os.Vibrator@2a"},
        {JavaObjectRef{7, "android.os.VibrationEffect", "OneShot"}, JavaType::Object, "OneShot"},
        // A reference without an object, or an empty proxy pointer, is Java's null.
        {JavaObjectRef{0, "android.app.Activity", ""}, JavaType::Null, "null"},
        {std::shared_ptr<JavaProxy>(), JavaType::Null, "null"},
    };
    for (const RenderCase& c : cases) {
        EXPECT_EQ(c.value.Type(), c.type) << c.text;
        EXPECT_EQ(c.value.ToString(), c.text);
    }
}

TEST(JavaValueTest, ReadsOnlyTheStoredTypeAndNullOnlyAsAReference) {
    EXPECT_EQ(JavaValue(std::int64_t{5}).As<std::int64_t>(), 5);
    // The 5 would fit either width, yet a read must name the width that was stored: nothing is
    // widened or narrowed.
    EXPECT_THROW(JavaValue(std::int64_t{5}).As<std::int32_t>(), JavaError);
    EXPECT_THROW(JavaValue(std::int32_t{5}).As<std::int64_t>(), JavaError);
    EXPECT_THROW(JavaValue(1.0).As<float>(), JavaError);
    EXPECT_THROW(JavaValue().As<bool>(), JavaError);
    EXPECT_THROW(JavaValue().As<std::int32_t>(), JavaError);
    EXPECT_THROW(JavaValue("5").As<std::int32_t>(), JavaError);

    // Null and a stored empty string look the same here; only the optional form below keeps them
    // apart.
    EXPECT_EQ(JavaValue().As<std::string>(), "");
    EXPECT_EQ(JavaValue().As<std::optional<std::string>>(), std::nullopt);
    EXPECT_EQ(JavaValue("").As<std::optional<std::string>>(), std::optional<std::string>(""));
    EXPECT_TRUE(JavaValue().As<JavaObject>().IsNull());
    EXPECT_TRUE(JavaValue().As<std::vector<std::int64_t>>().empty());
    // The element type counts too: an int[] is not converted element by element into a long[].
    EXPECT_THROW(JavaValue(std::vector<std::int32_t>{1}).As<std::vector<std::int64_t>>(),
                 JavaError);
}

TEST(JavaValueTest, ProxiesTravelAsThemselves) {
    const auto proxy = std::make_shared<JavaProxy>("com.example.Callback");
    const JavaValue value(proxy);
    EXPECT_EQ(value.Type(), JavaType::Proxy);
    // Comparing shared pointers compares addresses, so this demands the same proxy back and not an
    // equal copy.
    EXPECT_EQ(value.As<std::shared_ptr<JavaProxy>>(), proxy);
    EXPECT_EQ(value.ToString(), proxy->ToString());
    EXPECT_THROW(value.As<JavaObject>(), JavaError);
}

}  // namespace
}  // namespace engine::java
