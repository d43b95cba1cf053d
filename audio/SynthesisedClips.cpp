/*
 * Renders the sound effects and the music from oscillators, filtered noise and envelopes, and
 * registers them as resources. Small helpers each add a layer to a SynthTrack, a recipe per clip
 * stacks such layers and turns the track into a clip, and one table maps resource paths to
 * recipes. The public methods that list, make, bake or register clips work from that table.
 * Registering prefers a complete set of baked files and falls back to the recipes; it reads the
 * folder setting just once, so that has to be set earlier. Noise seeds are fixed numbers, which
 * keeps the random choices the same from run to run.
 */
#include "audio/SynthesisedClips.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <filesystem>
#include <functional>
#include <map>

#include "platform/audio/BiquadFilter.h"
#include "platform/audio/Envelope.h"
#include "platform/audio/NoiseGenerator.h"
#include "platform/audio/Oscillator.h"
#include "platform/audio/SynthTrack.h"
#include "platform/core/Log.h"
#include "platform/core/Resources.h"

namespace flingblade {

using engine::AudioClip;
using engine::BiquadFilter;
using engine::Envelope;
using engine::FilterType;
using engine::NoiseGenerator;
using engine::Oscillator;
using engine::SynthTrack;
using engine::Waveform;

namespace {

// Shared by every track, oscillator and filter here; a rate that differed between them would shift
// pitches and cutoffs. Frequencies have to stay under half of it, 22050 Hz, to avoid aliasing.
constexpr int kRate = 44100;

// Equal temperament around A4, note 69, at 440 Hz: 12 steps up double the frequency, so 81 gives
// 880 Hz and 57 gives 220 Hz.
double Note(int midi) {
  return 440.0 * std::pow(2.0, (midi - 69) / 12.0);
}

// A tone whose frequency follows an envelope (a constant one for a plain note).
void AddTone(SynthTrack& track, double start, const Envelope& level, Waveform wave,
             const Envelope& frequency, float gain) {
  // Kept outside the lambda so that its state carries on from sample to sample; a new oscillator
  // per sample would give the same first value each time.
  Oscillator oscillator(wave);
  track.Render(start, level.Length(), [&](double t) {
    return oscillator.Next(frequency.At(t), kRate) * level.At(t) * gain;
  });
}

// Noise through a filter whose cutoff follows an envelope.
void AddFilteredNoise(SynthTrack& track, double start, const Envelope& level, FilterType type,
                      const Envelope& cutoff, double q, float gain, std::uint32_t seed) {
  // Layers of one clip take different seeds, because equal seeds would repeat the same noise.
  NoiseGenerator noise(seed);
  BiquadFilter filter(type, cutoff.At(0), q, kRate);
  // The constructor has already set a constant cutoff, so the update per sample is skipped for it.
  const bool sweeps = !cutoff.Constant();
  track.Render(start, level.Length(), [&](double t) {
    if (sweeps) filter.SetCutoff(cutoff.At(t));
    return filter.Process(noise.White()) * level.At(t) * gain;
  });
}

// A bright chiptune note: a narrow pulse softened by a low-pass, over a triangle an octave down.
void AddBlip(SynthTrack& track, double start, double length, int midi, float gain) {
  // Attack and decay take 0.064 s and the hold fills the rest of length, with the 0.12 s release
  // coming on top: a length of 0.22 holds for 0.156 s and sounds for 0.34 s. The max stops a
  // length under 0.064 from giving a negative hold.
  const Envelope level = Envelope::Adsr(0.004, 0.06, 0.6f, std::max(0.0, length - 0.064), 0.12);
  Oscillator pulse(Waveform::Square, 0.25f);
  Oscillator body(Waveform::Triangle);
  BiquadFilter soften(FilterType::LowPass, 5000, 0.7, kRate);
  const double f = Note(midi);
  track.Render(start, level.Length(), [&](double t) {
    const float tone = 0.6f * pulse.Next(f, kRate) + 0.5f * body.Next(f / 2, kRate);
    return soften.Process(tone) * level.At(t) * gain;
  });
}

// A struck bell: inharmonic partials that die away, the high ones first.
void AddBell(SynthTrack& track, double start, double frequency, float gain) {
  // Each row is the ratio to the base frequency, the amplitude and the decay in seconds. The top
  // ratio limits the base: above about 2470 Hz the last partial would pass half the sample rate.
  constexpr std::array<std::array<double, 3>, 4> partials{
      {{1.0, 1.0, 1.2}, {2.76, 0.5, 0.6}, {5.40, 0.25, 0.3}, {8.93, 0.12, 0.15}}};
  for (const auto& [ratio, amplitude, decay] : partials) {
    AddTone(track, start, Envelope::Percussive(0.002, decay), Waveform::Sine,
            Envelope({{0, static_cast<float>(frequency * ratio)}}),
            gain * static_cast<float>(amplitude));
  }
}

// A drop in pitch under a percussive level: kicks, thuds, booms.
void AddDrop(SynthTrack& track, double start, float from, float to, double drop, double decay,
             float gain) {
  // The pitch gets from one frequency to the other in drop seconds while the level takes decay
  // seconds to die, so a drop shorter than the decay leaves a tail at the low end.
  AddTone(track, start, Envelope::Percussive(0.002, decay), Waveform::Sine,
          Envelope({{0, from}, {drop, to, 0.5f}}), gain);
}

std::shared_ptr<AudioClip> Whoosh() {
  // The level peaks at 0.26 s and the band at 0.28 s, and both envelopes end with the track at 0.5
  // s, so a new length means new envelope points too.
  SynthTrack track(0.5, kRate);
  // Air rushing past: band-passed noise whose band rises with the swing and falls after it.
  AddFilteredNoise(track, 0, Envelope({{0, 0}, {0.26, 1, 2.0f}, {0.5, 0, 0.5f}}),
                   FilterType::BandPass, Envelope({{0, 300}, {0.28, 1500}, {0.5, 500}}), 1.2, 1.0f,
                   11);
  return track.ToClip("whoosh");
}

std::shared_ptr<AudioClip> Slash() {
  SynthTrack track(0.4, kRate);
  // The cut: a hiss that brightens as the blade passes.
  AddFilteredNoise(track, 0, Envelope::Percussive(0.003, 0.2), FilterType::HighPass,
                   Envelope({{0, 2500}, {0.2, 6000}}), 0.8, 0.8f, 23);
  // The blade rings: metallic partials gliding a little down.
  for (const auto& [f, decay] : {std::pair{2900.0f, 0.3}, {4100.0f, 0.22}, {5300.0f, 0.14}}) {
    // Each partial glides to 85 per cent of its pitch over its own decay, the first from 2900 to
    // 2465 Hz in 0.3 s, and the higher ones die sooner.
    AddTone(track, 0.01, Envelope::Percussive(0.002, decay), Waveform::Sine,
            Envelope({{0, f}, {decay, f * 0.85f}}), 0.3f);
  }
  // The body it goes through.
  AddFilteredNoise(track, 0.005, Envelope::Percussive(0.002, 0.05), FilterType::BandPass,
                   Envelope({{0, 900}}), 1.5, 0.6f, 29);
  return track.ToClip("slash");
}

std::shared_ptr<AudioClip> Thud() {
  SynthTrack track(0.35, kRate);
  // The fall from 120 to 45 Hz is over halfway through the 0.3 s decay.
  AddDrop(track, 0, 120, 45, 0.15, 0.3, 1.0f);
  AddFilteredNoise(track, 0, Envelope::Percussive(0.001, 0.06), FilterType::LowPass,
                   Envelope({{0, 700}}), 0.7, 0.6f, 31);
  return track.ToClip("thud");
}

std::shared_ptr<AudioClip> WoodBreak() {
  SynthTrack track(0.6, kRate);
  // The hollow knock of the box.
  AddTone(track, 0, Envelope::Percussive(0.001, 0.12), Waveform::Triangle, Envelope({{0, 190}}),
          0.6f);
  AddTone(track, 0, Envelope::Percussive(0.001, 0.09), Waveform::Triangle, Envelope({{0, 290}}),
          0.4f);
  // Boards cracking one after another, each a short band of mid noise.
  constexpr std::array<std::array<double, 4>, 6> cracks{{{0.000, 1100, 0.07, 1.0},
                                                         {0.030, 1500, 0.04, 0.8},
                                                         {0.070, 800, 0.08, 0.9},
                                                         {0.120, 1800, 0.03, 0.6},
                                                         {0.200, 1000, 0.06, 0.5},
                                                         {0.310, 1300, 0.05, 0.35}}};
  std::uint32_t seed = 41;
  // Each row is start time, centre frequency, decay and gain. The seed moves on with each crack,
  // from 41 to 46, so no two share their noise.
  for (const auto& [at, centre, decay, gain] : cracks) {
    AddFilteredNoise(track, at, Envelope::Percussive(0.001, decay), FilterType::BandPass,
                     Envelope({{0, static_cast<float>(centre)}}), 3.0,
                     3.0f * static_cast<float>(gain), seed++);
  }
  // Splinters.
  AddFilteredNoise(track, 0.02, Envelope::Percussive(0.002, 0.25), FilterType::HighPass,
                   Envelope({{0, 2000}}), 0.7, 0.1f, 53);
  return track.ToClip("wood_break");
}

std::shared_ptr<AudioClip> GlassBreak() {
  SynthTrack track(1.0, kRate);
  // The crash of the pane.
  AddFilteredNoise(track, 0, Envelope::Percussive(0.001, 0.15), FilterType::HighPass,
                   Envelope({{0, 3000}}), 0.7, 0.9f, 61);
  // Shards falling and tinkling: high sines with a faint inharmonic partial, denser early.
  NoiseGenerator scatter(67);
  // A shard takes four draws from the one generator in a fixed order; adding, dropping or
  // reordering a draw changes the shards that follow.
  for (int shard = 0; shard < 28; ++shard) {
    // White is taken to lie between -1 and 1, which puts u between 0 and 1.
    const double u = (scatter.White() + 1.0) / 2.0;
    // Squaring crowds the starts towards zero: u of 0.5 gives 0.2 s, so about half of the shards
    // begin in the first quarter of the 0.8 s span.
    const double at = 0.8 * u * u;
    const double f = 2500.0 + 5000.0 * (scatter.White() + 1.0) / 2.0;
    // At most 0.2 s, so a shard that starts as late as 0.8 s still dies at about the end of the 1
    // s track.
    const double decay = 0.05 + 0.15 * (scatter.White() + 1.0) / 2.0;
    const float gain = 0.2f + 0.3f * (scatter.White() + 1.0f) / 2.0f;
    AddTone(track, at, Envelope::Percussive(0.001, decay), Waveform::Sine,
            Envelope({{0, static_cast<float>(f)}}), gain);
    // The highest shard, 7500 Hz, puts this partial at 18000 Hz, still under half the sample rate.
    // A larger ratio than 2.4 has little room left.
    AddTone(track, at, Envelope::Percussive(0.001, decay / 2), Waveform::Sine,
            Envelope({{0, static_cast<float>(f * 2.4)}}), gain * 0.3f);
  }
  return track.ToClip("glass_break");
}

std::shared_ptr<AudioClip> WeaponBreak() {
  SynthTrack track(0.7, kRate);
  // The blade's clang on the wall: a few inharmonic partials ringing briefly.
  constexpr std::array<std::array<float, 3>, 4> partials{{{620.0f, 0.35f, 0.45f},
                                                          {1370.0f, 0.22f, 0.3f},
                                                          {2210.0f, 0.14f, 0.2f},
                                                          {3480.0f, 0.08f, 0.12f}}};
  // The rows here run frequency, decay, gain, with absolute frequencies, unlike the ratio,
  // amplitude, decay rows in AddBell.
  for (const auto& [frequency, decay, gain] : partials) {
    AddTone(track, 0, Envelope::Percussive(0.001, decay), Waveform::Sine,
            Envelope({{0, frequency}}), gain);
  }
  // The snap as it breaks, then its pieces clattering down.
  AddFilteredNoise(track, 0, Envelope::Percussive(0.001, 0.05), FilterType::BandPass,
                   Envelope({{0, 2600}}), 1.5, 1.6f, 71);
  constexpr std::array<std::array<double, 3>, 4> clatter{
      {{0.09, 1900, 0.5}, {0.17, 2400, 0.4}, {0.26, 1500, 0.3}, {0.38, 2100, 0.2}}};
  std::uint32_t seed = 73;
  // Each row is start time, centre frequency and gain; the gaps widen from 0.08 to 0.12 s while
  // the gains fall, so the pieces seem to come to rest.
  for (const auto& [at, centre, gain] : clatter) {
    AddFilteredNoise(track, at, Envelope::Percussive(0.001, 0.04), FilterType::BandPass,
                     Envelope({{0, static_cast<float>(centre)}}), 4.0,
                     2.0f * static_cast<float>(gain), seed++);
  }
  return track.ToClip("weapon_break");
}

std::shared_ptr<AudioClip> Explosion() {
  SynthTrack track(1.8, kRate);
  AddDrop(track, 0, 70, 28, 0.6, 1.0, 1.0f);
  // The rumble: brown noise whose top closes as the blast dies.
  NoiseGenerator noise(71);
  // Rendered by hand because AddFilteredNoise draws white noise and this layer needs brown.
  BiquadFilter rumble(FilterType::LowPass, 2500, 0.8, kRate);
  const Envelope cutoff({{0, 2500}, {1.5, 150, 0.4f}});
  const Envelope level = Envelope::Percussive(0.01, 1.7, 0.35f);
  track.Render(0, level.Length(), [&](double t) {
    rumble.SetCutoff(cutoff.At(t));
    return rumble.Process(noise.Brown()) * level.At(t) * 1.2f;
  });
  // This layer has to go in before the shaping below, which acts on the whole mix: tanh keeps
  // samples between -1 and 1, taking 1.0 to about 0.91 and 0.1 to about 0.15.
  AddFilteredNoise(track, 0, Envelope::Percussive(0.002, 0.35), FilterType::HighPass,
                   Envelope({{0, 1500}}), 0.7, 0.4f, 73);
  // Saturation makes it loud and rough.
  track.Apply([](float x) { return std::tanh(x * 1.5f); });
  return track.ToClip("explosion");
}

// Kill stings climb higher and faster the more enemies fall.
std::shared_ptr<AudioClip> KillSting(const std::string& name, std::initializer_list<int> notes,
                                     double gap) {
  // The last note starts one gap before gap times the count and sounds for 0.34 s, so 0.4 s leaves
  // room for its release. Five notes at 0.06 give a 0.7 s track whose last note starts at 0.24 and
  // ends at 0.58.
  const double length = gap * static_cast<double>(notes.size()) + 0.4;
  SynthTrack track(length, kRate);
  double at = 0;
  for (int midi : notes) {
    AddBlip(track, at, 0.22, midi, 0.8f);
    at += gap;
  }
  return track.ToClip(name);
}

std::shared_ptr<AudioClip> KillHead() {
  // Sized for the bell, which starts at 0.02 s and whose lowest partial takes 1.2 s to die.
  SynthTrack track(1.3, kRate);
  AddDrop(track, 0, 200, 80, 0.05, 0.12, 0.7f);
  AddBell(track, 0.02, Note(91), 0.8f);  // G6
  AddBlip(track, 0.02, 0.1, 84, 0.3f);
  return track.ToClip("kill_head");
}

std::shared_ptr<AudioClip> Win() {
  SynthTrack track(1.8, kRate);
  constexpr std::array<int, 3> arpeggio{72, 76, 79};  // C5 E5 G5
  // Notes start at 0, 0.12 and 0.24 s and each sounds for 0.32 s, so they overlap; the held note
  // follows in step at 0.36 s.
  for (size_t i = 0; i < arpeggio.size(); ++i) AddBlip(track, 0.12 * i, 0.2, arpeggio[i], 0.7f);
  AddBlip(track, 0.36, 0.9, 84, 0.8f);  // C6, held
  for (int midi : arpeggio) {
    // The arpeggio's notes return together as a soft chord under the held one. Its envelope adds
    // up to 1.35 s, ending at 1.71 s, just inside the 1.8 s track.
    AddTone(track, 0.36, Envelope::Adsr(0.05, 0.2, 0.6f, 0.7, 0.4), Waveform::Triangle,
            Envelope({{0, static_cast<float>(Note(midi))}}), 0.25f);
  }
  return track.ToClip("win");
}

std::shared_ptr<AudioClip> Lose() {
  SynthTrack track(1.5, kRate);
  // Falling by semitones, the last note wobbling: the sound of failure.
  constexpr std::array<int, 3> steps{67, 66, 65};  // G4 F#4 F4
  // The hold is length less the 0.07 s of attack and decay, with no lower limit, so length must be
  // at least 0.07. The filter opens over the first 30 per cent of the note and closes by its end,
  // which makes the wah.
  auto wah = [&](double start, double length, int midi, double vibrato) {
    Oscillator saw(Waveform::Saw);
    Oscillator wobble(Waveform::Sine);
    BiquadFilter mute(FilterType::LowPass, 400, 2.0, kRate);
    const Envelope level = Envelope::Adsr(0.02, 0.05, 0.8f, length - 0.07, 0.12);
    const Envelope opening({{0, 400}, {length * 0.3, 1600}, {length, 500}});
    track.Render(start, level.Length(), [&](double t) {
      mute.SetCutoff(opening.At(t));
      // vibrato is a depth in semitones, swung six times a second: 0.25 on E4, about 329.6 Hz,
      // moves it between roughly 324.9 and 334.4 Hz, and 0 leaves the pitch steady.
      const double f = Note(midi) * std::pow(2.0, vibrato * wobble.Next(6.0, kRate) / 12.0);
      return mute.Process(saw.Next(f, kRate)) * level.At(t) * 0.8f;
    });
  };
  // The notes are 0.25 s apart but sound for 0.34 s with their release, so each runs into the
  // next.
  for (size_t i = 0; i < steps.size(); ++i) wah(0.25 * i, 0.22, steps[i], 0.0);
  wah(0.75, 0.6, 64, 0.25);  // E4
  return track.ToClip("lose");
}

std::shared_ptr<AudioClip> ButtonClick() {
  SynthTrack track(0.06, kRate);
  AddTone(track, 0, Envelope::Percussive(0.0005, 0.03), Waveform::Sine, Envelope({{0, 1500}}),
          1.0f);
  AddFilteredNoise(track, 0, Envelope::Percussive(0.0002, 0.006), FilterType::HighPass,
                   Envelope({{0, 4000}}), 0.7, 0.5f, 83);
  return track.ToClip("button_click");
}

std::shared_ptr<AudioClip> Coin() {
  SynthTrack track(0.42, kRate);
  Oscillator pulse(Waveform::Square);
  BiquadFilter soften(FilterType::LowPass, 6000, 0.7, kRate);
  // Two points share 0.08 s, so the level jumps from 0.8 to 1 there and the second note sounds
  // freshly struck. The jump must stay at the same time as the pitch change below.
  const Envelope level({{0, 0.8f}, {0.08, 0.8f}, {0.08, 1}, {0.42, 0, 0.5f}});
  track.Render(0, 0.42, [&](double t) {
    const double f = t < 0.08 ? Note(83) : Note(88);  // B5, then E6
    return soften.Process(pulse.Next(f, kRate)) * level.At(t);
  });
  return track.ToClip("coin");
}

// Eight bars at 120 beats a minute, A minor - F - C - G twice; the second pass adds a lead. The
// backing of four bars is rendered once and laid down twice.
std::shared_ptr<AudioClip> Music() {
  constexpr double kBeat = 0.5;
  // Four beats of half a second make a bar of 2 s, so the four chords fill 8 s and both passes 16
  // s.
  constexpr double kBar = 4 * kBeat;
  struct Chord {
    int root;
    std::array<int, 3> pad;
    std::array<int, 4> lead;
  };
  constexpr std::array<Chord, 4> progression{{{45, {57, 60, 64}, {76, 81, 84, 83}},
                                              {41, {57, 60, 65}, {77, 81, 84, 81}},
                                              {48, {55, 60, 64}, {76, 79, 84, 79}},
                                              {43, {55, 59, 62}, {74, 79, 83, 86}}}};
  SynthTrack backing(progression.size() * kBar, kRate, true);
  std::uint32_t seed = 101;
  for (size_t bar = 0; bar < progression.size(); ++bar) {
    const Chord& chord = progression[bar];
    const double barStart = bar * kBar;
    // A pad note lasts 2.25 s in a 2 s bar, so its release blends into the next chord.
    for (int midi : chord.pad) {
      AddTone(backing, barStart, Envelope::Adsr(0.15, 0.3, 0.7f, 1.3, 0.5), Waveform::Triangle,
              Envelope({{0, static_cast<float>(Note(midi))}}), 0.18f);
    }
    for (int eighth = 0; eighth < 8; ++eighth) {
      const double at = barStart + eighth * kBeat / 2;
      // Bass: a plucked saw on the root, the upbeats an octave up.
      Oscillator saw(Waveform::Saw);
      BiquadFilter round(FilterType::LowPass, 700, 1.0, kRate);
      // Odd eighths are the upbeats: a root of 45 alternates between 110 and 220 Hz. The pluck is
      // shorter than the 0.25 s between eighths, so bass notes stay apart.
      const double f = Note(chord.root + (eighth % 2 ? 12 : 0));
      const Envelope pluck = Envelope::Percussive(0.005, 0.22);
      backing.Render(at, pluck.Length(), [&](double t) {
        return round.Process(saw.Next(f, kRate)) * pluck.At(t) * 0.35f;
      });
      // Hats on every eighth, the upbeats louder.
      AddFilteredNoise(backing, at, Envelope::Percussive(0.001, 0.03), FilterType::HighPass,
                       Envelope({{0, 7000}}), 0.7, eighth % 2 ? 0.18f : 0.1f, seed++);
    }
    for (int beat = 0; beat < 4; ++beat) {
      const double at = barStart + beat * kBeat;
      // Kick on the first and third beats, snare on the second and fourth.
      if (beat % 2 == 0) {
        AddDrop(backing, at, 110, 45, 0.08, 0.25, 0.8f);
      } else {
        // The seed counter is shared with the hats, so a bar uses ten seeds: 101 to 108 for the
        // first bar's hats, then 109 and 110 for its snares.
        AddFilteredNoise(backing, at, Envelope::Percussive(0.001, 0.15), FilterType::BandPass,
                         Envelope({{0, 1800}}), 0.8, 0.5f, seed++);
        // A short, almost steady tone gives the snare's noise a body.
        AddDrop(backing, at, 200, 180, 0.05, 0.08, 0.3f);
      }
    }
  }
  // The backing must be complete before it is mixed in. The lead goes on this track and not on the
  // backing, so the first pass stays without it.
  SynthTrack track(2 * backing.Length(), kRate, true);
  track.Mix(backing, 0);
  track.Mix(backing, backing.Length());
  for (size_t bar = 0; bar < progression.size(); ++bar) {
    const double barStart = backing.Length() + bar * kBar;
    for (int eighth = 0; eighth < 8; ++eighth) {
      // The index wraps at four, so each bar plays its four lead notes twice.
      AddBlip(track, barStart + eighth * kBeat / 2, 0.18, progression[bar].lead[eighth % 4], 0.22f);
    }
  }
  return track.ToClip("theme", 0.8f);
}

using Recipe = std::function<std::shared_ptr<AudioClip>()>;

// The one list of clips: an entry added here is also listed, baked, registered and, once a baked
// folder is in use, expected to have a file there. Built on first use, and walked in path order,
// since the map is sorted.
const std::map<std::string, Recipe>& Recipes() {
  static const std::map<std::string, Recipe> recipes{
      {SynthesisedClips::kWhoosh, Whoosh},
      {SynthesisedClips::kSlash, Slash},
      {SynthesisedClips::kThud, Thud},
      {SynthesisedClips::kWoodBreak, WoodBreak},
      {SynthesisedClips::kGlassBreak, GlassBreak},
      {SynthesisedClips::kWeaponBreak, WeaponBreak},
      {SynthesisedClips::kExplosion, Explosion},
      {SynthesisedClips::kKillDouble,
       [] {
         return KillSting("kill_double", {76, 83}, 0.09);
       }},
      {SynthesisedClips::kKillTriple,
       [] {
         return KillSting("kill_triple", {76, 80, 83}, 0.08);
       }},
      {SynthesisedClips::kKillMulti,
       [] {
         return KillSting("kill_multi", {76, 80, 83, 88, 92}, 0.06);
       }},
      {SynthesisedClips::kKillHead, KillHead},
      {SynthesisedClips::kWin, Win},
      {SynthesisedClips::kLose, Lose},
      {SynthesisedClips::kButtonClick, ButtonClick},
      {SynthesisedClips::kCoin, Coin},
      {SynthesisedClips::kMusic, Music},
  };
  return recipes;
}

}  // namespace

const std::vector<std::string>& SynthesisedClips::Paths() {
  static const std::vector<std::string> paths = [] {
    std::vector<std::string> all;
    for (const auto& [path, recipe] : Recipes()) all.push_back(path);
    return all;
  }();
  return paths;
}

// Runs the recipe on each call and looks neither at baked files nor at the clips RegisterAll
// keeps.
std::shared_ptr<AudioClip> SynthesisedClips::Synthesise(const std::string& path) {
  auto it = Recipes().find(path);
  return it == Recipes().end() ? nullptr : it->second();
}

namespace {

// An empty folder means that none was given.
std::string& BakedFolder() {
  static std::string folder;
  return folder;
}

// The slash in a path becomes a subfolder: sounds/slash in folder out is out/sounds/slash.wav.
// Bake and ReadBaked both get their names here, so they agree.
std::string BakedFile(const std::string& folder, const std::string& path) {
  return (std::filesystem::path(folder) / (path + ".wav")).string();
}

// Every baked clip, or none when one is missing or unreadable.
std::map<std::string, std::shared_ptr<AudioClip>> ReadBaked(const std::string& folder) {
  std::map<std::string, std::shared_ptr<AudioClip>> read;
  // No folder is an ordinary case, so it falls back without a log line.
  if (folder.empty()) return read;
  for (const std::string& path : SynthesisedClips::Paths()) {
    std::string error;
    std::shared_ptr<AudioClip> clip = AudioClip::OpenWav(BakedFile(folder, path), &error);
    if (!clip) {
      engine::Log::Info("Baked sounds in '{}' are incomplete ({}: {}); the sounds are synthesised",
                        folder, path, error);
      // Drops the clips read so far, so that baked and synthesised ones are never mixed in one
      // set.
      return {};
    }
    read[path] = std::move(clip);
  }
  return read;
}

}  // namespace

// Calls made after the first RegisterAll have no effect, because the clips are made only once.
void SynthesisedClips::UseBakedFolder(std::string folder) {
  BakedFolder() = std::move(folder);
}

bool SynthesisedClips::Bake(const std::string& folder, std::string* error) {
  for (const auto& [path, recipe] : Recipes()) {
    const std::string file = BakedFile(folder, path);
    std::error_code ec;
    // Paths hold a subfolder, which has to exist before the file is written. The error code form
    // doesn't throw, and ec isn't read: a false result comes from SaveWav alone.
    std::filesystem::create_directories(std::filesystem::path(file).parent_path(), ec);
    // Stops at the first failure and leaves the files already written in place.
    if (!recipe()->SaveWav(file, error)) return false;
  }
  return true;
}

void SynthesisedClips::RegisterAll() {
  // Clips never change once made, so every later call (each scene reload, each test) reuses the
  // first ones instead of making them again.
  static const std::map<std::string, std::shared_ptr<AudioClip>> clips = [] {
    std::map<std::string, std::shared_ptr<AudioClip>> made = ReadBaked(BakedFolder());
    // Empty stands for both no folder and an incomplete one, and either way the whole set is
    // synthesised.
    if (made.empty()) {
      for (const auto& [path, recipe] : Recipes()) made[path] = recipe();
    }
    return made;
  }();
  // Outside the static initialiser, so it runs on each call and puts the clips back after the
  // cache was cleared.
  for (const auto& [path, clip] : clips) engine::Resources::Add<AudioClip>(path, clip);
}

}  // namespace flingblade
