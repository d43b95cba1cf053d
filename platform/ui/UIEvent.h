#pragma once
// A list of listeners that an interface element calls, such as a scroll view's value change or
// an input field's end of editing: listeners added by code, then the persistent calls a template
// wrote. Listeners added while the event runs wait for the next call, and a listener may clear
// the list from inside its own call.
//
// In a template an event is an array of calls:
//   "onEndEdit": [{"target": {"ref": "selector"}, "component": "LevelSelectorWidget",
//                  "method": "OnLevelInput"}]
// with an optional "argument" that replaces the event's own.

#include <functional>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

#include "platform/core/FieldIO.h"
#include "platform/ui/PersistentCall.h"

namespace engine::ui {

template <class... Args>
class UIEvent {
 public:
  using Listener = std::function<void(Args...)>;

  void AddListener(Listener listener) { listeners_.push_back(std::move(listener)); }
  // Code listeners only; the template's calls stay.
  void RemoveAllListeners() { listeners_.clear(); }
  bool Empty() const { return listeners_.empty() && persistentCalls.empty(); }

  void Invoke(Args... args) const {
    // Copies, so a listener that adds or removes listeners does not invalidate the walk.
    const std::vector<Listener> snapshot = listeners_;
    for (const Listener& listener : snapshot) {
      if (listener) listener(args...);
    }
    const std::vector<PersistentCall> calls = persistentCalls;
    for (const PersistentCall& call : calls) call.Invoke(ArgumentOf(args...));
  }

  std::vector<PersistentCall> persistentCalls;

 private:
  static Json ArgumentOf() { return nullptr; }
  template <class A>
  static Json ArgumentOf(const A& a) {
    if constexpr (std::is_constructible_v<Json, const A&>) {
      return Json(a);
    } else {
      return nullptr;
    }
  }

  std::vector<Listener> listeners_;
};

}  // namespace engine::ui

namespace engine {

template <class... Args>
struct FieldTraits<ui::UIEvent<Args...>> {
  static bool Read(const Json& j, ui::UIEvent<Args...>& v, FieldReader& r) {
    if (!j.is_array()) return r.Fail(R"(expected an array of {"target", "method"} calls)");
    // Sized first: the target references resolve into these elements after the whole template
    // is built, so the vector must not move them.
    v.persistentCalls.clear();
    v.persistentCalls.resize(j.size());
    for (size_t i = 0; i < j.size(); ++i) {
      const Json& call = j[i];
      ui::PersistentCall& target = v.persistentCalls[i];
      r.PushPath("[" + std::to_string(i) + "]");
      const bool ok = call.is_object() && call.contains("method") && call["method"].is_string() &&
                      call.contains("target");
      if (!ok) {
        r.Fail("a call needs a \"target\" and a \"method\" name");
        r.PopPath();
        return false;
      }
      target.method = call["method"].get<std::string>();
      if (call.contains("component")) {
        if (!call["component"].is_string()) {
          r.Fail("\"component\" must be a registered type name");
          r.PopPath();
          return false;
        }
        target.component = call["component"].get<std::string>();
      }
      if (call.contains("argument")) target.argument = call["argument"];
      r.PushPath("target");
      const bool read = FieldTraits<Handle<SceneObject>>::Read(call["target"], target.target, r);
      r.PopPath();
      r.PopPath();
      if (!read) return false;
    }
    return true;
  }
  static Json Write(const ui::UIEvent<Args...>& v, FieldWriter& w) {
    Json calls = Json::array();
    for (const ui::PersistentCall& call : v.persistentCalls) {
      Json entry{{"target", WriteReference(call.target.Get(), w)}, {"method", call.method}};
      if (!call.component.empty()) entry["component"] = call.component;
      if (!call.argument.is_null()) entry["argument"] = call.argument;
      calls.push_back(entry);
    }
    return calls;
  }
  // The calls as writing and reading them back would make them: the copy's own listeners added
  // by code stay, as a read leaves them.
  static bool Copy(const ui::UIEvent<Args...>& from, ui::UIEvent<Args...>& to, FieldCopier& c) {
    to.persistentCalls.clear();
    to.persistentCalls.resize(from.persistentCalls.size());
    for (size_t i = 0; i < from.persistentCalls.size(); ++i) {
      const ui::PersistentCall& call = from.persistentCalls[i];
      ui::PersistentCall& copy = to.persistentCalls[i];
      copy.method = call.method;
      copy.component = call.component;
      copy.argument = call.argument;
      c.Reader().PushPath("[" + std::to_string(i) + "]");
      c.Reader().PushPath("target");
      const bool copied = c.Copy(call.target, copy.target);
      c.Reader().PopPath();
      c.Reader().PopPath();
      if (!copied) return false;
    }
    return true;
  }
};

}  // namespace engine
