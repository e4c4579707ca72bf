#pragma once

namespace kelvanor::test {

/// While it lives, the process and all that it loads are in a German locale, that of C and that of C++ alike,
/// as a host may leave them. Throws if the locale does not take effect. Link kelvanor::decimal_comma.
class DecimalComma {
public:
    DecimalComma();
    ~DecimalComma();
    DecimalComma(const DecimalComma&) = delete;
    DecimalComma& operator=(const DecimalComma&) = delete;
};

} // namespace kelvanor::test
