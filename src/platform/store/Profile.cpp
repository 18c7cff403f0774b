/*
 * Forwards each static call to the one backend kept in a function-local static, so all callers
 * share a store without passing it around. The holder starts with an in-memory store and Use()
 * never leaves it null, which is why the forwarders dereference it without a check.
 */
#include "platform/store/Profile.h"

#include "platform/store/MemoryProfile.h"

namespace engine {
namespace {
// Built on the first call, so code that runs during static initialisation elsewhere already finds
// a store.
std::unique_ptr<ProfileBackend>& Current() {
    static std::unique_ptr<ProfileBackend> backend = std::make_unique<MemoryProfile>();
    return backend;
}
}  // namespace

void Profile::Use(std::unique_ptr<ProfileBackend> backend) {
    Current() = backend ? std::move(backend) : std::make_unique<MemoryProfile>();
}

// The reference holds only until the next Use(), which destroys the store behind it.
ProfileBackend& Profile::Backend() { return *Current(); }

bool Profile::Has(const std::string& key) { return Current()->Has(key); }
int Profile::ReadInt(const std::string& key) { return Current()->ReadInt(key); }
float Profile::ReadFloat(const std::string& key) { return Current()->ReadFloat(key); }
std::string Profile::ReadString(const std::string& key) { return Current()->ReadString(key); }
void Profile::WriteInt(const std::string& key, int value) { Current()->WriteInt(key, value); }
void Profile::WriteFloat(const std::string& key, float value) { Current()->WriteFloat(key, value); }
void Profile::WriteString(const std::string& key, const std::string& value) { Current()->WriteString(key, value); }
void Profile::EraseAll() { Current()->EraseAll(); }
void Profile::Flush() { Current()->Flush(); }
std::optional<SaveProblem> Profile::LastSaveProblem() { return Current()->LastSaveProblem(); }

// A store swapped in during a batch never sees its end; the old one has been closed.
Profile::Batch::Batch() : _backend(Current().get()) { _backend->BeginBatch(); }
Profile::Batch::~Batch() {
    if (Current().get() == _backend) _backend->EndBatch();
}

}  // namespace engine
