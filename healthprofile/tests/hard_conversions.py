#!/usr/bin/env python3
"""Writes hard-conversions.txt: decimal texts that are hard to round to a
double, each with the bits of the double nearest to it, halfway cases to
even, worked out here in exact rational arithmetic.

Each line is "BITS TEXT": BITS the 16 hexadecimal digits of the double,
TEXT the number as the scan reads it. Lines starting with # are comments.

    python3 hard_conversions.py > hard-conversions.txt
"""

import random
import struct
from fractions import Fraction

SMALLEST = Fraction(1, 2**1074)  # the smallest subnormal
DBL_MIN = Fraction(1, 2**1022)
DBL_MAX = Fraction(2**53 - 1) * 2**971
LIMIT = Fraction(2**1024)  # the next power of two, where rounding overflows


def nearest(q):
    """The double nearest to q >= 0, halfway to even, as an exact Fraction,
    or None where it rounds to infinity."""
    if q == 0:
        return Fraction(0)
    e = q.numerator.bit_length() - q.denominator.bit_length()
    if Fraction(2) ** e > q:
        e -= 1
    # Now 2**e <= q < 2**(e + 1); the spacing of doubles there:
    quantum = SMALLEST if e < -1022 else Fraction(2) ** (e - 52)
    n, rest = divmod(q / quantum, 1)
    if rest > Fraction(1, 2) or (rest == Fraction(1, 2) and n % 2 == 1):
        n += 1
    value = n * quantum
    return None if value >= LIMIT else value


def bits(q, negative=False):
    """The bits of the double nearest to q, with the sign bit if negative."""
    value = nearest(q)
    if value is None:
        double = float("inf")
    else:
        double = float(value)  # exact: value is a double
        # A second opinion: Python rounds a fraction correctly too.
        assert double == float(q)
    if negative:
        double = -double
    return struct.unpack(">Q", struct.pack(">d", double))[0]


def decimal(q):
    """The exact decimal text of a dyadic q > 0 (denominator a power of 2)."""
    k = q.denominator.bit_length() - 1
    assert q.denominator == 2**k
    digits = str(q.numerator * 5**k)
    exponent = len(digits) - 1 - k
    digits = digits.rstrip("0")
    return f"{digits[0]}.{digits[1:] or '0'}e{exponent}"


def significant(text):
    """The significant digits of a text decimal() wrote, and its exponent."""
    mantissa, exponent = text.split("e")
    return mantissa.replace(".", ""), int(exponent)


def value_of(digits, exponent):
    """digits[0].digits[1:] times ten to the exponent, exactly."""
    return Fraction(int(digits)) * Fraction(10) ** (exponent - len(digits) + 1)


def text_of(digits, exponent):
    return f"{digits[0]}.{digits[1:] or '0'}e{exponent}"


cases = []


def case(comment, q_text_pairs):
    cases.append(f"# {comment}")
    for q, text in q_text_pairs:
        negative = text.startswith("-")
        cases.append(f"{bits(q, negative):016x} {text}")


def around(point):
    """The point itself, a text just below it (one less in its last digit,
    then nines) and one just above (zeros, then a 1)."""
    text = decimal(point)
    digits, exponent = significant(text)
    # The digits end in a nonzero digit: decimal() strips the zeros.
    below = digits[:-1] + str(int(digits[-1]) - 1) + "9" * 5
    above = digits + "0" * 3 + "1"
    return [(point, text)] + [(value_of(d, exponent), text_of(d, exponent))
                              for d in (below, above)]


# Ties between subnormals, and just off them: k + 1/2 smallest subnormals.
# Those below a power of two round up to it, the rest to the even one.
ties = [1, 3, 5, 7, 15, 31, 255, 2**20 - 1, 2**40 + 7, 2**51 - 1, 2**51,
        2**52 - 3, 2**52 - 2]
case("ties between subnormals, and just below and above them",
     [row for k in ties for row in around((k + Fraction(1, 2)) * SMALLEST)])

# The smallest normal, the tie below it with the largest subnormal and the
# tie above it with the next double.
case("the DBL_MIN boundary",
     [row for point in (DBL_MIN, DBL_MIN - SMALLEST / 2, DBL_MIN + SMALLEST / 2)
      for row in around(point)])

# The midpoint of DBL_MAX and 2**1024: a tie, which rounds to even, that is
# to 2**1024 and so overflows; anything below it is DBL_MAX. Cut to 300 to
# 800 digits, or carried on with nines, it stays below.
midpoint = (DBL_MAX + LIMIT) / 2
mid_digits, mid_exponent = significant(decimal(midpoint))
rows = [(midpoint, decimal(midpoint)),
        (midpoint, text_of(mid_digits + "0" * (800 - len(mid_digits)), mid_exponent))]
for n in (300, 308, 310, 320, 336, 337, 338, 400, 500, 600, 700, 766, 767,
          768, 799, 800):
    if n < len(mid_digits):
        digits = mid_digits[:n]
    else:
        digits = str(int(mid_digits) - 1) + "9" * (n - len(mid_digits))
    rows.append((value_of(digits, mid_exponent), text_of(digits, mid_exponent)))
above = mid_digits + "0" * 400 + "1"
rows.append((value_of(above, mid_exponent), text_of(above, mid_exponent)))
rows.append((DBL_MAX, decimal(DBL_MAX)))
case("the midpoint of DBL_MAX and 2**1024, and just below and above it", rows)

# Past the ends, with either sign: overflow to infinity, underflow to zero.
rows = []
for text, q in (("1e309", Fraction(10) ** 309),
                ("1e400", Fraction(10) ** 400),
                ("1e99999", Fraction(10) ** 99999),
                ("1e-400", Fraction(1, 10**400)),
                ("1e-99999", Fraction(1, 10**99999)),
                ("2.4703282292062327e-324", Fraction(24703282292062327, 10**340)),
                ("2.4703282292062328e-324", Fraction(24703282292062328, 10**340))):
    rows += [(q, text), (q, "-" + text)]
half = SMALLEST / 2
rows += [(half, decimal(half)), (half, "-" + decimal(half))]
case("overflow and underflow, with either sign", rows)

# Ties between normal doubles all over the range, and just off them.
generator = random.Random(20241222)
rows = []
for _ in range(60):
    exponent = generator.randrange(-1022, 1024)
    n = generator.randrange(2**52, 2**53)
    point = (n + Fraction(1, 2)) * Fraction(2) ** (exponent - 52)
    if point < LIMIT:
        rows += around(point)
case("ties between normal doubles", rows)

print("# Decimal texts hard to round to a double, each after the bits of the")
print("# double nearest to it, halfway cases to even. Written by")
print("# hard_conversions.py, in exact rational arithmetic; do not edit.")
print("\n".join(cases))
