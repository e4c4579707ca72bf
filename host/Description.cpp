/*
 * Runs a library's registration against in-memory forms and turns what it fills in into a plain
 * Description. The collection form hands out effect forms, these hand out component forms, and
 * both of the latter hand out property maps. Each form owns those it hands out, but their content
 * reaches the result only by being copied when the library passes them back. A form must therefore
 * be filled in before it is passed back; later changes to it are not seen, and one that is never
 * passed back leaves no trace.
 */
#include "host/Description.h"

#include "host/Failure.h"

#include <list>

namespace kelvanor::host {

namespace {

using enum Field::Kind;

struct PropertyForm final : AAX_IPropertyMap {
    void AddProperty(AAX_Property property, std::uint32_t value) noexcept override
    {
        // Setting a property again replaces its earlier value.
        values[property] = value;
    }

    Properties values;
};

/// A library can only hand back the forms that it was given.
const Properties& read(AAX_IPropertyMap& form)
{
    return static_cast<PropertyForm&>(form).values;
}

struct ComponentForm final : AAX_IComponentDescriptor {
    // Resets the description only; property maps already handed out stay alive.
    void Clear() noexcept override { component = {}; }
    AAX_IPropertyMap* NewPropertyMap() noexcept override { return &propertyForms.emplace_back(); }

    void AddAudioIn(AAX_Field field) noexcept override { add(field, {kAudioIn}); }
    void AddAudioOut(AAX_Field field) noexcept override { add(field, {kAudioOut}); }
    void AddAudioBufferLength(AAX_Field field) noexcept override { add(field, {kBufferLength}); }
    void AddSampleRate(AAX_Field field) noexcept override { add(field, {kSampleRate}); }
    void AddClock(AAX_Field field) noexcept override { add(field, {kClock}); }
    void AddSideChainIn(AAX_Field field) noexcept override { add(field, {kSideChain, sizeof(std::int32_t)}); }

    void AddPrivateData(AAX_Field field, std::uint32_t size, std::uint32_t) noexcept override
    {
        add(field, {kPrivateData, size});
    }

    void AddMIDINode(AAX_Field field, AAX_Node type, const char*, std::uint32_t) noexcept override
    {
        // Every node type other than transport is recorded as MIDI input.
        add(field, {type == AAX_Node::kTransport ? kTransport : kMIDIInput});
    }

    void AddMeters(AAX_Field field, const AAX_Code*, std::uint32_t count) noexcept override
    {
        // One float per meter, so three meters make a field of 12 bytes.
        add(field, {kMeters, static_cast<std::uint32_t>(count * sizeof(float))});
    }

    void AddProcessProc_Native(AAX_ProcessProc procedure, AAX_IPropertyMap& properties) noexcept override
    {
        component.render = procedure;
        component.properties = read(properties);
    }

    // Fields are keyed by index, so describing an index twice keeps the later kind and size.
    void add(AAX_Field index, Field field) { component.fields.insert_or_assign(index, field); }

    Component component;
    // A list, because the library holds pointers to these forms while more are added; a growing
    // vector would move them.
    std::list<PropertyForm> propertyForms;
};

struct EffectForm final : AAX_IEffectDescriptor {
    AAX_IComponentDescriptor* NewComponentDescriptor() noexcept override
    {
        return &componentForms.emplace_back();
    }
    AAX_IPropertyMap* NewPropertyMap() noexcept override { return &propertyForms.emplace_back(); }

    void AddName(const char* name) noexcept override { effect.name = name; }
    void AddCategory(AAX_Category category) noexcept override { effect.category = category; }
    void SetProperties(AAX_IPropertyMap& properties) noexcept override
    {
        effect.properties = read(properties);
    }

    void AddComponent(AAX_IComponentDescriptor& form) noexcept override
    {
        effect.components.push_back(static_cast<ComponentForm&>(form).component);
    }

    void AddProcPtr(AAX_Factory factory, AAX_Procedure procedure) noexcept override
    {
        effect.factories[procedure] = factory;
    }

    void AddResourceInfo(AAX_Resource type, const char* name) noexcept override
    {
        effect.resources[type] = name;
    }

    void AddMeterDescription(AAX_Code id, const char* name, AAX_IPropertyMap& properties) noexcept override
    {
        // Unlike factories and resources, meters are appended, so their order and any repeated ids
        // are kept.
        effect.meters.push_back({id, name, read(properties)});
    }

    Effect effect;
    std::list<ComponentForm> componentForms;
    std::list<PropertyForm> propertyForms;
};

struct CollectionForm final : AAX_ICollection {
    AAX_IEffectDescriptor* NewDescriptor() noexcept override { return &effectForms.emplace_back(); }

    void AddEffect(const char* id, AAX_IEffectDescriptor& form) noexcept override
    {
        // The id arrives only with this call, so it is set on the copy just added, not on the
        // form.
        description.effects.emplace_back(static_cast<EffectForm&>(form).effect).id = id;
    }

    void SetManufacturerName(const char* name) noexcept override { description.manufacturer = name; }
    void AddPackageName(const char* name) noexcept override { description.package = name; }
    void SetPackageVersion(std::uint32_t version) noexcept override { description.version = version; }

    Description description;
    std::list<EffectForm> effectForms;
};

} // namespace

AAX_Stem Component::stem() const
{
    const auto found = properties.find(AAX_Property::kOutputStem);
    // A component that declared no output stem reports kNone.
    return found == properties.end() ? AAX_Stem::kNone : static_cast<AAX_Stem>(found->second);
}

Description describe(RegisterPlugin registerPlugin)
{
    // Owns every form, directly or through its children, so the library's pointers to them end
    // with this function.
    CollectionForm collection;
    require(registerPlugin(&collection), "describe itself");
    // A member of a local is not moved implicitly on return; without the move the whole
    // description would be copied.
    return std::move(collection.description);
}

} // namespace kelvanor::host
