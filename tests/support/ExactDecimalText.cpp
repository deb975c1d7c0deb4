#include "ExactDecimalText.h"

#include <algorithm>
#include <vector>

namespace {

using Limbs = std::vector<quint32>; // least significant first

void MultiplySmall(Limbs &limbs, quint32 factor)
{
    quint64 carry = 0;
    for (quint32 &limb : limbs) {
        const quint64 product = quint64(limb) * factor + carry;
        limb = quint32(product);
        carry = product >> 32;
    }
    if (carry != 0)
        limbs.push_back(quint32(carry));
}

// Divides in place; returns the remainder.
quint32 DivideSmall(Limbs &limbs, quint32 divisor)
{
    quint64 remainder = 0;
    for (std::size_t i = limbs.size(); i-- > 0;) {
        const quint64 current = (remainder << 32) | limbs[i];
        limbs[i] = quint32(current / divisor);
        remainder = current % divisor;
    }
    while (!limbs.empty() && limbs.back() == 0)
        limbs.pop_back();
    return quint32(remainder);
}

std::string DecimalDigits(Limbs limbs)
{
    std::string reversed;
    while (!limbs.empty()) {
        quint32 chunk = DivideSmall(limbs, 1000000000);
        for (int i = 0; i < 9; ++i) {
            reversed += char('0' + chunk % 10);
            chunk /= 10;
        }
    }
    while (reversed.size() > 1 && reversed.back() == '0')
        reversed.pop_back();
    return std::string(reversed.rbegin(), reversed.rend());
}

}

ExactDecimal ExactDecimalOf(quint64 significand, bool plusHalf, int exponent)
{
    // 2 * significand + plusHalf, which needs 65 bits.
    Limbs limbs{quint32(significand << 1) | (plusHalf ? 1u : 0u),
                quint32(significand >> 31),
                quint32(significand >> 63)};
    int binaryExponent = exponent - 64;
    int decimalExponent = 0;
    for (; binaryExponent > 0; binaryExponent -= std::min(binaryExponent, 31))
        MultiplySmall(limbs, quint32(1) << std::min(binaryExponent, 31));
    // 2^-k = 5^k * 10^-k
    for (; binaryExponent < 0; binaryExponent += std::min(-binaryExponent, 13)) {
        const int step = std::min(-binaryExponent, 13);
        quint32 factor = 1;
        for (int i = 0; i < step; ++i)
            factor *= 5;
        MultiplySmall(limbs, factor);
        decimalExponent -= step;
    }
    return {DecimalDigits(limbs), decimalExponent};
}
