/*
 * Turns SVG-style path text into calls on a cairo context. The trace loop decides which command
 * applies next, and traceCommand reads that command's numbers from the scanner, draws the segment
 * and updates the pen. The pen carries state between commands in absolute coordinates, so relative
 * offsets and smooth curves can be resolved before cairo sees them. Errors leave as BuildError
 * from the scanner, which knows the text and the position.
 */
#include "tools/resgen/svg_path.h"

#include <cctype>
#include <cstdlib>
#include <cstring>

#include "tools/resgen/build_error.h"

namespace resgen {
namespace {

struct Point {
    double x = 0, y = 0;
};

/// Walks the text one command and number at a time.
class PathScanner {
public:
    explicit PathScanner(const std::string& data) : data_(data) {}

    void skipSeparators() {
        while (pos_ < data_.size() &&
               (std::isspace(static_cast<unsigned char>(data_[pos_])) || data_[pos_] == ',')) {
            ++pos_;
        }
    }
    bool atEnd() {
        skipSeparators();
        return pos_ >= data_.size();
    }
    bool nextIsNumber() {
        skipSeparators();
        if (pos_ >= data_.size()) return false;
        const char c = data_[pos_];
        return std::isdigit(static_cast<unsigned char>(c)) || c == '-' || c == '+' || c == '.';
    }
    // Requires that atEnd() has just returned false, since the character is read without a bounds
    // check.
    char command() {
        skipSeparators();
        return data_[pos_++];
    }
    double number() {
        if (!nextIsNumber()) fail("a number is missing");
        const char* start = data_.c_str() + pos_;
        char* end = nullptr;
        const double value = std::strtod(start, &end);
        if (end == start) fail("a number is missing");
        // strtod stops at the first character that cannot continue the number, so "10-5" reads as
        // 10 and then -5 with no separator.
        pos_ += static_cast<std::size_t>(end - start);
        return value;
    }
    Point point(bool relative, Point from) {
        const double x = number();
        const double y = number();
        return relative ? Point{from.x + x, from.y + y} : Point{x, y};
    }
    [[noreturn]] void fail(const std::string& message) const {
        throw BuildError("path \"" + data_ + "\": " + message + " at character " + std::to_string(pos_ + 1));
    }

private:
    // Held by reference, so the string must outlive the scanner.
    const std::string& data_;
    std::size_t pos_ = 0;
};

/// The pen: where it is, where the sub-path began and the last control point, for the smooth commands.
struct Pen {
    Point current;
    Point start;
    Point control;
    char previous = 0;
};

void cubicTo(cairo_t* cr, Pen& pen, Point c1, Point c2, Point end) {
    cairo_curve_to(cr, c1.x, c1.y, c2.x, c2.y, end.x, end.y);
    // The control is kept in absolute coordinates, ready for a following S to mirror.
    pen.control = c2;
    pen.current = end;
}

void quadraticTo(cairo_t* cr, Pen& pen, Point control, Point end) {
    // A quadratic curve is the cubic whose controls sit two thirds of the way to the quadratic control.
    const Point c1{pen.current.x + 2.0 / 3.0 * (control.x - pen.current.x),
                   pen.current.y + 2.0 / 3.0 * (control.y - pen.current.y)};
    // On one axis, from 0 with control 3 to end 6, the cubic controls land at 2 and 4.
    const Point c2{end.x + 2.0 / 3.0 * (control.x - end.x), end.y + 2.0 / 3.0 * (control.y - end.y)};
    cairo_curve_to(cr, c1.x, c1.y, c2.x, c2.y, end.x, end.y);
    pen.control = control;
    pen.current = end;
}

Point reflectedControl(const Pen& pen, const char* kinds) {
    // Without a preceding curve of the same family the control is the current point. Before the
    // first command previous is 0, which strchr matches at the terminator, but mirroring the
    // all-zero pen still gives the origin.
    if (std::strchr(kinds, pen.previous) == nullptr) return pen.current;
    // Mirrors the last control through the current point: current 10 and control 7 give 13.
    return {2 * pen.current.x - pen.control.x, 2 * pen.current.y - pen.control.y};
}

void traceCommand(cairo_t* cr, PathScanner& scan, Pen& pen, char command) {
    const bool relative = std::islower(static_cast<unsigned char>(command)) != 0;
    const char kind = static_cast<char>(std::toupper(static_cast<unsigned char>(command)));
    switch (kind) {
        case 'M':
            pen.current = pen.start = scan.point(relative, pen.current);
            cairo_move_to(cr, pen.current.x, pen.current.y);
            break;
        case 'L':
            pen.current = scan.point(relative, pen.current);
            cairo_line_to(cr, pen.current.x, pen.current.y);
            break;
        case 'H':
            pen.current.x = scan.number() + (relative ? pen.current.x : 0);
            cairo_line_to(cr, pen.current.x, pen.current.y);
            break;
        case 'V':
            pen.current.y = scan.number() + (relative ? pen.current.y : 0);
            cairo_line_to(cr, pen.current.x, pen.current.y);
            break;
        case 'C': {
            // Each point gets its own statement because C++ leaves the evaluation order of
            // arguments open, and the numbers must be read in text order.
            const Point c1 = scan.point(relative, pen.current);
            const Point c2 = scan.point(relative, pen.current);
            cubicTo(cr, pen, c1, c2, scan.point(relative, pen.current));
            break;
        }
        case 'S': {
            const Point c1 = reflectedControl(pen, "CS");
            const Point c2 = scan.point(relative, pen.current);
            cubicTo(cr, pen, c1, c2, scan.point(relative, pen.current));
            break;
        }
        case 'Q': {
            const Point control = scan.point(relative, pen.current);
            quadraticTo(cr, pen, control, scan.point(relative, pen.current));
            break;
        }
        case 'T':
            // The mirrored control is stored in turn, so a run of T commands keeps reflecting.
            quadraticTo(cr, pen, reflectedControl(pen, "QT"), scan.point(relative, pen.current));
            break;
        case 'Z':
            cairo_close_path(cr);
            // A relative command after Z is measured from the sub-path's start.
            pen.current = pen.start;
            break;
        default:
            scan.fail(std::string("unknown command '") + command + "'");
    }
    // Stored in upper case, so reflectedControl needs to test only capitals.
    pen.previous = kind;
}

}  // namespace

// Segments drawn before an error stay in cairo's path.
void SvgPath::trace(cairo_t* cr, const std::string& data) {
    PathScanner scan(data);
    Pen pen;
    char command = 0;
    while (!scan.atEnd()) {
        // A number in command position repeats the last command, so "M0 0 10 0 10 10" traces one
        // move and two lines. Z must be refused here: it consumes no numbers, so repeating it
        // would loop forever.
        if (!scan.nextIsNumber()) {
            command = scan.command();
        } else if (command == 0 || command == 'Z' || command == 'z') {
            scan.fail("numbers before a command");
        } else if (command == 'M' || command == 'm') {
            // Numbers after a move continue as lines, as in SVG.
            command = command == 'M' ? 'L' : 'l';
        }
        traceCommand(cr, scan, pen, command);
    }
    // Reached with no command when the text is empty or holds only separators.
    if (command == 0) scan.fail("no commands");
}

}  // namespace resgen
