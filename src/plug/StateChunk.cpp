#include "plug/StateChunk.h"

#define ZLIB_CONST
#include <zlib.h>

#include <algorithm>
#include <array>
#include <cstdio>
#include <limits>
#include <memory>

namespace kelvanor {
namespace {

using Bytes = std::span<const std::uint8_t>;

/// Ends a stream however its scope is left.
using StreamEnd = std::unique_ptr<z_stream, int (*)(z_stream*)>;

constexpr std::array<std::uint8_t, 4> kZipTag{'Z', 'I', 'P', ' '};
constexpr std::size_t kStep = 8192;

/// Calls `code`, which is `deflate` or `inflate`, until it has no more to give or has given too much, and
/// answers its last result.
int pump(z_stream& stream, int (*code)(z_stream*, int), int flush, Bytes input, StateChunk& output)
{
    stream.next_in = input.data();
    stream.avail_in =
        static_cast<uInt>(std::min<std::size_t>(input.size(), std::numeric_limits<uInt>::max()));

    std::array<std::uint8_t, kStep> area{};
    int result = Z_OK;
    while (result == Z_OK && output.size() <= kMaxStateSize) {
        stream.next_out = area.data();
        stream.avail_out = kStep;
        result = code(&stream, flush);
        output.insert(output.end(), area.data(), stream.next_out);
    }
    return result;
}

std::optional<StateChunk> compressed(Bytes plain)
{
    z_stream stream{};
    if (deflateInit(&stream, Z_BEST_COMPRESSION) != Z_OK)
        return {};
    const StreamEnd end(&stream, deflateEnd);

    StateChunk chunk(kZipTag.begin(), kZipTag.end());
    if (pump(stream, deflate, Z_FINISH, plain, chunk) == Z_STREAM_END)
        return chunk;
    std::fputs("bailing!\n", stderr);
    return {};
}

/// Up to its NUL, and without the byte-order mark that some editors put before a text.
std::string textOf(Bytes bytes)
{
    constexpr std::array<std::uint8_t, 3> kByteOrderMark{0xEF, 0xBB, 0xBF};
    if (bytes.size() >= kByteOrderMark.size() &&
        std::ranges::equal(bytes.first(kByteOrderMark.size()), kByteOrderMark))
        bytes = bytes.subspan(kByteOrderMark.size());
    return {bytes.begin(), std::ranges::find(bytes, 0)};
}

} // namespace

StateChunk zipChunk(const std::string& text)
{
    const StateChunk plain(text.c_str(), text.c_str() + text.size() + 1);
    return compressed(plain).value_or(plain);
}

std::optional<std::string> unzipChunk(Bytes chunk)
{
    if (chunk.size() < kZipTag.size() || !std::ranges::equal(chunk.first(kZipTag.size()), kZipTag))
        return textOf(chunk);

    z_stream stream{};
    if (inflateInit(&stream) != Z_OK)
        return {};
    const StreamEnd end(&stream, inflateEnd);

    StateChunk plain;
    const int result = pump(stream, inflate, Z_NO_FLUSH, chunk.subspan(kZipTag.size()), plain);

    // A flipped bit can hide a stream's end, and its checksum with it. What comes out then is not a whole
    // text.
    const bool lacksOnlyItsEnd = result == Z_BUF_ERROR && plain.end() - std::ranges::find(plain, 0) == 1;
    if ((result != Z_STREAM_END && !lacksOnlyItsEnd) || plain.size() > kMaxStateSize)
        return {};
    return textOf(plain);
}

} // namespace kelvanor
