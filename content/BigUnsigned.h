#pragma once

#include <QtGlobal>

#include <vector>

// An unsigned integer of any size, with just the operations that decimal rounding
// needs. Kept in 32-bit limbs so that no step needs a wider type than 64 bits.
class BigUnsigned
{
public:
    BigUnsigned() = default;
    explicit BigUnsigned(quint32 value);

    bool isZero() const { return m_limbs.empty(); }
    int bitLength() const;
    bool bit(int index) const;
    // Whether any bit below index is set.
    bool anyBitBelow(int index) const;
    // The 64 bits from index upward.
    quint64 bitsFrom(int index) const;

    // this = this * factor + addend, factor not zero
    void multiplyAdd(quint32 factor, quint32 addend);
    void multiplyByPowerOfFive(int power);
    void shiftLeft(int bits);
    void shiftRightOne();
    // Requires other <= this.
    void subtract(const BigUnsigned &other);

    friend int compare(const BigUnsigned &a, const BigUnsigned &b);

private:
    void trim();

    std::vector<quint32> m_limbs; // least significant first, no zero limb on top
};
