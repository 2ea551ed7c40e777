// The sample run of the dialogue, kept once in files beside the tests: the
// answers, the prompts as they stand back to back when nothing typed is
// echoed, and the report that follows them.
#ifndef HEALTHPROFILE_TESTS_SAMPLE_H
#define HEALTHPROFILE_TESTS_SAMPLE_H

#include <cstdio>
#include <string>
#include <string_view>
#include <vector>

// The whole of a file of this folder; the folder's path is given to the
// compiler as TEST_FILES_DIR.
inline std::string testFile(const char* name)
{
  const std::string path = std::string(TEST_FILES_DIR "/") + name;
  std::string bytes;
  if (std::FILE* file = std::fopen(path.c_str(), "rb")) {
    char block[4096];
    for (std::size_t n; (n = std::fread(block, 1, sizeof block, file)) > 0;)
      bytes.append(block, n);
    (void)std::fclose(file);
  }
  return bytes;
}

inline const std::string& sampleAnswers()
{
  static const std::string text = testFile("sample-answers.txt");
  return text;
}

inline const std::string& prompts()
{
  static const std::string text = testFile("prompts.txt");
  return text;
}

inline const std::string& sampleReport()
{
  static const std::string text = testFile("sample-report.txt");
  return text;
}

// text cut after each occurrence of separator, which each piece keeps.
inline std::vector<std::string> piecesOf(const std::string& text,
                                         std::string_view separator)
{
  std::vector<std::string> pieces;
  for (std::size_t from = 0, at;
       (at = text.find(separator, from)) != std::string::npos;
       from = at + separator.size())
    pieces.push_back(text.substr(from, at + separator.size() - from));
  return pieces;
}

// The prompts one by one, each ending where the program waits: after the
// colon and blank that end every prompt.
inline std::vector<std::string> promptTurns()
{
  return piecesOf(prompts(), ": ");
}

// The sample answers one to a line, as typed after each prompt.
inline std::vector<std::string> answerLines()
{
  return piecesOf(sampleAnswers(), "\n");
}

#endif
