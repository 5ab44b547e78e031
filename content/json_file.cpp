// JSON data files: syntax errors with line and column, typed fields with paths.
#include "content/json_file.h"

#include <fstream>
#include <sstream>

namespace content {

namespace {

// Line and column (both 1-based) of a byte offset into the text.
std::string Where(const std::string& text, size_t byte) {
    // Counting starts at 1:1 and each newline moves to column 1 of the next line: in "{\n  x",
    // offset 4 gives "2:3". An offset past the end stops at the end of the text. Columns count
    // bytes, so a multi-byte UTF-8 character takes several.
    size_t line = 1, column = 1;
    for (size_t i = 0; i < byte && i < text.size(); ++i) {
        if (text[i] == '\n') {
            ++line;
            column = 1;
        } else {
            ++column;
        }
    }
    return std::to_string(line) + ":" + std::to_string(column);
}

// Readers hold a reference to their JSON value, so the null that Child and Element fall back on
// has to be static.
const nlohmann::json& NullJson() {
    static const nlohmann::json null;
    return null;
}

}  // namespace

// `out` is assigned only once the parse has succeeded, so a syntax error leaves its previous value
// alone.
bool ParseJsonText(const std::string& text, const std::string& name, nlohmann::json& out, std::string& error) {
    try {
        out = nlohmann::json::parse(text);
        return true;
    } catch (const nlohmann::json::parse_error& e) {
        // The library's message repeats the offset; keep only its reason.
        std::string what = e.what();
        size_t cut = what.find(": ");
        // A missing first separator is passed on as npos, because npos + 2 would wrap round and
        // search from offset 1.
        size_t second = cut == std::string::npos ? cut : what.find(": ", cut + 2);
        std::string reason = second == std::string::npos ? what : what.substr(second + 2);
        // The library counts bytes from 1 while Where takes a 0-based offset, so byte 1 becomes 0
        // and is shown as 1:1. The test keeps a byte of 0 from wrapping.
        size_t at = e.byte > 0 ? e.byte - 1 : 0;
        error = name + ":" + Where(text, at) + ": " + reason;
        return false;
    }
}

bool LoadJsonFile(const std::string& path, nlohmann::json& out, std::string& error) {
    // Binary mode keeps the bytes as stored, so the parser's offsets match the file.
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        error = path + ": cannot be opened";
        return false;
    }
    std::stringstream text;
    text << in.rdbuf();
    return ParseJsonText(text.str(), path, out, error);
}

bool WriteTextFile(const std::string& path, const std::string& text, std::string& error) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    // The flush forces buffered text out, so a write that fails late is reported as well. Opening
    // has already emptied an existing file, and a failure doesn't bring its old text back.
    if (!out || !(out << text) || !out.flush()) {
        error = path + ": cannot be written";
        return false;
    }
    return true;
}

// The object and the error string are kept by reference and pointer, so both must outlive this
// reader and the readers made from it, which share that one error string.
FieldReader::FieldReader(const nlohmann::json& object, std::string path, std::string* error)
    : object_(object), path_(std::move(path)), error_(error) {
    if (!object_.is_object() && ok()) Fail("", "is not an object");
}

// "pieces[3]" and "length" join to "pieces[3].length". At the root the key stands alone, and an
// empty key names the object itself.
std::string FieldReader::Path(const std::string& key) const {
    if (path_.empty()) return key;
    if (key.empty()) return path_;
    return path_ + "." + key;
}

void FieldReader::Fail(const std::string& field, const std::string& why) const {
    if (!ok()) return;  // the first problem is the one worth fixing
    std::string where = Path(field);
    *error_ = (where.empty() ? std::string("the file") : "field \"" + where + "\"") + " " + why;
}

bool FieldReader::Has(const char* key) const { return object_.is_object() && object_.contains(key); }

// A non-object gives nullptr without a message, since the constructor has dealt with it. The
// pointer leads into the caller's document, so it's good only while that stays unchanged.
const nlohmann::json* FieldReader::Find(const char* key, bool required) const {
    if (!object_.is_object()) return nullptr;
    auto it = object_.find(key);
    if (it == object_.end()) {
        if (required) Fail(key, "is missing");
        return nullptr;
    }
    return &*it;
}

// A missing child still yields a reader, over null: its look-ups find nothing and leave defaults
// in place, while "is missing" stays as the reported error.
FieldReader FieldReader::Child(const char* key) const {
    const nlohmann::json* j = Find(key, true);
    return FieldReader(j ? *j : NullJson(), Path(key), error_);
}

size_t FieldReader::ArraySize(const char* key) const {
    const nlohmann::json* j = Find(key, false);
    if (!j) return 0;
    if (!j->is_array()) {
        Fail(key, "is not a list");
        return 0;
    }
    return j->size();
}

// With a non-list or an index past the end, the null reader's constructor reports the element's
// path as not an object.
FieldReader FieldReader::Element(const char* key, size_t index) const {
    std::string path = Path(std::string(key) + "[" + std::to_string(index) + "]");
    const nlohmann::json* j = Find(key, true);
    if (!j || !j->is_array() || index >= j->size()) return FieldReader(NullJson(), path, error_);
    return FieldReader((*j)[index], path, error_);
}

void FieldReader::Int(const char* key, int& value, bool required, int min, int max) const {
    const nlohmann::json* j = Find(key, required);
    if (!j) return;
    if (!j->is_number_integer()) return Fail(key, "must be a whole number");
    // The value is read wide and range-checked before narrowing, so 3000000000 is reported instead
    // of wrapping. Both bounds are allowed.
    long long v = j->get<long long>();
    if (v < min || v > max)
        return Fail(key, "is " + std::to_string(v) + ", outside " + std::to_string(min) + ".." + std::to_string(max));
    value = int(v);
}

void FieldReader::Float(const char* key, float& value, bool required, float min, float max) const {
    const nlohmann::json* j = Find(key, required);
    if (!j) return;
    if (!j->is_number()) return Fail(key, "must be a number");
    double v = j->get<double>();
    // Written as a negated in-range test so that NaN, which fails both comparisons, is refused.
    if (!(v >= min && v <= max)) {
        std::ostringstream why;
        why << "is " << v << ", outside " << min << ".." << max;
        return Fail(key, why.str());
    }
    value = float(v);
}

void FieldReader::Bool(const char* key, bool& value, bool required) const {
    const nlohmann::json* j = Find(key, required);
    if (!j) return;
    if (!j->is_boolean()) return Fail(key, "must be true or false");
    value = j->get<bool>();
}

void FieldReader::String(const char* key, std::string& value, bool required) const {
    const nlohmann::json* j = Find(key, required);
    if (!j) return;
    if (!j->is_string()) return Fail(key, "must be text");
    value = j->get<std::string>();
}

// An absent list keeps the caller's values, and a present one replaces them. A bad element stops
// the copy midway: [1, "a"] leaves just 1 and reports index 1.
void FieldReader::FloatList(const char* key, std::vector<float>& value) const {
    const nlohmann::json* j = Find(key, false);
    if (!j) return;
    if (!j->is_array()) return Fail(key, "is not a list");
    value.clear();
    for (size_t i = 0; i < j->size(); ++i) {
        if (!(*j)[i].is_number()) return Fail(std::string(key) + "[" + std::to_string(i) + "]", "must be a number");
        value.push_back((*j)[i].get<float>());
    }
}

void FieldReader::Vector(const char* key, float (&value)[3], bool required) const {
    const nlohmann::json* j = Find(key, required);
    if (!j) return;
    if (!j->is_array() || j->size() != 3) return Fail(key, "must be a list of three numbers [x, y, z]");
    // Components are stored as they are checked, so a bad third one leaves the first two already
    // overwritten.
    for (size_t i = 0; i < 3; ++i) {
        if (!(*j)[i].is_number()) return Fail(key, "must be a list of three numbers [x, y, z]");
        value[i] = (*j)[i].get<float>();
    }
}

}  // namespace content
