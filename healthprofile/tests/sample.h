// The sample run of the dialogue, kept once in files beside the tests: the
// answers, the prompts as they stand back to back when nothing typed is
// echoed, and the report that follows them.
#ifndef HEALTHPROFILE_TESTS_SAMPLE_H
#define HEALTHPROFILE_TESTS_SAMPLE_H

#include <cstdio>
#include <string>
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

// The prompts one by one, each ending where the program waits: after the
// colon and blank that end every prompt.
inline std::vector<std::string> promptTurns()
{
  std::vector<std::string> turns;
  const std::string& all = prompts();
  for (std::size_t from = 0, colon;
       (colon = all.find(": ", from)) != std::string::npos; from = colon + 2)
    turns.push_back(all.substr(from, colon + 2 - from));
  return turns;
}

#endif
