#include "FuzzCheck.h"
#include "IntelHexReader.h"
#include "IntelHexWriter.h"

#include <cstddef>
#include <cstdint>

// The Intel HEX reader: any bytes are either refused with a line number and nothing kept,
// or give bytes and trailing lines that the writer turns into a file reading back the same.

namespace {

QVector<MemorySpan> spansOf(const QMap<quint32, quint8> &bytes)
{
    QVector<MemorySpan> spans;
    for (auto it = bytes.cbegin(); it != bytes.cend(); ++it) {
        if (spans.isEmpty()
            || spans.last().address + quint32(spans.last().bytes.size()) != it.key())
            spans.append(MemorySpan{it.key(), QByteArray()});
        spans.last().bytes.append(char(it.value()));
    }
    return spans;
}

}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    const QByteArray fileBytes(reinterpret_cast<const char *>(data), qsizetype(size));
    IntelHexReader reader;
    if (!reader.read(fileBytes)) {
        FUZZ_REQUIRE(reader.error().line >= 1);
        FUZZ_REQUIRE(reader.error().line <= fileBytes.count('\n') + 2);
        FUZZ_REQUIRE(reader.error().kind != IntelHexError::None);
        FUZZ_REQUIRE(reader.bytes().isEmpty() && reader.linesAfterEnd().isEmpty());
        return 0;
    }
    FUZZ_REQUIRE(reader.error().kind == IntelHexError::None && reader.error().line == 0);

    const QByteArray rewritten =
        IntelHexWriter::write(spansOf(reader.bytes()), reader.linesAfterEnd());
    IntelHexReader again;
    FUZZ_REQUIRE(again.read(rewritten));
    FUZZ_REQUIRE(again.bytes() == reader.bytes());
    FUZZ_REQUIRE(again.linesAfterEnd() == reader.linesAfterEnd());
    // What the writer makes is its own fixed point.
    FUZZ_REQUIRE(IntelHexWriter::write(spansOf(again.bytes()), again.linesAfterEnd()) == rewritten);
    return 0;
}
