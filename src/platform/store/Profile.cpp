#include "platform/store/Profile.h"

#include "platform/store/MemoryProfile.h"

namespace engine {
namespace {
std::unique_ptr<ProfileBackend>& Current() {
    static std::unique_ptr<ProfileBackend> backend = std::make_unique<MemoryProfile>();
    return backend;
}
}  // namespace

void Profile::Use(std::unique_ptr<ProfileBackend> backend) {
    Current() = backend ? std::move(backend) : std::make_unique<MemoryProfile>();
}

ProfileBackend& Profile::Backend() { return *Current(); }

bool Profile::HasKey(const std::string& key) { return Current()->HasKey(key); }
int Profile::GetInt(const std::string& key) { return Current()->GetInt(key); }
float Profile::GetFloat(const std::string& key) { return Current()->GetFloat(key); }
std::string Profile::GetString(const std::string& key) { return Current()->GetString(key); }
void Profile::SetInt(const std::string& key, int value) { Current()->SetInt(key, value); }
void Profile::SetFloat(const std::string& key, float value) { Current()->SetFloat(key, value); }
void Profile::SetString(const std::string& key, const std::string& value) { Current()->SetString(key, value); }
void Profile::DeleteAll() { Current()->DeleteAll(); }
void Profile::Flush() { Current()->Flush(); }

}  // namespace engine
