// Bytes as a text the one-file page holds in a script element, 5 characters for 4 bytes, a
// sixteenth denser than base64's 4 for 3: the byte count, a space, then each 4 bytes (the last
// ones padded with zeros) as a number of 5 digits in base 85, most significant first. The digits
// are the 85 characters from "!" to "v" but "<", which could end the element: printable ASCII
// only, which the browser's parser reads as fast as base64's. The page's core.mjs reads it back
// (decodeInlined).
export const kDigits = Array.from({ length: 86 }, (_, i) => String.fromCharCode(0x21 + i))
  .filter((c) => c !== "<").join("");

export function encodeBase85(bytes) {
  const padded = new Uint8Array(Math.ceil(bytes.length / 4) * 4);
  padded.set(bytes);
  const view = new DataView(padded.buffer);
  const text = [];
  for (let at = 0; at < padded.length; at += 4) {
    let value = view.getUint32(at);
    const group = [];
    for (let k = 0; k < 5; ++k) {
      group.push(kDigits[value % 85]);
      value = Math.floor(value / 85);
    }
    text.push(group.reverse().join(""));
  }
  return `${bytes.length} ${text.join("")}`;
}
