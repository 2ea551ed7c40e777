// The built program, driven over pipes by a partner that waits for the
// prompt before it types.
#include "conversation.h"

#include <string>

#include <gtest/gtest.h>

namespace {

constexpr int kPatienceMs = 10000;

TEST(Conversation, PromptComesBeforeTheCharactersAreTyped)
{
  Conversation talk = startConversation(PROGRAM_PATH);
  ASSERT_GT(talk.pid, 0);
  ASSERT_TRUE(awaitOutput(talk, "Enter 4 characters: ", kPatienceMs))
      << talk.heard;
  EXPECT_EQ(talk.heard, "Enter 4 characters: ");
  say(talk, "ab");
  EXPECT_TRUE(staysQuiet(talk, 200)) << "answered before four characters";
  say(talk, "cd\n");
  EXPECT_EQ(awaitExit(talk, kPatienceMs), 0);
  EXPECT_EQ(talk.heard, "Enter 4 characters: "
                        "'a' in binary: 1100001\n"
                        "'b' in binary: 1100010\n"
                        "'c' in binary: 1100011\n"
                        "'d' in binary: 1100100\n"
                        "Packing...\n"
                        "1100001011000100110001101100100\n");
}

} // namespace
