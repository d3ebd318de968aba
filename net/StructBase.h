#pragma once
// The base of every packet structure of the login server's protocol. A structure writes its fields in
// wire order into its output stream and reads them back from an input stream over a caller's bytes,
// with one writer and one reader per Windows wire type (WORD, DWORD, LONG, SCORE, TCHAR, ...), all
// little-endian. Only derived structures use the writers and readers.
//
// A structure is serialised once: the output only grows, so every write appends again and ToArray
// returns everything written since construction. Reading past the end of the input does not fail:
// missing bytes read as zero (ReadByte alone fails, as the stream's end marker does not fit a byte).
// A structure belongs to one thread.

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

class StructBase {
public:
    virtual ~StructBase() = default;

    // Makes `data` the input, read from byte 0 (replacing any earlier input). The bytes are not
    // copied: they must stay alive and unchanged while the structure reads them.
    virtual void Init(std::span<const std::uint8_t> data);
    // Everything written to the output stream since construction.
    virtual std::vector<std::uint8_t> ToArray();

protected:
    StructBase() = default;
    StructBase(const StructBase&) = default;
    StructBase& operator=(const StructBase&) = default;

    void WriteByte(std::uint8_t value);
    void WriteWord(std::uint16_t value);
    void WriteWCHAR(std::uint16_t value);
    void WriteTCHAR(char16_t value);
    void WriteDWord(std::uint32_t value);
    void WriteUInt(std::uint32_t value);
    void WriteCOLORREF(std::uint32_t value);
    void WriteLong(std::int32_t value);
    void WriteINT(std::int32_t value);
    void WriteScore(std::int64_t value);
    void WriteLongLong(std::int64_t value);
    void WriteINT64(std::int64_t value);
    void WriteFloat(float value);
    void WriteDouble(double value);
    void WriteBoolean(bool value);
    // Exactly `size` bytes: `value` cut at `size` or zero-filled up to it. Throws std::invalid_argument
    // for a negative size.
    void WriteBytes(std::span<const std::uint8_t> value, std::int32_t size);
    // Exactly `size` bytes of GBK text, cut at `size` (even inside a two-byte character) or zero-filled
    // up to it; an absent text writes `size` zero bytes. Throws std::invalid_argument for a negative size.
    void WriteString(std::optional<std::string_view> str, std::int32_t size);

    // Throws std::overflow_error at the end of the input.
    std::uint8_t ReadByte();
    std::uint16_t ReadWord();
    std::uint16_t ReadWCHAR();
    char16_t ReadTCHAR();
    std::uint32_t ReadDWord();
    std::uint32_t ReadUInt();
    std::uint32_t ReadCOLORREF();
    std::int32_t ReadLong();
    std::int32_t ReadINT();
    std::int64_t ReadScore();
    std::int64_t ReadLongLong();
    std::int64_t ReadINT64();
    float ReadFloat();
    double ReadDouble();
    bool ReadBoolean();
    // `size` bytes; those past the end of the input read as zero. Throws std::invalid_argument for a
    // negative size.
    std::vector<std::uint8_t> ReadBytes(std::int32_t size);
    // The text of `size` GBK bytes, the zero fill included (one NUL character a zero byte). Throws
    // std::invalid_argument for a negative size.
    std::string ReadString(std::int32_t size);

    std::vector<std::int32_t> ReadLongs(std::int32_t size);
    std::vector<std::int32_t> ReadINTs(std::int32_t size);
    std::vector<std::uint32_t> ReadDwords(std::int32_t size);
    std::vector<std::uint16_t> ReadWords(std::int32_t size);
    std::vector<std::int64_t> ReadLongLongs(std::int32_t size);
    std::vector<bool> ReadBooleans(std::int32_t size);

private:
    // An input stream over the caller's bytes.
    struct Input {
        std::span<const std::uint8_t> data;
        std::size_t position = 0;
    };

    template <class T>
    void WriteLittleEndian(T value);
    template <class T>
    T ReadLittleEndian();
    template <class T>
    std::vector<T> ReadArray(std::int32_t size);
    // Reads up to `out.size()` bytes into the zeroed `out`; stops at the end of the input.
    void ReadInto(std::span<std::uint8_t> out);
    Input& RequireInput();

    std::vector<std::uint8_t> mOutputBuffer;
    std::optional<Input> mInputBuffer;
};
