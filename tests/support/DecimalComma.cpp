#include "support/DecimalComma.h"

#include <clocale>
#include <cstdlib>
#include <locale>
#include <stdexcept>
#include <string>

namespace kelvanor::test {

namespace {

/// MinGW's C++ library knows no locale by name.
struct CommaPunctuation final : std::numpunct<char> {
    static constexpr std::size_t kOwnedElsewhere = 1;

    CommaPunctuation() : numpunct(kOwnedElsewhere) {}
    char do_decimal_point() const override { return ','; }
};

} // namespace

DecimalComma::DecimalComma()
{
    static char searchPath[] = "LOCPATH=" KELVANOR_LOCALE_FOLDER;
    putenv(searchPath);
    if (!std::setlocale(LC_ALL, KELVANOR_COMMA_LOCALE) || std::to_string(0.5) != "0,500000")
        throw std::runtime_error("the locale " KELVANOR_COMMA_LOCALE " did not take effect");

    static CommaPunctuation punctuation;
    std::locale::global(std::locale(std::locale::classic(), &punctuation));
}

DecimalComma::~DecimalComma()
{
    std::locale::global(std::locale::classic()); // This one has a name, so the C library follows.
}

} // namespace kelvanor::test
