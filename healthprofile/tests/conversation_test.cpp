// The built program, driven over pipes by a partner that waits for each
// prompt before it answers.
#include "conversation.h"

#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

namespace {

constexpr int kPatienceMs = 10000;

TEST(Conversation, EveryPromptComesBeforeItsAnswerIsTyped)
{
  const std::vector<std::pair<std::string, std::string>> turns = {
      {"Current Date (year month day): ", "2024 5 6\n"},
      {"Creating a Health Profile\nName (First and Last): ", "First Last\n"},
      {"Gender ('Male' or 'Female'): ", "Female\n"},
      {"Height (inches): ", "70\n"},
      {"Weight (pounds): ", "180\n"},
      {"Birthdate (year month day): ", "1990 7 15\n"},
      {"Do you have a family history of any heart problem? (1-yes, 0-No): ",
       "1\n"},
      {"Do you have a family history of issues in blood pressure? (1-yes, "
       "0-No): ",
       "0\n"},
      {"Do you have a family history of cancer? (1-yes, 0-No): ", "1\n"},
      {"Current Heart Rate Reading: ", "150\n"},
  };
  Conversation talk = startConversation(PROGRAM_PATH);
  ASSERT_GT(talk.pid, 0);
  std::string expected;
  for (const auto& [prompt, answer] : turns) {
    expected += prompt;
    ASSERT_TRUE(awaitOutput(talk, prompt, kPatienceMs))
        << "waiting for: " << prompt << "\nheard: " << talk.heard;
    EXPECT_EQ(talk.heard, expected);
    say(talk, answer);
  }
  EXPECT_EQ(awaitExit(talk, kPatienceMs), 0);
  EXPECT_EQ(talk.heard, expected + "\n"
                                   "Age (years): 34\n"
                                   "BMI: 25.82\n"
                                   "Maximum Heart Rate: 186.00\n"
                                   "Target Heart Rate Range: 93.00 to 139.50\n"
                                   "You are advised to visit a physician.\n"
                                   "You are advised to visit an oncologist.\n");
}

TEST(Conversation, WaitsAfterAPromptUntilTheAnswerComes)
{
  Conversation talk = startConversation(PROGRAM_PATH);
  ASSERT_GT(talk.pid, 0);
  ASSERT_TRUE(
      awaitOutput(talk, "Current Date (year month day): ", kPatienceMs));
  // Only part of the date: the program waits for the rest.
  say(talk, "2024 5");
  EXPECT_TRUE(staysQuiet(talk, 200));
  say(talk, " 6\n");
  EXPECT_TRUE(awaitOutput(talk, "Name (First and Last): ", kPatienceMs));
  say(talk, "First Last Female 70 180 1990 7 15 1 0 1 150\n");
  EXPECT_EQ(awaitExit(talk, kPatienceMs), 0);
  EXPECT_TRUE(
      talk.heard.ends_with("You are advised to visit an oncologist.\n"));
}

TEST(Conversation, InputClosedAtOnceStillGivesTheWholeReport)
{
  Conversation talk = startConversation(PROGRAM_PATH);
  ASSERT_GT(talk.pid, 0);
  EXPECT_EQ(awaitExit(talk, kPatienceMs), 0);
  EXPECT_TRUE(talk.heard.starts_with("Current Date (year month day): "));
  EXPECT_TRUE(
      talk.heard.ends_with("Target Heart Rate Range: 110.00 to 165.00\n"));
}

} // namespace
