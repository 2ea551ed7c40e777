// Every prompt of the dialogue and its header, as they stand back to back
// when nothing typed is echoed.
#ifndef HEALTHPROFILE_TESTS_PROMPTS_H
#define HEALTHPROFILE_TESTS_PROMPTS_H

#include <string_view>

inline constexpr std::string_view kPrompts =
    "Current Date (year month day): "
    "Creating a Health Profile\n"
    "Name (First and Last): "
    "Gender ('Male' or 'Female'): "
    "Height (inches): "
    "Weight (pounds): "
    "Birthdate (year month day): "
    "Do you have a family history of any heart problem? (1-yes, 0-No): "
    "Do you have a family history of issues in blood pressure? "
    "(1-yes, 0-No): "
    "Do you have a family history of cancer? (1-yes, 0-No): "
    "Current Heart Rate Reading: ";

#endif
