#include "BigUnsigned.h"

#include <algorithm>

namespace {

constexpr int LimbBits = 32;
constexpr quint32 FiveToThe13 = 1220703125; // the largest power of five in a limb

}

BigUnsigned::BigUnsigned(quint32 value)
{
    if (value != 0)
        m_limbs.push_back(value);
}

int BigUnsigned::bitLength() const
{
    if (m_limbs.empty())
        return 0;
    int bits = int(m_limbs.size() - 1) * LimbBits;
    for (quint32 top = m_limbs.back(); top != 0; top >>= 1)
        ++bits;
    return bits;
}

bool BigUnsigned::bit(int index) const
{
    if (index < 0)
        return false;
    const std::size_t limb = std::size_t(index / LimbBits);
    return limb < m_limbs.size() && ((m_limbs[limb] >> (index % LimbBits)) & 1) != 0;
}

bool BigUnsigned::anyBitBelow(int index) const
{
    if (index <= 0)
        return false;
    const std::size_t whole = std::min(std::size_t(index / LimbBits), m_limbs.size());
    for (std::size_t i = 0; i < whole; ++i) {
        if (m_limbs[i] != 0)
            return true;
    }
    const int rest = index % LimbBits;
    return whole < m_limbs.size() && rest != 0
        && (m_limbs[whole] & ((quint32(1) << rest) - 1)) != 0;
}

quint64 BigUnsigned::bitsFrom(int index) const
{
    quint64 bits = 0;
    for (int i = 63; i >= 0; --i)
        bits = (bits << 1) | (bit(index + i) ? 1 : 0);
    return bits;
}

void BigUnsigned::multiplyAdd(quint32 factor, quint32 addend)
{
    quint64 carry = addend;
    for (quint32 &limb : m_limbs) {
        const quint64 product = quint64(limb) * factor + carry;
        limb = quint32(product);
        carry = product >> LimbBits;
    }
    if (carry != 0)
        m_limbs.push_back(quint32(carry));
}

void BigUnsigned::multiplyByPowerOfFive(int power)
{
    for (; power >= 13; power -= 13)
        multiplyAdd(FiveToThe13, 0);
    quint32 factor = 1;
    for (; power > 0; --power)
        factor *= 5;
    multiplyAdd(factor, 0);
}

void BigUnsigned::shiftLeft(int bits)
{
    if (m_limbs.empty() || bits <= 0)
        return;
    const int rest = bits % LimbBits;
    if (rest != 0) {
        quint32 carry = 0;
        for (quint32 &limb : m_limbs) {
            const quint32 shifted = (limb << rest) | carry;
            carry = limb >> (LimbBits - rest);
            limb = shifted;
        }
        if (carry != 0)
            m_limbs.push_back(carry);
    }
    m_limbs.insert(m_limbs.begin(), std::size_t(bits / LimbBits), 0);
}

void BigUnsigned::shiftRightOne()
{
    quint32 carry = 0;
    for (std::size_t i = m_limbs.size(); i-- > 0;) {
        const quint32 limb = m_limbs[i];
        m_limbs[i] = (limb >> 1) | (carry << (LimbBits - 1));
        carry = limb & 1;
    }
    trim();
}

void BigUnsigned::subtract(const BigUnsigned &other)
{
    quint32 borrow = 0;
    for (std::size_t i = 0; i < m_limbs.size(); ++i) {
        const quint64 taken = quint64(i < other.m_limbs.size() ? other.m_limbs[i] : 0) + borrow;
        borrow = quint64(m_limbs[i]) < taken ? 1 : 0;
        m_limbs[i] = quint32(quint64(m_limbs[i]) - taken);
    }
    trim();
}

int compare(const BigUnsigned &a, const BigUnsigned &b)
{
    if (a.m_limbs.size() != b.m_limbs.size())
        return a.m_limbs.size() < b.m_limbs.size() ? -1 : 1;
    for (std::size_t i = a.m_limbs.size(); i-- > 0;) {
        if (a.m_limbs[i] != b.m_limbs[i])
            return a.m_limbs[i] < b.m_limbs[i] ? -1 : 1;
    }
    return 0;
}

void BigUnsigned::trim()
{
    while (!m_limbs.empty() && m_limbs.back() == 0)
        m_limbs.pop_back();
}
