// Bytes as a text the one-file page holds in a script element, 7 bits a character, an eighth
// denser than base64's 6: the byte count, a space, then the bits, most significant first, 7 to a
// character. A 7-bit value the page's HTML cannot hold as it stands (NUL and CR, which the parser
// replaces, and "<", which could close the element) is written with the 7 bits after it as one
// character past U+007F, ((which + 1) << 7) | next, two bytes of UTF-8. The page's core.mjs reads
// it back (decodeInlined).
export const kShunned = [0x00, 0x0d, 0x3c];

export function encodeSevenBit(bytes) {
  const values = [];
  let bits = 0;
  let have = 0;
  for (const byte of bytes) {
    bits = (bits << 8) | byte;
    have += 8;
    while (have >= 7) {
      have -= 7;
      values.push((bits >> have) & 0x7f);
    }
    bits &= (1 << have) - 1;
  }
  if (have > 0) values.push((bits << (7 - have)) & 0x7f); // the last bits, padded with zeros
  const text = [];
  for (let i = 0; i < values.length; ++i) {
    const which = kShunned.indexOf(values[i]);
    if (which < 0) {
      text.push(String.fromCharCode(values[i]));
    } else {
      const next = i + 1 < values.length ? values[++i] : 0;
      text.push(String.fromCharCode(((which + 1) << 7) | next));
    }
  }
  return `${bytes.length} ${text.join("")}`;
}
