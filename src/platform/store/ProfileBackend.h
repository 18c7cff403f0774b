#pragma once

#include <optional>
#include <string>

#include "platform/store/SaveProblem.h"

namespace engine {

// Where the saved profile keeps its values: named 32-bit integers, 32-bit floats and strings.
// A key holds one kind at a time. Reading a key that holds another kind gives the same default
// as a missing key (0, 0.0f, ""); writing a key with another kind replaces the old value.
// Keys are case-sensitive and compared byte for byte.
class ProfileBackend {
public:
    virtual ~ProfileBackend();

    virtual bool Has(const std::string& key) const = 0;
    virtual int ReadInt(const std::string& key) const = 0;
    virtual float ReadFloat(const std::string& key) const = 0;
    virtual std::string ReadString(const std::string& key) const = 0;

    // Each write is kept by itself: a persistent backend has it on disk when the call returns,
    // unless it comes inside a batch.
    virtual void WriteInt(const std::string& key, int value) = 0;
    virtual void WriteFloat(const std::string& key, float value) = 0;
    virtual void WriteString(const std::string& key, const std::string& value) = 0;
    virtual void EraseAll() = 0;

    // The writes between BeginBatch and EndBatch are saved as one: a crash leaves the profile
    // with all of them or none. Batches nest; the outermost EndBatch saves. Reads inside a
    // batch already see its writes.
    virtual void BeginBatch() {}
    virtual void EndBatch() {}

    // Why the latest save failed, or nothing when every value written is on disk. The values
    // read stay the ones written, and the next write or Flush saves again.
    virtual std::optional<SaveProblem> LastSaveProblem() const { return std::nullopt; }

    // Called when the application goes to the background or is closed. Never needed for
    // durability; a backend may use it to tidy up its files or to retry a failed save.
    virtual void Flush() {}
};

}  // namespace engine
