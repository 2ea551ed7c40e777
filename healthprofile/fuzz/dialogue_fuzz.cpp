// Drives the whole dialogue from the fuzzer's bytes, then checks that it
// wrote every prompt, the report and the advice that health.h gives for
// the answers, and each kind of read against the C library's conversions
// of the text it took. The figures and their printing are the unit tests'
// to check, on values worked out by hand.
#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <string_view>

#include "console.h"
#include "dialogue.h"
#include "health.h"
#include "scan.h"
#include "tests/sample.h"

namespace {

void require(bool holds, const char* what)
{
  if (!holds) {
    std::fprintf(stderr, "check failed: %s\n", what);
    std::abort();
  }
}

bool terminatedWithin(const char* field, std::size_t size)
{
  return std::memchr(field, '\0', size) != nullptr;
}

void checkDialogue(std::string_view bytes)
{
  Output out = outputTo(-1);
  Input in = inputFromBytes(bytes);
  const Answers answers = askQuestions(in, out);
  writeReport(out, answers);
  const std::string_view shown(out.bytes, out.length);
  const HealthProfile& p = answers.profile;

  require(terminatedWithin(p.firstName, sizeof p.firstName), "firstName");
  require(terminatedWithin(p.lastName, sizeof p.lastName), "lastName");
  require(terminatedWithin(p.gender, sizeof p.gender), "gender");
  const std::string& kPrompts = prompts();
  require(!kPrompts.empty() && shown.starts_with(kPrompts),
          "every prompt, in order");

  const std::string_view report = shown.substr(kPrompts.size());
  require(report.starts_with("\nAge (years): "), "the report after them");
  const HealthFigures figures = computeFigures(answers.currentDate, p);
  std::string advice;
  if (physicianAdvised(figures, p, answers.currentHeartRate))
    advice += "You are advised to visit a physician.\n";
  if (oncologistAdvised(figures, p))
    advice += "You are advised to visit an oncologist.\n";
  const std::string_view tail = report.substr(report.find("\nTarget"));
  require(tail.substr(tail.find('\n', 1) + 1) == advice, "the advice");
}

// The text a read took, less the white space in front of it.
std::string tokenTaken(const unsigned char* from, const unsigned char* to)
{
  while (from != to && isSpace(*from))
    ++from;
  return {reinterpret_cast<const char*>(from),
          static_cast<std::size_t>(to - from)};
}

void checkReads(std::string_view bytes)
{
  Input in = inputFromBytes(bytes);
  for (int kind = 0; in.next != in.end; kind = (kind + 1) % 3) {
    const unsigned char* before = in.next;
    if (kind == 0) {
      const Scanned<std::int32_t> value = readInt(in);
      const std::string token = tokenTaken(before, in.next);
      if (value.taken) {
        errno = 0;
        char* end = nullptr;
        long long expected = std::strtoll(token.c_str(), &end, 10);
        require(*end == '\0', "an integer read takes a whole integer");
        if (errno == ERANGE || expected > INT32_MAX)
          expected = token[0] == '-' ? INT32_MIN : INT32_MAX;
        expected = expected < INT32_MIN ? INT32_MIN : expected;
        require(value.value == expected, "integer value");
      } else {
        require(token.empty() || token == "+" || token == "-",
                "a failed integer read takes at most a sign");
      }
    } else if (kind == 1) {
      const Scanned<double> value = readDouble(in);
      const std::string token = tokenTaken(before, in.next);
      if (value.taken) {
        char* end = nullptr;
        const double expected = std::strtod(token.c_str(), &end);
        require(*end == '\0', "a real read takes a whole decimal number");
        require(token.find_first_of("xXnNiI") == std::string::npos,
                "decimal only");
        require(std::memcmp(&value.value, &expected, sizeof expected) == 0,
                "correctly rounded real");
      }
    } else {
      char field[kNameSize];
      const bool read = readWord(in, field, sizeof field);
      const std::string token = tokenTaken(before, in.next);
      require(read == !token.empty(), "a word unless input ended");
      if (read) {
        require(terminatedWithin(field, sizeof field), "word terminated");
        require(std::memcmp(field, token.data(),
                            std::min(token.size(), sizeof field - 1)) == 0,
                "word kept");
        for (const char c : token)
          require(!isSpace(static_cast<unsigned char>(c)), "one word");
      }
    }
    require(in.next != before || kind != 2 || in.next == in.end,
            "a word read moves on");
  }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data,
                                      std::size_t size)
{
  const std::string_view bytes(reinterpret_cast<const char*>(data), size);
  checkDialogue(bytes);
  checkReads(bytes);
  return 0;
}
