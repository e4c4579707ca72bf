/*
 * Encodes a picture of packed 32-bit pixels as an RGB PNG in memory, and only then writes and
 * commits it, so that a failed encoding commits nothing.
 */
#include "host/commands/PictureFile.h"

#include "host/Failure.h"
#include "host/commands/StagedFile.h"

#include <png.h>

namespace kelvanor::host {

void writePng(const std::filesystem::path& file, const system::Picture& picture)
{
    StagedFile staged(file);
    writePng(staged, picture);
}

void writePng(StagedFile& file, const system::Picture& picture)
{
    std::vector<std::uint8_t> rgb;
    // Red is in bits 16 to 23, and the top byte is dropped: 0x80112233 gives 0x11, 0x22, 0x33.
    for (const std::uint32_t pixel : picture.pixels)
        for (const int shift : {16, 8, 0})
            rgb.push_back(static_cast<std::uint8_t>(pixel >> shift));

    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    image.width = picture.size.width;
    image.height = picture.size.height;
    image.format = PNG_FORMAT_RGB;
    // An upper bound for the buffer; the encoder then sets `size` to the bytes it really wrote.
    png_alloc_size_t size = PNG_IMAGE_PNG_SIZE_MAX(image);
    std::vector<char> encoded(size);
    if (rgb.empty() || !png_image_write_to_memory(&image, encoded.data(), &size, 0, rgb.data(), 0, nullptr))
        throw Failure(file.name(), "there is no picture to save");

    file.stream().write(encoded.data(), static_cast<std::streamsize>(size));
    file.commit();
}

} // namespace kelvanor::host
