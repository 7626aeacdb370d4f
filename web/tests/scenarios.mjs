// What a user does on the page and what the page must then show, one row a scenario. A step is
// an array: its verb, then its arguments.
//
//   ["choose", "K"]          the type chosen in Combo1 (focused first, as a user's click does)
//   ["enter", "Text1", "100"] the box focused, its text selected, then typed key by key
//   ["type", "Text1", "0"]   keys typed at the end of the box's text
//   ["paste", "Text1", "100"] the box focused, its text selected, then replaced in one change
//   ["retype", "Text1"]      the box focused, its last character selected and typed again
//   ["clear", "Text4"]       the box focused, its text selected and deleted
//   ["click", "Option5"]     a radio button clicked
//   ["ok"] / ["escape"]      the notice closed with its button / with Escape
//   ["expect", { ... }]      the page now shows: a box's text by its id ("Text2": "4.095"), a
//                            label's text ("Label5": ""), "notice": the open notice's message or
//                            null, "focus": the id of the focused control, "checked": the
//                            selected radio button, "combo": Combo1's text, "hidden": ids of the
//                            tilde labels hidden, "announced": what the live region says once
//                            the typing pauses
export const kScenarios = [
  {
    name: "start state: no type chosen, the K data block, Pt100, the list focused",
    steps: [
      ["expect", {
        combo: "", focus: "Combo1", notice: null, checked: "Option2",
        Text1: "0", Text2: "0.000", Text3: "0", Text4: "100.000",
        Label18: "K", Label4: "镍铬-镍硅", Label5: "旧称：EU-2", Label6: "-150  1372℃",
        Label7: "-4.917  54.873mV", hidden: ["Label8(0)", "Label8(3)"],
        Label6Phrase: "-150 至 1372℃", Label7Phrase: "-4.917 至 54.873mV",
      }],
    ],
  },
  {
    name: "typing before a type is chosen gives the choose-type notice, the text stays",
    steps: [
      ["type", "Text1", "5"],
      ["expect", { notice: "请选择热电偶类型！", Text1: "05", Text2: "0.000" }],
      ["ok"],
      ["expect", { notice: null, focus: "Text1", Text1: "05" }],
    ],
  },
  {
    name: "K 100 gives 4.095; the written box does not convert back",
    steps: [
      ["choose", "K"],
      ["expect", { Text2: "0.000" }],
      ["enter", "Text1", "100"],
      ["expect", { Text1: "100", Text2: "4.095", focus: "Text1", announced: "热电势 4.095 mV" }],
    ],
  },
  {
    // Only a change of the text is one: the partner keeps what was typed there.
    name: "the same text pasted or typed over itself converts nothing",
    steps: [
      ["choose", "K"], ["enter", "Text1", "100"], ["enter", "Text2", "4.1"],
      ["expect", { Text1: "99.82", Text2: "4.1" }],
      ["paste", "Text1", "99.82"], ["expect", { Text1: "99.82", Text2: "4.1" }],
      ["retype", "Text1"], ["expect", { Text1: "99.82", Text2: "4.1" }],
      ["paste", "Text1", "99.8"], ["expect", { Text1: "99.8", Text2: "4.095" }],
    ],
  },
  {
    name: "K 4.096 mV gives 99.72",
    steps: [["choose", "K"], ["enter", "Text2", "4.096"], ["expect", { Text1: "99.72", Text2: "4.096" }]],
  },
  {
    name: "E, J and N in both boxes",
    steps: [
      ["choose", "E"], ["enter", "Text1", "20"], ["expect", { Text2: "1.188", Label18: "E", Label5: "" }],
      ["choose", "J"], ["enter", "Text1", "-100"], ["expect", { Text2: "-4.636", Text1: "-100" }],
      ["choose", "N"], ["enter", "Text2", "2.5"], ["expect", { Text1: "90.24" }],
    ],
  },
  {
    name: "K 1400 empties the box and gives the out-of-range notice; the partner keeps 140's",
    steps: [
      ["choose", "K"],
      ["enter", "Text1", "1400"],
      ["expect", { Text1: "", Text2: "5.733", notice: "超出使用范围！" }],
      ["ok"],
      ["expect", { notice: null, focus: "Text1", Text1: "", Text2: "5.733", announced: "超出使用范围，已清空" }],
    ],
  },
  {
    name: "a type change converts Text1 again: K 20, then B leaves 0.800",
    steps: [
      ["choose", "K"], ["enter", "Text1", "20"], ["expect", { Text2: "0.800" }],
      ["choose", "B"],
      ["expect", { Text2: "0.800", Label18: "B", Label5: "旧称:LL-2", notice: null, focus: "Combo1" }],
    ],
  },
  {
    name: "a type change converts Text1 again: 50 with B gives 0.002, 12.5 with K 0.478",
    steps: [
      ["choose", "K"], ["enter", "Text1", "50"], ["expect", { Text2: "2.022" }],
      ["choose", "B"], ["expect", { Text2: "0.002" }],
      ["enter", "Text1", "12.5"], ["choose", "K"], ["expect", { Text2: "0.478", Text1: "12.5" }],
    ],
  },
  {
    name: "a type change out of range: K 1000, then T empties Text1, the notice, back to the list",
    steps: [
      ["choose", "K"], ["enter", "Text1", "1000"], ["expect", { Text2: "41.268" }],
      ["choose", "T"],
      ["expect", { Text1: "", Text2: "41.268", notice: "超出使用范围！", Label18: "T",
        hidden: ["Label8(0)", "Label8(2)"], Label6Phrase: "-270 至 400℃", Label7Phrase: "-6.258 至 20.872mV" }],
      ["escape"],
      ["expect", { notice: null, focus: "Combo1" }],
    ],
  },
  {
    name: "the RTD buttons write 0 and the nominal resistance, converting nothing",
    steps: [
      ["enter", "Text3", "100"], ["expect", { Text4: "138.510" }],
      ["click", "Option5"], ["expect", { Text3: "0", Text4: "50.000", checked: "Option5", focus: "Option5" }],
      ["click", "Option7"], ["expect", { Text3: "0", Text4: "46.000" }],
      ["click", "Option9"], ["expect", { Text4: "53.000" }],
      ["click", "Option6"], ["expect", { Text4: "100.000", notice: null }],
    ],
  },
  {
    name: "Cu50 150 gives 82.141, and 60 ohms 46.710",
    steps: [
      ["click", "Option5"], ["enter", "Text3", "150"], ["expect", { Text4: "82.141", Text3: "150" }],
      ["enter", "Text4", "60"], ["expect", { Text3: "46.710", Text4: "60" }],
    ],
  },
  {
    name: "Pt1000 150: two results, the later one stays; Pt100 138.51 ohms gives 99.990",
    steps: [
      ["click", "Option3"], ["enter", "Text3", "150"], ["expect", { Text4: "1573.252" }],
      ["click", "Option2"], ["enter", "Text4", "138.51"], ["expect", { Text3: "99.990" }],
    ],
  },
  {
    name: "the empty entry: Pt100 answers with its fixed texts, BA1 with nothing",
    steps: [
      ["clear", "Text4"], ["expect", { Text3: "-200.000", Text4: "" }],
      ["clear", "Text3"], ["expect", { Text4: "100.000", Text3: "" }],
      ["click", "Option7"], ["clear", "Text3"], ["expect", { Text3: "", Text4: "46.000" }],
    ],
  },
  {
    name: "RTD out of range: the emptied box's empty-entry text is written before the notice",
    steps: [
      ["enter", "Text3", "700"],
      ["expect", { Text3: "", Text4: "100.000", notice: "超出使用范围！" }],
      ["ok"],
      ["expect", { focus: "Text3", Text4: "100.000" }],
    ],
  },
  {
    name: "full-width digits and point count as ASCII ones",
    steps: [
      ["choose", "K"], ["enter", "Text1", "１００"], ["expect", { Text2: "4.095" }],
      ["enter", "Text2", "４．０９６"], ["expect", { Text1: "99.72" }],
    ],
  },
  {
    name: "text that is no number converts nothing and shows no notice",
    steps: [
      ["choose", "K"], ["enter", "Text1", "100"], ["type", "Text1", "x"],
      ["expect", { Text1: "100x", Text2: "4.095", notice: null }],
    ],
  },
];

