// PNG pictures as RGBA pixels, for the site's icons: decoding (every colour type, 8 and 16 bits,
// not interlaced), resampling and encoding (8-bit RGBA), with nothing but Node's zlib.
import { deflateSync, inflateSync } from "node:zlib";

const kSignature = Buffer.from([0x89, 0x50, 0x4e, 0x47, 0x0d, 0x0a, 0x1a, 0x0a]);

// CRC-32 of the chunks (ISO 3309), table-driven.
const kCrcTable = Array.from({ length: 256 }, (_, n) => {
  let c = n;
  for (let k = 0; k < 8; ++k) c = c & 1 ? 0xedb88320 ^ (c >>> 1) : c >>> 1;
  return c >>> 0;
});
function crc32(bytes) {
  let c = 0xffffffff;
  for (const byte of bytes) c = kCrcTable[(c ^ byte) & 0xff] ^ (c >>> 8);
  return (c ^ 0xffffffff) >>> 0;
}

// Channels per pixel of each colour type: grey, RGB, palette index, grey and alpha, RGBA.
const kChannels = { 0: 1, 2: 3, 3: 1, 4: 2, 6: 4 };

function paeth(a, b, c) {
  const p = a + b - c;
  const pa = Math.abs(p - a);
  const pb = Math.abs(p - b);
  const pc = Math.abs(p - c);
  return pa <= pb && pa <= pc ? a : pb <= pc ? b : c;
}

// { width, height, pixels }: pixels is a Uint8Array of width * height RGBA quadruples (alpha not
// premultiplied). Throws on anything that is no PNG this code reads.
export function decodePng(bytes, name = "picture") {
  const fail = (why) => {
    throw new Error(`${name}: ${why}`);
  };
  if (bytes.length < 8 || !bytes.subarray(0, 8).equals(kSignature)) fail("not a PNG picture");
  let header = null;
  let palette = null;
  let transparency = null;
  const data = [];
  for (let at = 8; at < bytes.length; ) {
    if (at + 12 > bytes.length) fail("truncated chunk");
    const length = bytes.readUInt32BE(at);
    const type = bytes.toString("latin1", at + 4, at + 8);
    if (at + 12 + length > bytes.length) fail(`truncated ${type} chunk`);
    const body = bytes.subarray(at + 8, at + 8 + length);
    if (crc32(bytes.subarray(at + 4, at + 8 + length)) !== bytes.readUInt32BE(at + 8 + length)) {
      fail(`${type} chunk fails its CRC`);
    }
    at += 12 + length;
    if (type === "IHDR") {
      header = {
        width: body.readUInt32BE(0),
        height: body.readUInt32BE(4),
        depth: body[8],
        colour: body[9],
        interlace: body[12],
      };
    } else if (type === "PLTE") {
      palette = body;
    } else if (type === "tRNS") {
      transparency = body;
    } else if (type === "IDAT") {
      data.push(body);
    } else if (type === "IEND") {
      break;
    }
  }
  if (!header) fail("no IHDR chunk");
  const { width, height, depth, colour, interlace } = header;
  const channels = kChannels[colour];
  if (!channels) fail(`unknown colour type ${colour}`);
  if (depth !== 8 && depth !== 16) fail(`${depth}-bit samples are not read, only 8 and 16`);
  if (colour === 3 && (depth !== 8 || !palette)) fail("palette picture without an 8-bit palette");
  if (interlace !== 0) fail("interlaced pictures are not read");
  if (width === 0 || height === 0) fail("empty picture");

  const sampleBytes = depth / 8;
  const pixelBytes = channels * sampleBytes;
  const rowBytes = width * pixelBytes;
  const raw = inflateSync(Buffer.concat(data));
  if (raw.length < height * (rowBytes + 1)) fail("image data is short");

  // Undo the row filters in place, row by row, into `rows`.
  const rows = new Uint8Array(height * rowBytes);
  for (let y = 0; y < height; ++y) {
    const filter = raw[y * (rowBytes + 1)];
    const line = raw.subarray(y * (rowBytes + 1) + 1, (y + 1) * (rowBytes + 1));
    const out = y * rowBytes;
    for (let x = 0; x < rowBytes; ++x) {
      const a = x >= pixelBytes ? rows[out + x - pixelBytes] : 0;
      const b = y > 0 ? rows[out - rowBytes + x] : 0;
      const c = x >= pixelBytes && y > 0 ? rows[out - rowBytes + x - pixelBytes] : 0;
      let value = line[x];
      if (filter === 1) value += a;
      else if (filter === 2) value += b;
      else if (filter === 3) value += (a + b) >> 1;
      else if (filter === 4) value += paeth(a, b, c);
      else if (filter !== 0) fail(`unknown row filter ${filter}`);
      rows[out + x] = value & 0xff;
    }
  }

  // The high byte of each sample; a 16-bit key colour in tRNS compares whole samples.
  const sample = (at, channel) => rows[at + channel * sampleBytes];
  const whole = (at, channel) =>
    depth === 16 ? (rows[at + channel * 2] << 8) | rows[at + channel * 2 + 1] : rows[at + channel];
  const pixels = new Uint8Array(width * height * 4);
  for (let i = 0; i < width * height; ++i) {
    const at = i * pixelBytes;
    let rgba;
    if (colour === 3) {
      const index = rows[at];
      if (3 * index + 2 >= palette.length) fail(`palette index ${index} out of range`);
      const alpha = transparency && index < transparency.length ? transparency[index] : 255;
      rgba = [palette[3 * index], palette[3 * index + 1], palette[3 * index + 2], alpha];
    } else if (colour === 0 || colour === 4) {
      const grey = sample(at, 0);
      let alpha = colour === 4 ? sample(at, 1) : 255;
      const key = colour === 0 && transparency?.length >= 2;
      if (key && whole(at, 0) === transparency.readUInt16BE(0)) alpha = 0;
      rgba = [grey, grey, grey, alpha];
    } else {
      let alpha = colour === 6 ? sample(at, 3) : 255;
      const key = colour === 2 && transparency?.length >= 6;
      if (key && [0, 1, 2].every((c) => whole(at, c) === transparency.readUInt16BE(2 * c))) alpha = 0;
      rgba = [sample(at, 0), sample(at, 1), sample(at, 2), alpha];
    }
    pixels.set(rgba, i * 4);
  }
  return { width, height, pixels };
}

function chunk(type, body) {
  const head = Buffer.alloc(8);
  head.writeUInt32BE(body.length, 0);
  head.write(type, 4, "latin1");
  const tail = Buffer.alloc(4);
  tail.writeUInt32BE(crc32(Buffer.concat([head.subarray(4), body])), 0);
  return Buffer.concat([head, body, tail]);
}

// An 8-bit RGBA PNG of { width, height, pixels }, each row filtered with Paeth.
export function encodePng({ width, height, pixels }) {
  const rowBytes = width * 4;
  const raw = Buffer.alloc(height * (rowBytes + 1));
  for (let y = 0; y < height; ++y) {
    raw[y * (rowBytes + 1)] = 4;
    for (let x = 0; x < rowBytes; ++x) {
      const at = y * rowBytes + x;
      const a = x >= 4 ? pixels[at - 4] : 0;
      const b = y > 0 ? pixels[at - rowBytes] : 0;
      const c = x >= 4 && y > 0 ? pixels[at - rowBytes - 4] : 0;
      raw[y * (rowBytes + 1) + 1 + x] = (pixels[at] - paeth(a, b, c)) & 0xff;
    }
  }
  const header = Buffer.alloc(13);
  header.writeUInt32BE(width, 0);
  header.writeUInt32BE(height, 4);
  header[8] = 8; // bits per sample
  header[9] = 6; // RGBA
  return Buffer.concat([
    kSignature,
    chunk("IHDR", header),
    chunk("IDAT", deflateSync(raw, { level: 9 })),
    chunk("IEND", Buffer.alloc(0)),
  ]);
}

// Weights of a triangle filter from `from` samples onto `to`: wide enough to cover every source
// sample when shrinking, plain linear interpolation when enlarging. Pixel centres sit at i + 0.5.
function weights(from, to) {
  const scale = from / to;
  const support = Math.max(1, scale);
  return Array.from({ length: to }, (_, i) => {
    const centre = (i + 0.5) * scale;
    const taps = [];
    let total = 0;
    for (let j = Math.floor(centre - support); j <= Math.ceil(centre + support); ++j) {
      const weight = Math.max(0, 1 - Math.abs(j + 0.5 - centre) / support);
      if (weight <= 0) continue;
      taps.push([Math.min(from - 1, Math.max(0, j)), weight]);
      total += weight;
    }
    return taps.map(([j, weight]) => [j, weight / total]);
  });
}

// The picture at width x height, resampled with premultiplied alpha (no dark fringes where it is
// transparent).
export function resize({ width, height, pixels }, toWidth, toHeight) {
  const premultiplied = new Float64Array(width * height * 4);
  for (let i = 0; i < width * height; ++i) {
    const alpha = pixels[i * 4 + 3] / 255;
    for (let c = 0; c < 3; ++c) premultiplied[i * 4 + c] = pixels[i * 4 + c] * alpha;
    premultiplied[i * 4 + 3] = pixels[i * 4 + 3];
  }
  const across = weights(width, toWidth);
  const wide = new Float64Array(toWidth * height * 4);
  for (let y = 0; y < height; ++y) {
    for (let x = 0; x < toWidth; ++x) {
      const to = (y * toWidth + x) * 4;
      for (const [j, weight] of across[x]) {
        for (let c = 0; c < 4; ++c) wide[to + c] += premultiplied[(y * width + j) * 4 + c] * weight;
      }
    }
  }
  const down = weights(height, toHeight);
  const out = new Uint8Array(toWidth * toHeight * 4);
  for (let y = 0; y < toHeight; ++y) {
    for (let x = 0; x < toWidth; ++x) {
      const sum = [0, 0, 0, 0];
      for (const [j, weight] of down[y]) {
        for (let c = 0; c < 4; ++c) sum[c] += wide[(j * toWidth + x) * 4 + c] * weight;
      }
      const at = (y * toWidth + x) * 4;
      const alpha = sum[3];
      for (let c = 0; c < 3; ++c) {
        out[at + c] = alpha > 0 ? Math.round(Math.min(255, (sum[c] * 255) / alpha)) : 0;
      }
      out[at + 3] = Math.round(Math.min(255, alpha));
    }
  }
  return { width: toWidth, height: toHeight, pixels: out };
}

// `picture` drawn over a size x size square of the colour `background` (RGB), scaled to
// `fraction` of its side and centred: an opaque icon for masks of any shape.
export function onBackground(picture, size, fraction, background) {
  const inner = Math.round(size * fraction);
  const scaled = resize(picture, inner, inner);
  const offset = Math.floor((size - inner) / 2);
  const pixels = new Uint8Array(size * size * 4);
  for (let i = 0; i < size * size; ++i) pixels.set([...background, 255], i * 4);
  for (let y = 0; y < inner; ++y) {
    for (let x = 0; x < inner; ++x) {
      const from = (y * inner + x) * 4;
      const to = ((y + offset) * size + x + offset) * 4;
      const alpha = scaled.pixels[from + 3] / 255;
      for (let c = 0; c < 3; ++c) {
        pixels[to + c] = Math.round(scaled.pixels[from + c] * alpha + pixels[to + c] * (1 - alpha));
      }
    }
  }
  return { width: size, height: size, pixels };
}

// The mean colour (RGB) of the picture's opaque pixels in the band along its edges `fraction` of
// its side wide: the backdrop a shaped icon is drawn on. White if that band is transparent.
export function edgeColour({ width, height, pixels }, fraction) {
  const band = Math.max(1, Math.round(Math.min(width, height) * fraction));
  const sum = [0, 0, 0];
  let count = 0;
  for (let y = 0; y < height; ++y) {
    for (let x = 0; x < width; ++x) {
      const inBand = x < band || y < band || x >= width - band || y >= height - band;
      const at = (y * width + x) * 4;
      if (!inBand || pixels[at + 3] < 250) continue;
      for (let c = 0; c < 3; ++c) sum[c] += pixels[at + c];
      ++count;
    }
  }
  return count ? sum.map((s) => Math.round(s / count)) : [255, 255, 255];
}
