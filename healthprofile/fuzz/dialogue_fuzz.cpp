// Drives the whole dialogue from the fuzzer's bytes, then checks that it
// wrote every prompt, the report and the advice that health.h gives for
// the answers, and each kind of read against the C library's conversions
// of the text it took. The figures and their printing are the unit tests'
// to check, on values worked out by hand. Then both again with the input
// read through a window of the size the first byte gives.
#include <algorithm>
#include <cerrno>
#include <cinttypes>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <string_view>
#include <vector>

#include <unistd.h>

#include "dialogue.h"
#include "health.h"
#include "scan.h"
#include "stream.h"
#include "tests/answers_text.h"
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

// A number read, and whether it was: a read that fails leaves the value
// as it was, 0.
template <typename Number> struct Taken {
  bool taken;
  Number value;
};

template <typename Number>
Taken<Number> take(bool (*read)(Input&, Number&), Input& in)
{
  Taken<Number> number{false, 0};
  number.taken = read(in, number.value);
  require(number.taken || number.value == 0, "a failed read stores nothing");
  return number;
}

// The real of text read alone, as strtod has it.
void checkReal(const std::string& text)
{
  Input in = inputFromBytes(text);
  const Taken<double> value = take(readDouble, in);
  const double expected = std::strtod(text.c_str(), nullptr);
  require(value.taken && in.next == in.end, "a real spelt otherwise is taken");
  require(std::memcmp(&value.value, &expected, sizeof expected) == 0,
          "a real spelt otherwise, correctly rounded");
}

// A real taken also spelt with a point ending its digits where it has
// none, and with zeros after its last digit: the spellings whose rules
// bite where a long number crosses its kept digits.
void checkSpellings(const std::string& token)
{
  const std::size_t mark = std::min(token.find_first_of("eE"), token.size());
  std::string digits = token.substr(0, mark);
  const std::string power = token.substr(mark);
  if (digits.find('.') == std::string::npos) {
    digits += '.';
    checkReal(digits + power);
  }
  checkReal(digits + "000" + power);
}

void checkReads(std::string_view bytes)
{
  Input in = inputFromBytes(bytes);
  for (int kind = 0; in.next != in.end; kind = (kind + 1) % 3) {
    const unsigned char* before = in.next;
    if (kind == 0) {
      const Taken<std::int32_t> value = take(readInt, in);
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
      const Taken<double> value = take(readDouble, in);
      const std::string token = tokenTaken(before, in.next);
      if (value.taken) {
        char* end = nullptr;
        const double expected = std::strtod(token.c_str(), &end);
        require(*end == '\0', "a real read takes a whole decimal number");
        require(token.find_first_of("xXnNiI") == std::string::npos,
                "decimal only");
        require(std::memcmp(&value.value, &expected, sizeof expected) == 0,
                "correctly rounded real");
        checkSpellings(token);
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

// Every kind of read in turn, each result written down, until input ends.
std::string readLog(Input& in)
{
  std::string log;
  char line[64];
  for (int kind = 0; peekByte(in) >= 0; kind = (kind + 1) % 3) {
    if (kind == 0) {
      const Taken<std::int32_t> v = take(readInt, in);
      std::snprintf(line, sizeof line, "i%d %" PRId32 "|", v.taken, v.value);
    } else if (kind == 1) {
      const Taken<double> v = take(readDouble, in);
      std::snprintf(line, sizeof line, "d%d %a|", v.taken, v.value);
    } else {
      char field[kGenderSize];
      const bool read = readWord(in, field, sizeof field);
      std::snprintf(line, sizeof line, "w%d %s|", read, read ? field : "");
    }
    log += line;
  }
  return log;
}

// A temporary file in TMPDIR, else /tmp, whose name is gone at once.
int scratchFile()
{
  const char* folder = std::getenv("TMPDIR");
  std::string path = folder != nullptr && *folder != '\0' ? folder : "/tmp";
  path += "/healthprofile-fuzz-XXXXXX";
  const int fd = mkstemp(path.data());
  require(fd >= 0, "a file for the input");
  unlink(path.c_str());
  return fd;
}

// The file of the bytes, read from its start: one file for every input,
// emptied and written again, given as a new descriptor for the caller to
// close.
int fileOf(std::string_view bytes)
{
  static const int file = scratchFile();
  require(ftruncate(file, 0) == 0, "the file emptied");
  require(pwrite(file, bytes.data(), bytes.size(), 0) ==
              static_cast<long>(bytes.size()),
          "the input written whole");
  require(lseek(file, 0, SEEK_SET) == 0, "the input read from its start");
  const int fd = dup(file);
  require(fd >= 0, "a descriptor of the file");
  return fd;
}

// The dialogue and every kind of read again, the input read window bytes
// at a time from a file: the same as from the whole text.
void checkWindow(std::string_view bytes, std::size_t window)
{
  std::vector<unsigned char> storage(window);
  Output whole = outputTo(-1);
  Input all = inputFromBytes(bytes);
  const Answers wholeAnswers = askQuestions(all, whole);
  writeReport(whole, wholeAnswers);

  int fd = fileOf(bytes);
  Output out = outputTo(-1);
  Input in = inputFrom(fd, storage.data(), window, nullptr);
  const Answers answers = askQuestions(in, out);
  writeReport(out, answers);
  close(fd);
  require(std::string_view(out.bytes, out.length) ==
              std::string_view(whole.bytes, whole.length),
          "the same dialogue through a window");
  require(answersText(answers) == answersText(wholeAnswers),
          "the same answers through a window");

  all = inputFromBytes(bytes);
  fd = fileOf(bytes);
  in = inputFrom(fd, storage.data(), window, nullptr);
  require(readLog(in) == readLog(all), "the same reads through a window");
  close(fd);
}

} // namespace

// The first byte gives the size of the window, 1 to 64 bytes, that the
// rest is read through.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data,
                                      std::size_t size)
{
  if (size == 0)
    return 0;
  const std::size_t window = 1 + data[0] % 64U;
  const std::string_view bytes(reinterpret_cast<const char*>(data + 1),
                               size - 1);
  checkDialogue(bytes);
  checkReads(bytes);
  checkWindow(bytes, window);
  return 0;
}
