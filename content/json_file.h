// Reading the game's JSON data files with messages a content author can act
// on: a syntax error names the file, line and column; a field of the wrong
// type or out of range names the file and the field's path
// ("pieces[3].length"). Nothing here throws past its caller.
#pragma once

#include <nlohmann/json.hpp>

#include <string>

namespace content {

// Reads and parses a whole file; on failure `error` says where and why.
bool LoadJsonFile(const std::string& path, nlohmann::json& out, std::string& error);
bool ParseJsonText(const std::string& text, const std::string& name, nlohmann::json& out, std::string& error);
bool WriteTextFile(const std::string& path, const std::string& text, std::string& error);

// Typed look-ups in one JSON object, remembering the first problem met.
// Optional fields keep the caller's default when absent.
class FieldReader {
public:
    FieldReader(const nlohmann::json& object, std::string path, std::string* error);

    bool ok() const { return error_->empty(); }
    bool Has(const char* key) const;
    FieldReader Child(const char* key) const;
    FieldReader Element(const char* key, size_t index) const;
    size_t ArraySize(const char* key) const;  // 0 (and an error) when not an array

    void Int(const char* key, int& value, bool required = false, int min = INT32_MIN, int max = INT32_MAX) const;
    void Float(const char* key, float& value, bool required = false, float min = -1e9f, float max = 1e9f) const;
    void Bool(const char* key, bool& value, bool required = false) const;
    void String(const char* key, std::string& value, bool required = false) const;
    void FloatList(const char* key, std::vector<float>& value) const;
    // A [x, y, z] array.
    void Vector(const char* key, float (&value)[3], bool required = false) const;
    void Fail(const std::string& field, const std::string& why) const;

private:
    const nlohmann::json* Find(const char* key, bool required) const;
    std::string Path(const std::string& key) const;

    const nlohmann::json& object_;
    std::string path_;
    std::string* error_;
};

}  // namespace content
