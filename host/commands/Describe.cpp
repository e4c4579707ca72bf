/*
 * Prints what a loaded plug-in library says of itself: first its effect and components, then a
 * table of its parameters. The first part needs only the library; the table needs an instance,
 * since the instance turns parameter values into text. Rows are gathered in full before printing,
 * because a column is as wide as its longest cell.
 */
#include "host/commands/Commands.h"

#include <algorithm>
#include <array>
#include <iostream>

namespace kelvanor::host {

namespace {

using Row = std::array<std::string, 6>;

std::string quoted(const Properties& properties, AAX_Property property)
{
    // The code is four characters packed into 32 bits, highest byte first: 0x41424344 comes out as
    // 'ABCD'.
    const AAX_Code code = properties.at(property);
    std::string text = "'";
    for (int shift = 24; shift >= 0; shift -= 8)
        text += static_cast<char>(code >> shift);
    return text + "'";
}

void printEffect(const Library& library)
{
    const Description& description = library.description();
    const Effect& effect = library.effect();
    std::cout << effect.name << " by " << description.manufacturer << ", version " << description.version
              << " (" << effect.id << ")\n\nComponents:\n";
    for (const Component& component : effect.components) {
        std::cout << (component.stem() == AAX_Stem::kMono ? "  mono  " : "  stereo");
        for (const auto& [label, property] :
             {std::pair("maker", AAX_Property::kManufacturer), std::pair("product", AAX_Property::kProduct),
              std::pair("real time", AAX_Property::kRealTimeType),
              std::pair("offline", AAX_Property::kOfflineType)})
            std::cout << "  " << label << ' ' << quoted(component.properties, property);
        std::cout << '\n';
    }
}

void printTable(const std::vector<Row>& rows)
{
    std::array<std::size_t, std::tuple_size_v<Row>> widths{};
    for (const Row& row : rows)
        for (std::size_t column = 0; column < row.size(); ++column)
            widths[column] = std::max(widths[column], row[column].size());

    for (const Row& row : rows) {
        std::string line;
        for (std::size_t column = 0; column < row.size(); ++column)
            line += "  " + row[column] + std::string(widths[column] - row[column].size(), ' ');
        // Every cell is padded to its column's width, the last one too, so the trailing blanks are
        // cut here. A row of nothing but blanks becomes an empty line, since npos + 1 is 0.
        std::cout << line.erase(line.find_last_not_of(' ') + 1) << '\n';
    }
}

} // namespace

void runDescribe()
{
    const Library library;
    printEffect(library);

    const Instance instance(library);
    std::vector<Row> rows{{"name", "identifier", "steps", "lowest", "default", "highest"}};
    for (const auto& [id, name, info] : instance.parameters())
        rows.push_back({name, '[' + id + ']', std::to_string(info.steps), instance.text(name, 0),
                        instance.text(name, info.normalizedDefault), instance.text(name, 1)});
    std::cout << "\nParameters:\n";
    printTable(rows);
    // Standard output is buffered, so a full disk may only show once the flush is tried.
    if (!std::cout.flush())
        throw Failure("the description could not be written");
}

} // namespace kelvanor::host
