/*
 * Pins down the contract of Result and Status: each is either a success or a failure with a
 * reason, and the reason's text never decides which. Two small factories, MakeShape and Check,
 * return both outcomes the way ordinary callers would. The tests then read, move and pass on what
 * they got, including values that can only be moved.
 */
#include "platform/log/Result.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <type_traits>

namespace ff {
namespace {

struct Shape {
    // Needed because a Square is deleted through a unique_ptr to Shape.
    virtual ~Shape() = default;
    virtual int Sides() const = 0;
};
struct Square : Shape {
    int Sides() const override { return 4; }
};

Result<std::unique_ptr<Shape>> MakeShape(bool works) {
    if (!works)
        return Failure("no shape today");
    // The language allows one user-defined conversion in an implicit return, so Result has to
    // accept a unique_ptr to the derived type directly, without a unique_ptr<Shape> in between.
    return std::make_unique<Square>();
}

Status Check(int value) {
    if (value < 0)
        return Failure("negative: " + std::to_string(value));
    // An empty Status means success.
    return {};
}

}  // namespace

TEST(Result, SuccessHoldsTheValueAndNoError) {
    Result<int> answer = 42;
    EXPECT_TRUE(answer.ok());
    EXPECT_TRUE(static_cast<bool>(answer));
    EXPECT_EQ(answer.value(), 42);
    EXPECT_EQ(*answer, 42);
    EXPECT_EQ(answer.error(), "");
}

TEST(Result, FailureHoldsItsReason) {
    Result<int> answer = Failure("the dice fell off the table");
    EXPECT_FALSE(answer.ok());
    EXPECT_FALSE(answer);
    EXPECT_EQ(answer.error(), "the dice fell off the table");
}

TEST(Result, TextValueAndFailureTextAreNotConfused) {
    // A Result of text must tell a text that is the answer from one that says why there is none.
    Result<std::string> name = std::string("Brawler");
    // Same text as the value above, so only the kind of result can tell the two apart.
    Result<std::string> none = Failure("Brawler");
    ASSERT_TRUE(name);
    EXPECT_EQ(name.value(), "Brawler");
    EXPECT_EQ(name.error(), "");
    EXPECT_FALSE(none);
    EXPECT_EQ(none.error(), "Brawler");
}

TEST(Result, MovesOutAMoveOnlyValueMadeFromADerivedType) {
    Result<std::unique_ptr<Shape>> made = MakeShape(true);
    ASSERT_TRUE(made);
    EXPECT_EQ(made->get()->Sides(), 4);
    // value() must be called on an rvalue here: a unique_ptr cannot be copied out of the Result.
    std::unique_ptr<Shape> shape = std::move(made).value();
    ASSERT_NE(shape, nullptr);
    EXPECT_EQ(shape->Sides(), 4);
}

TEST(Result, ARawPointerDoesNotQuietlyBecomeAnOwner) {
    static_assert(std::is_convertible_v<std::unique_ptr<Square>, Result<std::unique_ptr<Shape>>>);
    static_assert(!std::is_convertible_v<Square*, Result<std::unique_ptr<Shape>>>);
    // The Result below takes ownership, so the test must not delete this pointer itself.
    Square* raw = new Square();
    Result<std::unique_ptr<Shape>> owned(raw);  // said out loud, as with the unique_ptr itself
    ASSERT_TRUE(owned);
    EXPECT_EQ(owned.value().get(), raw);
}

TEST(Result, MovingAFailureKeepsItsReason) {
    Result<std::unique_ptr<Shape>> made = MakeShape(false);
    Result<std::unique_ptr<Shape>> moved = std::move(made);
    EXPECT_FALSE(moved);
    EXPECT_EQ(moved.error(), "no shape today");
    // A reason can be carried from a Result of one type into a Status by wrapping its text in a
    // new Failure.
    Status passedOn = Failure(moved.error());
    Status movedStatus = std::move(passedOn);
    EXPECT_FALSE(movedStatus);
    EXPECT_EQ(movedStatus.error(), "no shape today");
}

TEST(Result, StatusIsASuccessUnlessMadeFromAFailure) {
    Status fine = Check(3);
    EXPECT_TRUE(fine.ok());
    EXPECT_TRUE(fine);
    EXPECT_EQ(fine.error(), "");

    Status bad = Check(-2);
    EXPECT_FALSE(bad.ok());
    EXPECT_EQ(bad.error(), "negative: -2");

    // An empty reason is still a failure: success is never read from the text.
    Status silent = Failure("");
    EXPECT_FALSE(silent);
}

}  // namespace ff
