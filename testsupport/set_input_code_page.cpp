// set_input_code_page CODEPAGE: sets the input code page of the console
// it runs at, which the console keeps after it ends, and leaves the output
// code page as it is; cmd's chcp sets both. Status 0 once set, 1 where
// the argument is no number or the console refuses it, 2 without one.
#include <cstdlib>

#include <windows.h>

int main(int argc, char* argv[])
{
  if (argc != 2)
    return 2;
  char* end = nullptr;
  const unsigned long codePage = std::strtoul(argv[1], &end, 10);
  if (end == argv[1] || *end != '\0' || codePage > 65535)
    return 1;
  return SetConsoleCP(static_cast<UINT>(codePage)) != 0 ? 0 : 1;
}
