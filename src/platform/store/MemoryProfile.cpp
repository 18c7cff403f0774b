/*
 * Keeps values of three types in one map, where a key holds one value of one type at a time. The
 * typed reads go through Find and give 0, 0.0 or an empty string when the key is missing or holds
 * another type; nothing is converted.
 */
#include "platform/store/MemoryProfile.h"

namespace engine {

const MemoryProfile::Value* MemoryProfile::Find(const std::string& key) const {
    auto it = _values.find(key);
    // The pointer stays good until the entries are erased, as rehashing does not move an
    // unordered_map's elements.
    return it == _values.end() ? nullptr : &it->second;
}

// Replaces the type too: after WriteInt of 1 and WriteFloat of 2 to one key, ReadInt gives 0.
void MemoryProfile::Set(const std::string& key, Value value) { _values.insert_or_assign(key, std::move(value)); }

bool MemoryProfile::Has(const std::string& key) const { return _values.contains(key); }

int MemoryProfile::ReadInt(const std::string& key) const {
    const Value* v = Find(key);
    const int* i = v ? std::get_if<int>(v) : nullptr;
    return i ? *i : 0;
}

float MemoryProfile::ReadFloat(const std::string& key) const {
    const Value* v = Find(key);
    const float* f = v ? std::get_if<float>(v) : nullptr;
    return f ? *f : 0.0f;
}

std::string MemoryProfile::ReadString(const std::string& key) const {
    const Value* v = Find(key);
    const std::string* s = v ? std::get_if<std::string>(v) : nullptr;
    return s ? *s : std::string();
}

void MemoryProfile::WriteInt(const std::string& key, int value) { Set(key, value); }
void MemoryProfile::WriteFloat(const std::string& key, float value) { Set(key, value); }
void MemoryProfile::WriteString(const std::string& key, const std::string& value) { Set(key, value); }
void MemoryProfile::EraseAll() { _values.clear(); }

}  // namespace engine
