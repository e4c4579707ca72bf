#include "system/validation/Automation.h"

#include "system/Hosting.h"

namespace kelvanor::test {

namespace {

bool isAmong(std::initializer_list<std::string_view> names, std::string_view name)
{
    return std::ranges::find(names, name) != names.end();
}

} // namespace

float randomValue(Random& random)
{
    return std::clamp(std::uniform_real_distribution(-0.5f, 1.5f)(random), 0.0f, 1.0f);
}

void automateOne(host::Instance& instance, Random& random, std::initializer_list<std::string_view> spared)
{
    std::string_view name;
    do
        name = instance.parameters()[random() % instance.parameters().size()].name;
    while (isAmong(spared, name));
    instance.set(name, randomValue(random));
    instance.deliverEchoes();
}

void automateAll(host::Instance& instance, Random& random, std::initializer_list<std::string_view> spared)
{
    for (const host::Parameter& parameter : instance.parameters()) {
        if (!isAmong(spared, parameter.name))
            instance.set(parameter.name, randomValue(random));
        instance.deliverEchoes();
    }
}

void showAnalyser(host::Instance& instance, int page)
{
    std::string bank = R"({"AB": [], "settings": {"analyserState": true, "currentPage": )";
    bank += std::to_string(page) + "}}";
    host::require(instance.setChunk(kBankChunk, bytesOf(bank)), "take its editor's state");
    instance.deliverEchoes();
}

Project Project::of(const host::Instance& instance)
{
    return {instance.getChunk(kControlsChunk), instance.getChunk(kBankChunk)};
}

void Project::restore(host::Instance& instance) const
{
    host::require(instance.setChunk(kBankChunk, bank), "take its bank back");
    host::require(instance.setChunk(kControlsChunk, controls), "take its controls back");
    instance.deliverEchoes();
}

} // namespace kelvanor::test
