/*
 * Reads a tune from text into notes with a start, a length and a frequency. A cursor counted in
 * beats moves on by the length of each token, so the pitches of a chord share one start and a rest
 * moves the cursor without adding a note. Tempo plays no part here: times stay in beats.
 */
#include "tools/resgen/note_sequence.h"

#include <cmath>
#include <cstdlib>
#include <sstream>

#include "tools/resgen/build_error.h"

namespace resgen {
namespace {

constexpr double kConcertA = 440.0;  // Hz
constexpr int kConcertAMidi = 69;
constexpr int kSemitonesPerOctave = 12;

std::vector<std::string> split(const std::string& text, char separator) {
    std::vector<std::string> parts;
    std::string part;
    std::istringstream in(text);
    while (std::getline(in, part, separator)) parts.push_back(part);
    return parts;
}

}  // namespace

double NoteSequence::pitch(const std::string& name) {
    // Semitones above C, since octave numbers change at C and not at A.
    static constexpr int kLetterSemitones[] = {9, 11, 0, 2, 4, 5, 7};  // A B C D E F G
    if (name.size() < 2 || name[0] < 'A' || name[0] > 'G') return -1;
    int semitone = kLetterSemitones[name[0] - 'A'];
    std::size_t pos = 1;
    // The increment steps over the accidental while it is read, leaving pos at the octave. "Cb4"
    // gives semitone -1 and so the same pitch as "B3".
    if (name[pos] == '#' || name[pos] == 'b') semitone += name[pos++] == '#' ? 1 : -1;
    const std::string octaveText = name.substr(pos);
    char* end = nullptr;
    const long octave = std::strtol(octaveText.c_str(), &end, 10);
    // The end pointer must reach the end of the text, so "A4x" is refused and not read as "A4".
    if (octaveText.empty() || *end != '\0' || octave < 0 || octave > 9) return -1;
    // MIDI note 0 is the C of octave -1, hence the octave + 1: "A4" gives 5 * 12 + 9 = 69 and 440
    // Hz, "C4" gives 60 and about 261.63 Hz.
    const int midi = static_cast<int>(octave + 1) * kSemitonesPerOctave + semitone;
    return kConcertA * std::pow(2.0, (midi - kConcertAMidi) / static_cast<double>(kSemitonesPerOctave));
}

NoteSequence NoteSequence::parse(const std::string& text, int transposeSemitones) {
    NoteSequence sequence;
    // Transposing multiplies frequencies: 12 semitones double them, -12 halve them.
    const double shift = std::pow(2.0, transposeSemitones / static_cast<double>(kSemitonesPerOctave));
    std::istringstream in(text);
    std::string token;
    double cursor = 0;
    while (in >> token) {
        if (token == "|") continue;
        const std::size_t colon = token.find(':');
        if (colon == std::string::npos) throw BuildError("note \"" + token + "\" has no \":beats\"");
        char* end = nullptr;
        const std::string beatsText = token.substr(colon + 1);
        const double beats = std::strtod(beatsText.c_str(), &end);
        if (beatsText.empty() || *end != '\0' || beats <= 0) {
            throw BuildError("note \"" + token + "\" has no length above 0");
        }
        const std::string pitches = token.substr(0, colon);
        if (pitches != "r") {
            for (const std::string& name : split(pitches, '+')) {
                const double frequency = pitch(name);
                if (frequency < 0) throw BuildError("note \"" + token + "\": \"" + name + "\" is no pitch");
                // With the cursor at 3, "C4+E4:2" adds two notes that start at beat 3, and the
                // next token starts at 5.
                sequence.notes_.push_back({cursor, beats, frequency * shift});
            }
        }
        cursor += beats;
    }
    sequence.lengthBeats_ = cursor;
    return sequence;
}

}  // namespace resgen
