#pragma once

#include <string>
#include <vector>

namespace resgen {

/// A tune written as text: "C5:1 E5:0.5 r:1 C4+E4+G4:2 | ...". A token is pitches joined by "+" (letter,
/// optional "#" or "b", octave; "r" for a rest), a colon and a length in beats; "|" marks bars for the
/// reader.
class NoteSequence final {
public:
    struct Note {
        double startBeats = 0;
        double lengthBeats = 0;
        double frequency = 0;  // Hz
    };

    /// Parses the text; throws BuildError naming the bad token.
    static NoteSequence parse(const std::string& text, int transposeSemitones);
    /// Equal-tempered frequency (Hz) of a pitch name such as "A4" (440 Hz) or "F#3"; negative when no pitch.
    static double pitch(const std::string& name);

    /// Every note in order of its start; a chord gives one note a pitch.
    const std::vector<Note>& notes() const { return notes_; }
    /// The tune's length, rests included, beats.
    double lengthBeats() const { return lengthBeats_; }

private:
    std::vector<Note> notes_;
    double lengthBeats_ = 0;
};

}  // namespace resgen
