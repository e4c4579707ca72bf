#pragma once

namespace kelvanor::test {

/// The test module, loaded for as long as this object lives.
class LoadedModule {
public:
    LoadedModule();
    ~LoadedModule();
    LoadedModule(const LoadedModule&) = delete;
    LoadedModule& operator=(const LoadedModule&) = delete;

    template <typename Function>
    Function& function(const char* name) const
    {
        return *reinterpret_cast<Function*>(find(name));
    }

private:
    void* find(const char* name) const;

    void* handle;
};

} // namespace kelvanor::test
