#!/usr/bin/env python3
"""The records tabulate-amber adds to Task1.dat when the amber generator
starts from its fixed values (STATIC_RANDOM_SEED=yes), worked out apart
from the program: the generator, the single arithmetic and the ES13.6
editing, each written here from their rules.

    $ python3 tables/tabulate_amber_table.py 2 0 2 -1 1
    " 1.815846E+00    -6.186159E-01\r\n"
    " 1.343306E-01     6.001691E-01\r\n"

The control values must be exact in single precision (0, 2, -1, 0.5, ...),
so that reading them is not a question of this calculation.
"""
import struct
import sys
from decimal import Decimal, ROUND_HALF_EVEN

# Lagged Fibonacci generator, lags 17 and 5, on integers in (0, 2^46].
START = [21443106311501, 5197437683097, 3622043880426, 53312694480426, 54665542338115,
         51292272760733, 28013141389639, 6466909594288, 36631377956900, 45800305729322,
         1486199964658, 1320339397524, 42446291962239, 8221323655096, 1104293620992,
         2988247604277, 1440485417884]
MODULUS = 2 ** 46
LARGEST_BELOW_ONE = 1 - 2 ** -24


def to_single(value):
    """Rounds a double to the nearest single, ties to even."""
    return struct.unpack('f', struct.pack('f', value))[0]


class Generator:
    def __init__(self):
        self.history = list(START)

    def uniform(self):
        x = self.history[-17] + self.history[-5]
        if x > MODULUS:
            x -= MODULUS
        self.history.append(x)
        r = to_single(x / MODULUS)  # x / 2^46 is exact in double
        return LARGEST_BELOW_ONE if r == 1.0 else r


def single_op(value):
    # A sum, difference or product of two singles computed in double and
    # rounded once is the single-precision result.
    return to_single(value)


def es13_6(value):
    """ES13.6: sign, one non-zero digit, point, six digits, E, signed two-digit exponent."""
    if value == 0:
        return ' 0.000000E+00'
    exact = abs(Decimal(value))
    exponent = exact.adjusted()
    mantissa = exact.scaleb(-exponent)
    rounded = mantissa.quantize(Decimal('0.000001'), rounding=ROUND_HALF_EVEN)
    if abs(mantissa - rounded) == Decimal('0.0000005'):
        raise SystemExit(f'{value!r} is an exact tie at the sixth digit: pick other control values')
    if rounded >= 10:
        rounded = (rounded / 10).quantize(Decimal('0.000001'), rounding=ROUND_HALF_EVEN)
        exponent += 1
    text = f'{"-" if value < 0 else ""}{rounded}E{"-" if exponent < 0 else "+"}{abs(exponent):02d}'
    return text.rjust(13)


def table(count, x_min, x_max, y_min, y_max):
    x_min, x_max, y_min, y_max = (to_single(v) for v in (x_min, x_max, y_min, y_max))
    generator = Generator()
    records = []
    for _ in range(count):
        r1 = generator.uniform()
        x = single_op(single_op(single_op(x_max - x_min) * r1) + x_min)
        r2 = generator.uniform()
        y = single_op(single_op(single_op(y_max - y_min) * r2) + y_min)
        records.append(es13_6(x) + '    ' + es13_6(y) + '\r\n')
    return records


if __name__ == '__main__':
    count = int(sys.argv[1])
    bounds = [float(v) for v in sys.argv[2:6]]
    for record in table(count, *bounds):
        print('"' + record.replace('\r', '\\r').replace('\n', '\\n') + '"')
