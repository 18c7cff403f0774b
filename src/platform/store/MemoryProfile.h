#pragma once

#include <string>
#include <unordered_map>
#include <variant>

#include "platform/store/ProfileBackend.h"

namespace engine {

// A profile that lives only as long as the process: the default before the game picks a
// store, the store of tests and of the simulator, and the in-memory copy a persistent
// profile reads from.
class MemoryProfile final : public ProfileBackend {
public:
    using Value = std::variant<int, float, std::string>;

    bool Has(const std::string& key) const override;
    int ReadInt(const std::string& key) const override;
    float ReadFloat(const std::string& key) const override;
    std::string ReadString(const std::string& key) const override;
    void WriteInt(const std::string& key, int value) override;
    void WriteFloat(const std::string& key, float value) override;
    void WriteString(const std::string& key, const std::string& value) override;
    void EraseAll() override;

    // Null when the key is missing.
    const Value* Find(const std::string& key) const;
    void Set(const std::string& key, Value value);
    std::size_t Size() const { return _values.size(); }

private:
    std::unordered_map<std::string, Value> _values;
};

}  // namespace engine
