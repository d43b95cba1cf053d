#include "platform/core/Trace.h"

#include <fstream>

namespace engine {

namespace {

struct TraceState {
  std::ofstream file;
  std::function<Trace::Stamp()> stampSource;
  Trace::Listener listener;
  bool writing = false;  // a log line about the trace itself must not recurse
  std::thread::id mainThread;
  Trace::Poster poster;
};

TraceState& State() {
  static TraceState state;
  return state;
}

}  // namespace

bool Trace::Open(const std::string& path) {
  TraceState& state = State();
  state.file.close();
  state.file.open(path, std::ios::out | std::ios::trunc);
  return state.file.is_open();
}

void Trace::Close() {
  State().file.close();
}

bool Trace::IsOpen() {
  return State().file.is_open();
}

void Trace::SetStampSource(std::function<Stamp()> source) {
  State().stampSource = std::move(source);
}

void Trace::SetListener(Listener listener) {
  State().listener = std::move(listener);
}

void Trace::SetMainThread(std::thread::id mainThread, Poster poster) {
  State().mainThread = mainThread;
  State().poster = std::move(poster);
}

bool Trace::OnMainThread() {
  const TraceState& state = State();
  return !state.poster || std::this_thread::get_id() == state.mainThread;
}

void Trace::RunOnMainThread(std::function<void()> task) {
  if (OnMainThread()) {
    task();
  } else {
    State().poster(std::move(task));
  }
}

void Trace::Write(const std::string& kind, nlohmann::json fields) {
  if (!OnMainThread()) {
    RunOnMainThread(
        [kind, fields = std::move(fields)]() mutable { Write(kind, std::move(fields)); });
    return;
  }
  TraceState& state = State();
  if (state.writing || (!state.file.is_open() && !state.listener)) return;
  state.writing = true;
  Stamp stamp = state.stampSource ? state.stampSource() : Stamp{};
  nlohmann::ordered_json line;
  line["frame"] = stamp.frame;
  line["game_time"] = stamp.gameTime;
  line["real_time"] = stamp.realTime;
  line["kind"] = kind;
  if (fields.is_object()) {
    for (auto& [key, value] : fields.items()) line[key] = value;
  }
  if (state.file.is_open()) {
    // Texts reach the trace from stored values, file names and parser messages, any of which may
    // hold bytes that are not UTF-8: they are written as U+FFFD rather than stopping the game.
    state.file << line.dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace)
               << '\n';
    state.file.flush();
  }
  if (state.listener) state.listener(nlohmann::json(line));
  state.writing = false;
}

}  // namespace engine
