// A behaviour that writes each callback it receives into a shared journal,
// so tests can assert the exact order of the lifecycle.
#pragma once

#include "platform/runtime/runtime.h"

#include <string>
#include <vector>

struct Journal {
    std::vector<std::string> entries;
    void Add(const std::string& s) { entries.push_back(s); }
    int Count(const std::string& s) const {
        int n = 0;
        for (auto& e : entries) n += e == s;
        return n;
    }
    bool Has(const std::string& s) const { return Count(s) > 0; }
    void Clear() { entries.clear(); }
};

class Recorder : public engine::Behaviour {
public:
    Journal* journal = nullptr;
    std::string tagName = "r";
    void Awake() override { Log("Awake"); }
    void OnEnable() override { Log("OnEnable"); }
    void Start() override { Log("Start"); }
    void Update() override { Log("Update"); }
    void FixedUpdate() override { Log("FixedUpdate"); }
    void LateUpdate() override { Log("LateUpdate"); }
    void OnDisable() override { Log("OnDisable"); }
    void OnDestroy() override { Log("OnDestroy"); }

private:
    void Log(const char* what) {
        if (journal) journal->Add(tagName + "." + what);
    }
};

// Makes a detached object carrying a Recorder; attach it with Instantiate.
inline std::unique_ptr<engine::GameObject> MakeRecorded(Journal& j, const std::string& name,
                                                        Recorder** out = nullptr) {
    auto go = std::make_unique<engine::GameObject>(name);
    auto* r = go->AddComponent<Recorder>();
    r->journal = &j;
    r->tagName = name;
    if (out) *out = r;
    return go;
}
