// A refusal of fendu-table as a value: what is wrong, with which option and input, and the range
// and step allowed where there are some. The command line prints its message; a page that shows
// fields rather than options words it for the field (FieldText).
#pragma once

#include <string>
#include <utility>

#include "vocabulary.h"

namespace fendu::table {

struct Refusal {
    enum class Kind {
        kOther,               // only the message says what
        kNotANumber,          // the input is no plain decimal
        kOutsideRange,        // beyond first .. last
        kOffStep,             // between two multiples of the step
        kTooManyPlaces,       // more places than the finest, which is the step ("0.0001 ℃")
        kEmpty,               // an item or a part of the input is empty
        kNeedsClass,          // a check of readings without a tolerance class
        kClassByTemperature,  // a class with a table by EMF or resistance (--reverse)
        kNoStandard,          // --standard for a type that has no standard function: reason
        kOutsideClass,        // a temperature the class (tolerance) of the sensor does not cover
        kReadingNotExact,     // a reading that is no number to the finest (step) in its unit
        kImpossibleReading,   // a reading no sensor of the type gives (first .. last, or above 0)
    };
    Kind kind = Kind::kOther;
    std::string option;  // "--reference-junction"
    std::string input;   // the text given
    // The range allowed, as the message writes it ("-50", "1768", "℃"), and the step ("0.01 ℃");
    // empty where the refusal has none.
    std::string first, last, unit, step;
    // The type ("K"), its class ("2") and why it has no standard function, where the refusal
    // names them.
    std::string sensor, tolerance, reason;
    std::string message;  // the command line's one line, in the language asked for

    Refusal() = default;
    // A refusal only the message describes.
    Refusal(std::string text) : message(std::move(text)) {}  // NOLINT: implicit on purpose
    bool empty() const { return message.empty(); }
};

// The refusal worded for a page's field: "参考端温度须在 -50 至 1768 ℃ 之间" ("the reference
// junction must lie between -50 and 1768 ℃"); for too many places "输入值最细为 0.0001 ℃" ("the
// entry takes 0.0001 ℃ at the finest"); for the other kinds what to change in which field
// ("核对读数要有允差等级：请在“允差等级”中选一个等级"); the message where the refusal names
// no range, or no field the page has.
std::string FieldText(const Refusal& refusal, Language language);

}  // namespace fendu::table
