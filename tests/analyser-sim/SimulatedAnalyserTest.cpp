// The simulated analyser alone, without a line: frames in, replies and memory out.
#include "SimulatedAnalyser.h"

#include <gtest/gtest.h>

#include <ostream>

namespace {

using LineEffect = SimulatedAnalyser::LineEffect;

QByteArray hex(const char *text)
{
    return QByteArray::fromHex(QByteArray(text).replace(' ', ""));
}

// The frame that these bytes make, as the line's parser hands it on.
ParsedFrame frameOf(const QByteArray &bytes)
{
    FrameParser parser;
    std::vector<ParsedFrame> frames;
    for (const char byte : bytes)
        parser.feed(quint8(byte), frames);
    EXPECT_EQ(frames.size(), 1u) << bytes.toHex(' ').constData();
    return frames.empty() ? ParsedFrame() : frames.back();
}

// Device 300, version 0x41, with A7 at address 100 and 5C at 3000.
SimulatedAnalyser analyser()
{
    SimulatedAnalyser analyser(300, 0x41);
    analyser.setMemory(100, hex("A7"));
    analyser.setMemory(3000, hex("5C"));
    return analyser;
}

struct AnswerCase
{
    const char *what;
    AnalyserFault fault;
    QByteArray frame;
    bool answered;
    QByteArray reply;
    LineEffect line;
    // The one byte the frame changes, or -1.
    int writtenAt;
    quint8 written;
    int exchanges;
};

void PrintTo(const AnswerCase &c, std::ostream *os)
{
    *os << c.what;
}

class AnalyserAnswer : public ::testing::TestWithParam<AnswerCase>
{
};

TEST_P(AnalyserAnswer, RepliesAndWritesAsTheFrameAndTheFaultSay)
{
    const AnswerCase &c = GetParam();
    SimulatedAnalyser sim = analyser();
    sim.setFault(c.fault);
    QByteArray expectedMemory = sim.memory(0, SimulatedAnalyser::MemorySize);
    if (c.writtenAt >= 0)
        expectedMemory[c.writtenAt] = char(c.written);

    const SimulatedAnalyser::Answer answer = sim.answer(frameOf(c.frame));
    EXPECT_EQ(answer.answered, c.answered);
    EXPECT_EQ(answer.reply.toHex(' '), c.reply.toHex(' '));
    EXPECT_EQ(answer.line, c.line);
    EXPECT_EQ(sim.memory(0, SimulatedAnalyser::MemorySize), expectedMemory);
    EXPECT_EQ(sim.exchanges(), c.exchanges);
}

// Reads and writes of address 100 (low area: 0A, 01) and 3000 (high area: 0B, 02), and the
// version query, of device 300 (9C A2 A1 A0).
INSTANTIATE_TEST_SUITE_P(Table, AnalyserAnswer,
                         ::testing::Values(AnswerCase{"reads the low area",
                                                      AnalyserFault::None,
                                                      hex("9C A2 A1 A0 0A 84 86 80 80"),
                                                      true,
                                                      hex("87 8A"),
                                                      LineEffect::None,
                                                      -1,
                                                      0,
                                                      1},
                                           AnswerCase{"reads the high area",
                                                      AnalyserFault::None,
                                                      hex("9C A2 A1 A0 0B 88 8B 83 80"),
                                                      true,
                                                      hex("8C 85"),
                                                      LineEffect::None,
                                                      -1,
                                                      0,
                                                      1},
                                           AnswerCase{"writes and echoes",
                                                      AnalyserFault::None,
                                                      hex("9C A2 A1 A0 02 88 8B 83 80 8F 8F"),
                                                      true,
                                                      hex("8F 8F"),
                                                      LineEffect::None,
                                                      3000,
                                                      0xFF,
                                                      1},
                                           AnswerCase{"answers the version query",
                                                      AnalyserFault::None,
                                                      hex("9C A2 A1 A0 08"),
                                                      true,
                                                      hex("41 9C A2 A1 A0"),
                                                      LineEffect::None,
                                                      -1,
                                                      0,
                                                      1},
                                           AnswerCase{"leaves another device's frame alone",
                                                      AnalyserFault::None,
                                                      hex("9D A2 A1 A0 01 84 86 80 80 8C 85"),
                                                      false,
                                                      {},
                                                      LineEffect::None,
                                                      -1,
                                                      0,
                                                      0},
                                           AnswerCase{"ignores an address beyond its memory",
                                                      AnalyserFault::None,
                                                      hex("9C A2 A1 A0 0B 8F 8F 8F 8F"),
                                                      false,
                                                      {},
                                                      LineEffect::None,
                                                      -1,
                                                      0,
                                                      0},
                                           AnswerCase{"silent read",
                                                      AnalyserFault::Silent,
                                                      hex("9C A2 A1 A0 0A 84 86 80 80"),
                                                      false,
                                                      {},
                                                      LineEffect::None,
                                                      -1,
                                                      0,
                                                      1},
                                           AnswerCase{"silent write writes nothing",
                                                      AnalyserFault::Silent,
                                                      hex("9C A2 A1 A0 01 84 86 80 80 8C 85"),
                                                      false,
                                                      {},
                                                      LineEffect::None,
                                                      -1,
                                                      0,
                                                      1},
                                           AnswerCase{"wrong query echo",
                                                      AnalyserFault::WrongQueryEcho,
                                                      hex("9C A2 A1 A0 08"),
                                                      true,
                                                      hex("41 A2 9C A1 A0"),
                                                      LineEffect::None,
                                                      -1,
                                                      0,
                                                      1},
                                           AnswerCase{"wrong query echo leaves a read alone",
                                                      AnalyserFault::WrongQueryEcho,
                                                      hex("9C A2 A1 A0 0A 84 86 80 80"),
                                                      true,
                                                      hex("87 8A"),
                                                      LineEffect::None,
                                                      -1,
                                                      0,
                                                      1},
                                           AnswerCase{"short query reply",
                                                      AnalyserFault::ShortReply,
                                                      hex("9C A2 A1 A0 08"),
                                                      true,
                                                      hex("41 9C A2 A1"),
                                                      LineEffect::None,
                                                      -1,
                                                      0,
                                                      1},
                                           AnswerCase{"short read reply",
                                                      AnalyserFault::ShortReply,
                                                      hex("9C A2 A1 A0 0A 84 86 80 80"),
                                                      true,
                                                      hex("87"),
                                                      LineEffect::None,
                                                      -1,
                                                      0,
                                                      1},
                                           AnswerCase{"corrupted write echo, the write done",
                                                      AnalyserFault::CorruptWriteEcho,
                                                      hex("9C A2 A1 A0 01 84 86 80 80 8C 85"),
                                                      true,
                                                      hex("0C 05"),
                                                      LineEffect::None,
                                                      100,
                                                      0x5C,
                                                      1},
                                           AnswerCase{"extra byte after the reply",
                                                      AnalyserFault::ExtraReplyByte,
                                                      hex("9C A2 A1 A0 0A 84 86 80 80"),
                                                      true,
                                                      hex("87 8A 8F"),
                                                      LineEffect::None,
                                                      -1,
                                                      0,
                                                      1},
                                           AnswerCase{"hang-up writes nothing and drops the line",
                                                      AnalyserFault::HangUp,
                                                      hex("9C A2 A1 A0 01 84 86 80 80 8C 85"),
                                                      false,
                                                      {},
                                                      LineEffect::HangUp,
                                                      -1,
                                                      0,
                                                      1},
                                           AnswerCase{"link removed after a reply",
                                                      AnalyserFault::LinkRemoved,
                                                      hex("9C A2 A1 A0 01 84 86 80 80 8C 85"),
                                                      true,
                                                      hex("8C 85"),
                                                      LineEffect::RemoveLink,
                                                      100,
                                                      0x5C,
                                                      1}));

// Which exchanges a fault takes: the first normal, then two silent, then normal again;
// frames that are no exchange do not count.
TEST(SimulatedAnalyser, FaultTakesTheExchangesAskedFor)
{
    SimulatedAnalyser sim = analyser();
    sim.setFault(AnalyserFault::Silent, 1, 2);
    const ParsedFrame query = frameOf(hex("9C A2 A1 A0 08"));
    const ParsedFrame another = frameOf(hex("9D A2 A1 A0 08"));
    std::vector<bool> answered;
    for (int i = 0; i < 4; ++i) {
        EXPECT_FALSE(sim.answer(another).answered);
        answered.push_back(sim.answer(query).answered);
    }
    EXPECT_EQ(answered, (std::vector<bool>{true, false, false, true}));
    EXPECT_EQ(sim.exchanges(), 4);
}

TEST(SimulatedAnalyser, HangUpIsOnce)
{
    SimulatedAnalyser sim = analyser();
    sim.setFault(AnalyserFault::HangUp);
    const ParsedFrame query = frameOf(hex("9C A2 A1 A0 08"));
    EXPECT_EQ(sim.answer(query).line, LineEffect::HangUp);
    const SimulatedAnalyser::Answer after = sim.answer(query);
    EXPECT_EQ(after.line, LineEffect::None);
    EXPECT_EQ(after.reply, hex("41 9C A2 A1 A0"));
}

TEST(SimulatedAnalyser, MemoryEndsAtItsLastAddress)
{
    SimulatedAnalyser sim;
    sim.setMemory(34815, hex("AB CD"));
    EXPECT_EQ(sim.memory(34814, 5), hex("00 AB"));
    EXPECT_TRUE(sim.memory(40000, 1).isEmpty());
    sim.setDeviceNumber(7);
    EXPECT_EQ(sim.answer(frameOf(hex("97 A0 A0 A0 0B 8F 8F 8F 87"))).reply, hex("8B 8A"));
}

}
