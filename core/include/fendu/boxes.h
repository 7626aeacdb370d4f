// The conversion core per entry box of the window: one pure function per box, each taking the
// sensor type and the text entered in that box and answering what happens to its partner box.
//
//   CelsiusToEmf(TcType::K, "100")       writes "4.095"
//   EmfToCelsius(TcType::K, "4.096")     writes "99.72"
//   CelsiusToOhms(RtdType::Pt1000, "150") writes "1573.278", then "1573.252"
//   OhmsToCelsius(RtdType::Pt100, "")    writes "-200.000", the text an empty entry answers with
//   CelsiusToEmf(TcType::K, "1400")      out of range
//   CelsiusToEmf(TcType::B, "20")        nothing: in range, but in no segment
//
// An entry text is read as number text (fendu/number_text.h); a text that is not numeric answers
// nothing. The Celsius entry of a thermocouple is read as whole degrees (nearest, an exact half
// to the even neighbour); one without a 32-bit whole-number form ("3e9") is out of range. Each
// type's range is checked first, then every segment of the type in table order, each on its own;
// results are cut (towards minus infinity, never rounded) and shown with their pattern: "#0.000"
// for millivolts, ohms and RTD temperatures (cut to hundredths), "#0.00" for thermocouple
// temperatures. Locale-free, no state, no I/O.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "fendu/catalogue.h"

namespace fendu {

// One text written into the partner box.
struct BoxWrite {
    std::string text;  // exactly what the partner box shows
    // The general text of the converted value (" 4.095"), which `text` formats with the pattern;
    // none for a text shown as it stands: type B's "0.002" at 50 degrees, and the text an empty
    // entry answers with.
    std::optional<std::string> general_text;
};

// What one change of an entry box does to its partner box.
struct BoxUpdate {
    enum class Kind {
        kNothing,     // not a number, or in the type's range but in no segment
        kOutOfRange,  // outside the type's range: the entry box is emptied, the notice shown
        kWrite,       // the partner box receives `writes`
    };
    Kind kind = Kind::kNothing;
    std::vector<BoxWrite> writes;  // kWrite: in order, at most two; the last one remains shown
    // The writes answer an empty entry (the resistance thermometers' fixed texts) and are made
    // whether or not the user is typing in the entry box; every other answer is for an entry the
    // user is typing.
    bool from_empty_entry = false;
    // CelsiusToEmf: the whole degrees the entry was read as, whenever it has a whole-number form
    // (out of range too).
    std::optional<std::int32_t> whole_degrees;
};

// The thermocouple pair: degrees Celsius into millivolts, and back.
BoxUpdate CelsiusToEmf(TcType type, std::string_view celsius_text);
BoxUpdate EmfToCelsius(TcType type, std::string_view emf_text);

// The resistance-thermometer pair: degrees Celsius into ohms, and back. An empty entry (length
// zero; blanks are not empty) answers with the type's fixed text where it has one
// (TypeInfo::nominal_on_empty, TypeInfo::empty_resistance_text), and with nothing otherwise.
BoxUpdate CelsiusToOhms(RtdType type, std::string_view celsius_text);
BoxUpdate OhmsToCelsius(RtdType type, std::string_view ohms_text);

// The one call behind the four above: the entry text typed into the box of the direction
// (the Celsius box forward, the EMF or resistance box reverse) of the type's pair.
BoxUpdate ConvertEntry(const Sensor& type, Direction direction, std::string_view entry_text);

}  // namespace fendu
