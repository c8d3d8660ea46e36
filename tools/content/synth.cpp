// synth: renders a sound recipe into a WAV or Ogg Vorbis file. The game's sound effects, ambience and
// music are all written as recipes: instruments of a few harmonics under an envelope, note lists in
// beats, tones and glides in seconds, filtered noise for sea, wind and engines, and an echo.
//
//   synth <recipe> <out.wav|out.ogg>
//
// Recipe lines ('#' at the start of a word starts a comment, a line starting with '+' continues the previous one):
//   rate <hz>                      sample rate (default 32000)
//   channels <1|2>                 (default 2)
//   quality <0..1>                 Vorbis quality (default 0.4)
//   tempo <bpm>                    beats per minute of note lists (default 60: a beat is a second)
//   length <seconds> | bars <n>    the sound's length; bars count four beats. Without it the sound
//                                  ends when the last event and its echo have died away.
//   loop                           what rings on past the end is laid over the start, so the sound
//                                  loops without a seam
//   seed <n>                       the noise generator's seed (default 1)
//   gain <peak>                    the loudest sample after normalising (default 0.8)
//   echo <delay s> <feedback> <mix> one echo, alternating between the channels
//   room <amount>                  two short echoes that make a small room
//   instrument <name> [harm a1 a2 ...] [partials ratio:amp ...] [env a d s r] [vib hz depth]
//                     [detune cents] [noise amount] [bright hz]
//   voice <instrument> [vol v] [pan p] [oct k] [at beat] [gate f] : notes...
//        notes: C4 D#4 Bb3 with an optional length in beats (C4:0.5, kept for the next notes),
//        r for a rest, [C4 E4 G4] for a chord, ( ... )x3 to repeat, | as a bar line (ignored)
//   tone <start s> <length s> <hz> [to <hz>] <instrument> [amp a] [pan p]
//   noise <start s> <length s> <white|pink|brown> [lp hz] [hp hz] [bp hz q] [amp a] [env a d s r]
//         [lfo hz depth]... [pan p]
#include <sndfile.h>

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <map>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

const double kPi = 3.14159265358979323846;

struct Failure : std::runtime_error {
  using std::runtime_error::runtime_error;
};

struct Envelope {
  double attack = 0.01, decay = 0.1, sustain = 0.7, release = 0.2;

  // Level at time t after the start of a note that is held for `held` seconds.
  double at(double t, double held) const {
    auto level = [&](double u) {
      if (u < attack) return attack > 0 ? u / attack : 1.0;
      u -= attack;
      if (u < decay) return 1.0 - (1.0 - sustain) * (decay > 0 ? u / decay : 1.0);
      return sustain;
    };
    if (t < held) return level(t);
    double r = t - held;
    if (release <= 0 || r >= release) return 0.0;
    // An exponential-looking fall: quick at first, soft at the end.
    double x = 1.0 - r / release;
    return level(held) * x * x;
  }
};

struct Instrument {
  std::vector<std::pair<double, double>> partials{{1.0, 1.0}};  // frequency ratio, amplitude
  Envelope env;
  double vibratoHz = 0, vibratoDepth = 0;
  double detuneCents = 0;
  double noise = 0;     // breath: noise mixed into the tone
  double bright = 0;    // above this frequency partials fade (0: no limit)
};

// A small deterministic generator, so a recipe always gives the same file.
class Random {
 public:
  explicit Random(uint32_t seed) : m_state(seed ? seed : 1) {}
  double uniform() {  // -1 .. 1
    m_state ^= m_state << 13;
    m_state ^= m_state >> 17;
    m_state ^= m_state << 5;
    return (m_state / 4294967295.0) * 2.0 - 1.0;
  }

 private:
  uint32_t m_state;
};

// Robert Bristow-Johnson's biquads.
class Biquad {
 public:
  static Biquad lowpass(double f, double rate, double q = 0.7071) { return make(0, f, rate, q); }
  static Biquad highpass(double f, double rate, double q = 0.7071) { return make(1, f, rate, q); }
  static Biquad bandpass(double f, double rate, double q) { return make(2, f, rate, q); }

  double run(double x) {
    double y = b0 * x + b1 * x1 + b2 * x2 - a1 * y1 - a2 * y2;
    x2 = x1;
    x1 = x;
    y2 = y1;
    y1 = y;
    return y;
  }

 private:
  static Biquad make(int kind, double f, double rate, double q) {
    Biquad b;
    f = std::min(f, rate * 0.45);
    double w = 2 * kPi * f / rate, c = std::cos(w), s = std::sin(w), alpha = s / (2 * q);
    double a0 = 1 + alpha;
    if (kind == 0) {
      b.b0 = (1 - c) / 2; b.b1 = 1 - c; b.b2 = (1 - c) / 2;
    } else if (kind == 1) {
      b.b0 = (1 + c) / 2; b.b1 = -(1 + c); b.b2 = (1 + c) / 2;
    } else {
      b.b0 = alpha; b.b1 = 0; b.b2 = -alpha;
    }
    b.a1 = -2 * c;
    b.a2 = 1 - alpha;
    b.b0 /= a0; b.b1 /= a0; b.b2 /= a0; b.a1 /= a0; b.a2 /= a0;
    return b;
  }
  double b0 = 1, b1 = 0, b2 = 0, a1 = 0, a2 = 0;
  double x1 = 0, x2 = 0, y1 = 0, y2 = 0;
};

// sin(2 pi x) for x in [0, 1) from a table: additive synthesis calls it for every partial of every
// sample.
class SineTable {
 public:
  SineTable() {
    for (int i = 0; i <= kSize; ++i) m_table[i] = std::sin(2 * kPi * i / kSize);
  }
  double at(double turns) const {
    double x = (turns - std::floor(turns)) * kSize;
    int i = static_cast<int>(x);
    double f = x - i;
    return m_table[i] + (m_table[i + 1] - m_table[i]) * f;
  }

 private:
  static const int kSize = 4096;
  double m_table[kSize + 1];
};

const SineTable& sine() {
  static const SineTable table;
  return table;
}

std::vector<std::string> words(const std::string& line) {
  std::vector<std::string> out;
  std::string current;
  for (char c : line) {
    if (c == '[' || c == ']' || c == '(' || c == ')') {
      if (!current.empty()) out.push_back(current);
      current.clear();
      out.push_back(std::string(1, c));
    } else if (std::isspace(static_cast<unsigned char>(c))) {
      if (!current.empty()) out.push_back(current);
      current.clear();
    } else {
      current += c;
    }
  }
  if (!current.empty()) out.push_back(current);
  return out;
}

double number(const std::string& text) {
  char* end = nullptr;
  double value = std::strtod(text.c_str(), &end);
  if (text.empty() || *end) throw Failure("not a number: " + text);
  return value;
}

// MIDI note number of a name like C4, F#3, Bb5; -1 when the text is no note.
int noteNumber(const std::string& text) {
  static const int kSteps[] = {9, 11, 0, 2, 4, 5, 7};  // A B C D E F G
  if (text.empty() || text[0] < 'A' || text[0] > 'G') return -1;
  int pc = kSteps[text[0] - 'A'];
  size_t i = 1;
  while (i < text.size() && (text[i] == '#' || text[i] == 'b')) pc += text[i++] == '#' ? 1 : -1;
  if (i >= text.size()) return -1;
  char* end = nullptr;
  long octave = std::strtol(text.c_str() + i, &end, 10);
  if (*end) return -1;
  return static_cast<int>(12 * (octave + 1) + pc);
}

double frequency(int note) { return 440.0 * std::pow(2.0, (note - 69) / 12.0); }

struct NoteEvent {
  double start, held, hz, hzEnd, amp, pan;
  const Instrument* instrument;
};

struct NoiseEvent {
  double start, length;
  std::string colour;
  double lp = 0, hp = 0, bp = 0, bpQ = 1, amp = 0.5, pan = 0;
  Envelope env{0.5, 0, 1, 0.5};
  std::vector<std::pair<double, double>> lfos;
};

class Synth {
 public:
  void read(const std::string& path) {
    std::ifstream in(path);
    if (!in) throw Failure("cannot read " + path);
    std::vector<std::pair<int, std::string>> lines;
    std::string line;
    int number = 0;
    while (std::getline(in, line)) {
      ++number;
      // A comment starts with a '#' that begins a word ('#' inside a word is a sharp: F#4).
      for (size_t i = 0; i < line.size(); ++i) {
        if (line[i] == '#' && (i == 0 || std::isspace(static_cast<unsigned char>(line[i - 1])))) {
          line.erase(i);
          break;
        }
      }
      size_t first = line.find_first_not_of(" \t\r");
      if (first == std::string::npos) continue;
      if (line[first] == '+' && !lines.empty()) {
        lines.back().second += " " + line.substr(first + 1);
      } else {
        lines.emplace_back(number, line);
      }
    }
    for (auto& [at, text] : lines) {
      try {
        command(words(text));
      } catch (const Failure& failure) {
        throw Failure(path + ":" + std::to_string(at) + ": " + failure.what());
      }
    }
  }

  void render(const std::string& out) {
    double end = m_length;
    if (end <= 0) {
      for (const auto& n : m_notes) end = std::max(end, n.start + n.held + n.instrument->env.release);
      for (const auto& n : m_noises) end = std::max(end, n.start + n.length + n.env.release);
    }
    if (end <= 0) throw Failure("the recipe makes no sound");
    double tail = m_loop ? 0 : (m_echoMix > 0 ? m_echoDelay * 8 : 0) + (m_room > 0 ? 0.4 : 0) + 0.05;
    size_t frames = static_cast<size_t>((end + (m_loop ? 6.0 : tail)) * m_rate);
    m_left.assign(frames, 0.0);
    m_right.assign(frames, 0.0);

    for (const auto& n : m_notes) renderNote(n);
    for (const auto& n : m_noises) renderNoise(n);
    if (m_room > 0) roomEcho();
    if (m_echoMix > 0) echo();

    size_t length = static_cast<size_t>(end * m_rate);
    if (m_loop) {
      // What rings past the end starts the loop again.
      for (size_t i = length; i < frames; ++i) {
        m_left[i % length] += m_left[i];
        m_right[i % length] += m_right[i];
      }
      frames = length;
    } else {
      frames = static_cast<size_t>((end + tail) * m_rate);
      frames = std::min(frames, m_left.size());
      // Trailing silence goes.
      while (frames > length && std::fabs(m_left[frames - 1]) < 1e-4 && std::fabs(m_right[frames - 1]) < 1e-4) --frames;
    }
    m_left.resize(frames);
    m_right.resize(frames);

    double peak = 0;
    for (size_t i = 0; i < frames; ++i) {
      if (m_channels == 1) {
        peak = std::max(peak, std::fabs(mono(m_left[i], m_right[i])));
      } else {
        peak = std::max({peak, std::fabs(m_left[i]), std::fabs(m_right[i])});
      }
    }
    double scale = peak > 0 ? m_gain / peak : 1.0;
    if (!m_loop) fadeEdges();
    write(out, scale);
  }

 private:
  void command(const std::vector<std::string>& w) {
    const std::string& c = w[0];
    auto need = [&](size_t n) {
      if (w.size() < n + 1) throw Failure(c + " needs " + std::to_string(n) + " values");
    };
    if (c == "rate") {
      need(1);
      m_rate = static_cast<int>(number(w[1]));
      if (m_rate < 8000 || m_rate > 96000) throw Failure("rate out of range");
    } else if (c == "channels") {
      need(1);
      m_channels = static_cast<int>(number(w[1]));
      if (m_channels != 1 && m_channels != 2) throw Failure("channels must be 1 or 2");
    } else if (c == "quality") {
      need(1);
      m_quality = number(w[1]);
    } else if (c == "tempo") {
      need(1);
      m_beat = 60.0 / number(w[1]);
    } else if (c == "length") {
      need(1);
      m_length = number(w[1]);
    } else if (c == "bars") {
      need(1);
      m_length = number(w[1]) * 4 * m_beat;
    } else if (c == "loop") {
      m_loop = true;
    } else if (c == "seed") {
      need(1);
      m_random = Random(static_cast<uint32_t>(number(w[1])));
    } else if (c == "gain") {
      need(1);
      m_gain = number(w[1]);
    } else if (c == "echo") {
      need(3);
      m_echoDelay = number(w[1]);
      m_echoFeedback = number(w[2]);
      m_echoMix = number(w[3]);
    } else if (c == "room") {
      need(1);
      m_room = number(w[1]);
    } else if (c == "instrument") {
      need(1);
      instrument(w);
    } else if (c == "voice") {
      need(1);
      voice(w);
    } else if (c == "tone") {
      tone(w);
    } else if (c == "noise") {
      noise(w);
    } else {
      throw Failure("unknown command " + c);
    }
  }

  void instrument(const std::vector<std::string>& w) {
    Instrument& in = m_instruments[w[1]];
    in = Instrument();
    for (size_t i = 2; i < w.size();) {
      const std::string& key = w[i++];
      auto values = [&](size_t n) {
        if (i + n > w.size()) throw Failure(key + " needs " + std::to_string(n) + " values");
        std::vector<double> v;
        for (size_t k = 0; k < n; ++k) v.push_back(number(w[i++]));
        return v;
      };
      if (key == "harm") {
        in.partials.clear();
        int k = 1;
        while (i < w.size() && (std::isdigit(static_cast<unsigned char>(w[i][0])) || w[i][0] == '.')) {
          in.partials.emplace_back(k++, number(w[i++]));
        }
      } else if (key == "partials") {
        in.partials.clear();
        while (i < w.size() && w[i].find(':') != std::string::npos) {
          size_t colon = w[i].find(':');
          in.partials.emplace_back(number(w[i].substr(0, colon)), number(w[i].substr(colon + 1)));
          ++i;
        }
      } else if (key == "env") {
        auto v = values(4);
        in.env = Envelope{v[0], v[1], v[2], v[3]};
      } else if (key == "vib") {
        auto v = values(2);
        in.vibratoHz = v[0];
        in.vibratoDepth = v[1];
      } else if (key == "detune") {
        in.detuneCents = values(1)[0];
      } else if (key == "noise") {
        in.noise = values(1)[0];
      } else if (key == "bright") {
        in.bright = values(1)[0];
      } else {
        throw Failure("unknown instrument setting " + key);
      }
    }
  }

  const Instrument& findInstrument(const std::string& name) const {
    auto it = m_instruments.find(name);
    if (it == m_instruments.end()) throw Failure("no instrument " + name);
    return it->second;
  }

  void voice(const std::vector<std::string>& w) {
    const Instrument& in = findInstrument(w[1]);
    double vol = 0.5, pan = 0, at = 0, gate = 0.92;
    int octave = 0;
    size_t i = 2;
    for (; i < w.size() && w[i] != ":"; ++i) {
      if (i + 1 >= w.size()) throw Failure("voice setting without value: " + w[i]);
      if (w[i] == "vol") vol = number(w[++i]);
      else if (w[i] == "pan") pan = number(w[++i]);
      else if (w[i] == "oct") octave = static_cast<int>(number(w[++i]));
      else if (w[i] == "at") at = number(w[++i]);
      else if (w[i] == "gate") gate = number(w[++i]);
      else throw Failure("unknown voice setting " + w[i]);
    }
    if (i >= w.size()) throw Failure("voice needs ':' before its notes");
    std::vector<std::string> notes(w.begin() + static_cast<long>(i) + 1, w.end());
    notes = expandRepeats(notes);
    double beat = at, length = 1;
    std::vector<int> chord;
    bool inChord = false;
    auto splitLength = [&](std::string token) {
      size_t colon = token.find(':');
      if (colon != std::string::npos) {
        length = number(token.substr(colon + 1));
        token.erase(colon);
      }
      return token;
    };
    auto play = [&](const std::vector<int>& keys) {
      for (int key : keys) {
        double hz = frequency(key + 12 * octave);
        m_notes.push_back(NoteEvent{beat * m_beat, length * m_beat * gate, hz, hz, vol, pan, &in});
      }
      beat += length;
    };
    for (size_t k = 0; k < notes.size(); ++k) {
      const std::string& token = notes[k];
      if (token == "|") continue;
      if (token == "[") {
        inChord = true;
        chord.clear();
        continue;
      }
      if (token == "]") {
        inChord = false;
        // A length may follow the bracket as ":n".
        if (k + 1 < notes.size() && notes[k + 1][0] == ':') splitLength(notes[++k]);
        play(chord);
        continue;
      }
      std::string name = splitLength(token);
      if (name == "r") {
        beat += length;
        continue;
      }
      int key = noteNumber(name);
      if (key < 0) throw Failure("not a note: " + token);
      if (inChord) {
        chord.push_back(key);
      } else {
        play({key});
      }
    }
  }

  // ( ... )xN groups, nested.
  std::vector<std::string> expandRepeats(const std::vector<std::string>& in) {
    std::vector<std::string> out;
    for (size_t i = 0; i < in.size(); ++i) {
      if (in[i] != "(") {
        if (in[i] == ")") throw Failure("')' without '('");
        out.push_back(in[i]);
        continue;
      }
      int depth = 1;
      size_t j = i + 1;
      for (; j < in.size() && depth > 0; ++j) {
        if (in[j] == "(") ++depth;
        if (in[j] == ")") --depth;
      }
      if (depth != 0) throw Failure("'(' without ')'");
      std::vector<std::string> inner(in.begin() + static_cast<long>(i) + 1, in.begin() + static_cast<long>(j) - 1);
      inner = expandRepeats(inner);
      int times = 1;
      if (j < in.size() && in[j].size() > 1 && in[j][0] == 'x') {
        times = static_cast<int>(number(in[j].substr(1)));
        ++j;
      }
      for (int t = 0; t < times; ++t) out.insert(out.end(), inner.begin(), inner.end());
      i = j - 1;
    }
    return out;
  }

  void tone(const std::vector<std::string>& w) {
    if (w.size() < 5) throw Failure("tone <start> <length> <hz> [to <hz>] <instrument> ...");
    NoteEvent n{number(w[1]), number(w[2]), number(w[3]), 0, 0.5, 0, nullptr};
    n.hzEnd = n.hz;
    size_t i = 4;
    if (w[i] == "to") {
      if (i + 2 >= w.size()) throw Failure("tone: 'to' needs a frequency and an instrument");
      n.hzEnd = number(w[i + 1]);
      i += 2;
    }
    n.instrument = &findInstrument(w[i++]);
    for (; i + 1 < w.size(); i += 2) {
      if (w[i] == "amp") n.amp = number(w[i + 1]);
      else if (w[i] == "pan") n.pan = number(w[i + 1]);
      else throw Failure("unknown tone setting " + w[i]);
    }
    if (i != w.size()) throw Failure("tone: a setting without value");
    m_notes.push_back(n);
  }

  void noise(const std::vector<std::string>& w) {
    if (w.size() < 4) throw Failure("noise <start> <length> <white|pink|brown> ...");
    NoiseEvent n;
    n.start = number(w[1]);
    n.length = number(w[2]);
    n.colour = w[3];
    if (n.colour != "white" && n.colour != "pink" && n.colour != "brown") throw Failure("unknown noise " + n.colour);
    for (size_t i = 4; i < w.size();) {
      const std::string& key = w[i++];
      auto value = [&]() {
        if (i >= w.size()) throw Failure(key + " needs a value");
        return number(w[i++]);
      };
      if (key == "lp") n.lp = value();
      else if (key == "hp") n.hp = value();
      else if (key == "bp") {
        n.bp = value();
        n.bpQ = value();
      } else if (key == "amp") n.amp = value();
      else if (key == "pan") n.pan = value();
      else if (key == "env") {
        double a = value(), d = value(), s = value(), r = value();
        n.env = Envelope{a, d, s, r};
      } else if (key == "lfo") {
        double hz = value(), depth = value();
        n.lfos.emplace_back(hz, depth);
      } else throw Failure("unknown noise setting " + key);
    }
    m_noises.push_back(n);
  }

  // Equal-power pan: the gains of the left and the right channel.
  static std::pair<double, double> panGains(double pan) {
    double angle = (std::clamp(pan, -1.0, 1.0) + 1) * kPi / 4;
    return {std::cos(angle), std::sin(angle)};
  }

  void add(size_t frame, double value, const std::pair<double, double>& gains) {
    if (frame >= m_left.size()) return;
    m_left[frame] += value * gains.first;
    m_right[frame] += value * gains.second;
  }

  void renderNote(const NoteEvent& n) {
    const Instrument& in = *n.instrument;
    double total = n.held + in.env.release;
    size_t first = static_cast<size_t>(n.start * m_rate);
    size_t count = static_cast<size_t>(total * m_rate);
    // Phases in turns, so the table needs no multiplication by 2 pi.
    std::vector<double> phase(in.partials.size() * 2, 0.0);
    const SineTable& table = sine();
    const bool glides = n.hzEnd != n.hz;
    const auto gains = panGains(n.pan);
    double detune = std::pow(2.0, in.detuneCents / 1200.0);
    Biquad breath = Biquad::bandpass(std::max(n.hz * 2, 200.0), m_rate, 1.2);
    for (size_t k = 0; k < count; ++k) {
      double t = static_cast<double>(k) / m_rate;
      double env = in.env.at(t, n.held);
      if (env <= 0 && t > n.held) break;
      double hz = n.hz;
      if (glides) hz *= std::pow(n.hzEnd / n.hz, n.held > 0 ? std::min(t / n.held, 1.0) : 1.0);
      if (in.vibratoHz > 0) hz *= 1 + in.vibratoDepth * table.at(in.vibratoHz * t);
      double sample = 0;
      for (size_t p = 0; p < in.partials.size(); ++p) {
        double f = hz * in.partials[p].first;
        if (f >= m_rate * 0.45) continue;
        double amp = in.partials[p].second;
        if (in.bright > 0 && f > in.bright) amp *= in.bright / f;
        // Two slightly detuned copies give a warmer tone.
        phase[2 * p] += f / m_rate;
        sample += amp * table.at(phase[2 * p]);
        if (in.detuneCents != 0) {
          phase[2 * p + 1] += f * detune / m_rate;
          sample += amp * table.at(phase[2 * p + 1]);
        }
      }
      if (in.detuneCents != 0) sample *= 0.5;
      if (in.noise > 0) sample += in.noise * breath.run(m_random.uniform());
      add(first + k, sample * env * n.amp, gains);
    }
  }

  void renderNoise(const NoiseEvent& n) {
    size_t first = static_cast<size_t>(n.start * m_rate);
    size_t count = static_cast<size_t>((n.length + n.env.release) * m_rate);
    Biquad lp = Biquad::lowpass(n.lp > 0 ? n.lp : m_rate * 0.45, m_rate);
    Biquad lp2 = lp;
    Biquad hp = Biquad::highpass(n.hp > 0 ? n.hp : 10, m_rate);
    Biquad bp = Biquad::bandpass(n.bp > 0 ? n.bp : 1000, m_rate, n.bpQ);
    double b0 = 0, b1 = 0, b2 = 0, b3 = 0, b4 = 0, b5 = 0, b6 = 0, brown = 0;
    // In a loop, the swells fit a whole number of times into the sound.
    std::vector<std::pair<double, double>> lfos = n.lfos;
    std::vector<double> phases;
    const auto gains = panGains(n.pan);
    for (auto& lfo : lfos) {
      if (m_loop && m_length > 0) lfo.first = std::max(1.0, std::round(lfo.first * m_length)) / m_length;
      phases.push_back((m_random.uniform() + 1) * kPi);
    }
    for (size_t k = 0; k < count; ++k) {
      double t = static_cast<double>(k) / m_rate;
      double white = m_random.uniform();
      double x = white;
      if (n.colour == "pink") {
        // Paul Kellet's filter.
        b0 = 0.99886 * b0 + white * 0.0555179;
        b1 = 0.99332 * b1 + white * 0.0750759;
        b2 = 0.96900 * b2 + white * 0.1538520;
        b3 = 0.86650 * b3 + white * 0.3104856;
        b4 = 0.55000 * b4 + white * 0.5329522;
        b5 = -0.7616 * b5 - white * 0.0168980;
        x = (b0 + b1 + b2 + b3 + b4 + b5 + b6 + white * 0.5362) * 0.11;
        b6 = white * 0.115926;
      } else if (n.colour == "brown") {
        brown = (brown + 0.02 * white) / 1.02;
        x = brown * 3.5;
      }
      if (n.lp > 0) x = lp2.run(lp.run(x));
      if (n.hp > 0) x = hp.run(x);
      if (n.bp > 0) x = bp.run(x);
      double amp = n.amp * n.env.at(t, n.length);
      for (size_t l = 0; l < lfos.size(); ++l) {
        double depth = lfos[l].second;
        amp *= 1 - depth / 2 + depth / 2 * std::sin(2 * kPi * lfos[l].first * (n.start + t) + phases[l]);
      }
      add(first + k, x * amp, gains);
    }
  }

  void echo() {
    size_t delay = static_cast<size_t>(m_echoDelay * m_rate);
    if (delay == 0) return;
    std::vector<double> dl(delay, 0.0), dr(delay, 0.0);
    for (size_t i = 0; i < m_left.size(); ++i) {
      size_t at = i % delay;
      double wetL = dl[at], wetR = dr[at];
      // Ping-pong: each repeat crosses to the other side.
      dl[at] = m_left[i] + wetR * m_echoFeedback;
      dr[at] = m_right[i] + wetL * m_echoFeedback;
      m_left[i] += wetL * m_echoMix;
      m_right[i] += wetR * m_echoMix;
    }
  }

  void roomEcho() {
    const double delays[2] = {0.031, 0.047};
    for (double d : delays) {
      size_t delay = static_cast<size_t>(d * m_rate);
      std::vector<double> l(delay, 0.0), r(delay, 0.0);
      for (size_t i = 0; i < m_left.size(); ++i) {
        size_t at = i % delay;
        double wl = l[at], wr = r[at];
        l[at] = m_left[i] + wl * 0.45;
        r[at] = m_right[i] + wr * 0.45;
        m_left[i] += wr * m_room * 0.5;
        m_right[i] += wl * m_room * 0.5;
      }
    }
  }

  // A few milliseconds of fade keep a one-shot sound from clicking at its ends.
  void fadeEdges() {
    size_t n = std::min<size_t>(static_cast<size_t>(0.003 * m_rate), m_left.size() / 2);
    for (size_t i = 0; i < n; ++i) {
      double f = static_cast<double>(i) / n;
      size_t back = m_left.size() - 1 - i;
      m_left[back] *= f;
      m_right[back] *= f;
    }
  }

  // The two channels of an equal-power pan folded back into one, centre at full level.
  static double mono(double left, double right) { return (left + right) * 0.5 * std::sqrt(2.0); }

  void write(const std::string& out, double scale) {
    bool ogg = out.size() > 4 && out.compare(out.size() - 4, 4, ".ogg") == 0;
    SF_INFO info{};
    info.samplerate = m_rate;
    info.channels = m_channels;
    info.format = ogg ? (SF_FORMAT_OGG | SF_FORMAT_VORBIS) : (SF_FORMAT_WAV | SF_FORMAT_PCM_16);
    SNDFILE* file = sf_open(out.c_str(), SFM_WRITE, &info);
    if (!file) throw Failure("cannot write " + out + ": " + sf_strerror(nullptr));
    if (ogg) {
      double quality = std::clamp(m_quality, 0.0, 1.0);
      sf_command(file, SFC_SET_VBR_ENCODING_QUALITY, &quality, sizeof quality);
    }
    std::vector<float> frames;
    frames.reserve(m_left.size() * m_channels);
    for (size_t i = 0; i < m_left.size(); ++i) {
      double l = std::clamp(m_left[i] * scale, -1.0, 1.0), r = std::clamp(m_right[i] * scale, -1.0, 1.0);
      if (m_channels == 1) {
        frames.push_back(static_cast<float>(std::clamp(mono(m_left[i], m_right[i]) * scale, -1.0, 1.0)));
      } else {
        frames.push_back(static_cast<float>(l));
        frames.push_back(static_cast<float>(r));
      }
    }
    sf_count_t written = sf_writef_float(file, frames.data(), static_cast<sf_count_t>(m_left.size()));
    int closed = sf_close(file);
    if (written != static_cast<sf_count_t>(m_left.size()) || closed != 0) throw Failure("cannot write " + out);
  }

  int m_rate = 32000;
  int m_channels = 2;
  double m_quality = 0.4;
  double m_beat = 1.0;
  double m_length = 0;
  bool m_loop = false;
  double m_gain = 0.8;
  double m_echoDelay = 0, m_echoFeedback = 0, m_echoMix = 0;
  double m_room = 0;
  Random m_random{1};
  std::map<std::string, Instrument> m_instruments;
  std::vector<NoteEvent> m_notes;
  std::vector<NoiseEvent> m_noises;
  std::vector<double> m_left, m_right;
};

}  // namespace

int main(int argc, char** argv) {
  if (argc != 3) {
    std::fprintf(stderr, "usage: synth <recipe> <out.wav|out.ogg>\n");
    return 2;
  }
  try {
    Synth synth;
    synth.read(argv[1]);
    synth.render(argv[2]);
  } catch (const std::exception& failure) {
    std::fprintf(stderr, "synth: %s\n", failure.what());
    std::remove(argv[2]);
    return 1;
  }
  return 0;
}
