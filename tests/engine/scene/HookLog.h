/*
 * Makes hook order comparable as plain text: recorders append to a Log that the test owns, and
 * Join turns it into one string. The early and late variants change only the UpdateOrder constant,
 * so mixing them with plain recorders shows how a pass sorts components.
 */
#pragma once
// Test helper: a component that writes every hook it receives into a shared log, as "name:Hook".

#include "engine/scene/Component.h"
#include "engine/scene/SceneObject.h"

#include <string>
#include <vector>

namespace testing_scene {

using Log = std::vector<std::string>;

// Keeps a reference to the log, so the log must outlive the recorder, including the world teardown
// that still calls its hooks.
class Recorder : public engine::Component {
public:
    Recorder(Log& log_, std::string name_) : log(log_), name(std::move(name_)) {}

    int updates = 0;

protected:
    void OnCreate() override { log.push_back(name + ":OnCreate"); }
    void OnEnable() override { log.push_back(name + ":OnEnable"); }
    void OnFirstRun() override { log.push_back(name + ":OnFirstRun"); }
    void Update() override {
        ++updates;
        log.push_back(name + ":Update");
    }
    void LateUpdate() override { log.push_back(name + ":LateUpdate"); }
    void OnDisable() override { log.push_back(name + ":OnDisable"); }
    void OnDestroy() override { log.push_back(name + ":OnDestroy"); }

    Log& log;
    std::string name;
};

// Runs early, like the input controls.
class EarlyRecorder : public Recorder {
public:
    static constexpr int UpdateOrder = -1000000;
    using Recorder::Recorder;
};

// Runs late.
class LateRecorder : public Recorder {
public:
    static constexpr int UpdateOrder = 100;
    using Recorder::Recorder;
};

// Puts a space before an entry once there is text: "a:Update" and "b:Update" give "a:Update
// b:Update". An empty log gives an empty string, which tests use to show that nothing ran.
inline std::string Join(const Log& log) {
    std::string out;
    for (const auto& s : log) out += (out.empty() ? "" : " ") + s;
    return out;
}

} // namespace testing_scene
