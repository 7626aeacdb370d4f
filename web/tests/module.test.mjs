// The page's two WebAssembly modules at their edges, under Node: an input buffer too large for any
// entry is refused without a trap, and the table export answers exactly what fendu-table does,
// refusals included.
//
//   FENDU_WINDOW_WASM=build/web/web/fendu_window_web.wasm FENDU_WEB_WASM=build/web/web/fendu_web.wasm \
//     FENDU_TABLE_PROGRAM=fendu-table node --test module.test.mjs
import assert from "node:assert/strict";
import { readFileSync } from "node:fs";
import { resolve } from "node:path";
import { describe, test } from "node:test";
import { Core, decodeInlined, instantiate, TableCore } from "../page/core.mjs";
import { encodeBase85, kDigits } from "../base85.mjs";
import { WindowView } from "../page/window_view.mjs";
import { expectedAnswer, runFenduTable } from "./fendu_table.mjs";

const compiled = (path) => new WebAssembly.Module(readFileSync(resolve(path)));
const windowModule = compiled(process.env.FENDU_WINDOW_WASM ?? "build/web/web/fendu_window_web.wasm");
const tableModule = compiled(process.env.FENDU_WEB_WASM ?? "build/web/web/fendu_web.wasm");

const freshCore = async () => new Core(await instantiate(windowModule));
const freshTables = async () => new TableCore(tableModule, await instantiate(tableModule));

const kMostInput = 16 * 1024 * 1024;

// The page's held texts: bytes written in base 85 read back the same, whatever their length (the
// last group's padding) and whatever their values (the largest groups, those of the digit after
// the one left out); the text is printable ASCII without "<", 5 characters for 4 bytes.
describe("the held texts", () => {
  let seed = 7;
  const random = (length) => Uint8Array.from({ length }, () => {
    seed = (seed * 1103515245 + 12345) >>> 0;
    return seed >>> 24;
  });
  const kCases = [
    ...Array.from({ length: 17 }, (_, n) => [`${n} random bytes`, random(n)]),
    ["0xff, the largest group", new Uint8Array(9).fill(0xff)],
    ["zeros", new Uint8Array(9)],
    // Groups whose digits are all 26 and all 27, ";" and "=", either side of the "<" left out.
    ["the digits either side of <", Uint8Array.from([0x51, 0xdc, 0x04, 0x92, 0x55, 0x02, 0x04, 0xbf])],
    ["every byte", Uint8Array.from({ length: 256 }, (_, i) => i)],
    ["64 KiB of random bytes", random(65536)],
  ];
  for (const [name, bytes] of kCases) {
    test(name, () => {
      const text = encodeBase85(bytes);
      assert.deepEqual(decodeInlined(text), bytes);
      assert.equal(text, `${bytes.length} ${text.slice(text.indexOf(" ") + 1)}`);
      const body = text.slice(text.indexOf(" ") + 1);
      assert.match(body, /^[!-;=-v]*$/, "printable ASCII without <");
      assert.equal(body.length, Math.ceil(bytes.length / 4) * 5);
    });
  }
  test("the digits: 85 of them, none of them <", () => {
    assert.equal(kDigits.length, 85);
    assert.equal(new Set(kDigits).size, 85);
    assert.ok(!kDigits.includes("<"));
  });
});

describe("the input buffer", () => {
  test("beyond 16 MiB it is refused with null, and calls then answer nothing", async () => {
    const core = await freshCore();
    const tables = await freshTables();
    for (const { exports } of [core, tables]) {
      assert.notEqual(exports.fendu_input(kMostInput), 0, "16 MiB itself is taken");
    }
    for (const length of [kMostInput + 1, 2 ** 31, 2 ** 32 - 1]) {
      assert.equal(core.exports.fendu_input(length), 0, `fendu_input(${length})`);
      assert.equal(core.exports.fendu_window(1, 1, 1, 3), 0, "a box change after the refusal");
      assert.equal(core.exports.fendu_window(0, 0, 0, length), 0, "a length beyond the buffer");
      assert.equal(tables.exports.fendu_input(length), 0, `fendu_input(${length})`);
      assert.equal(tables.exports.fendu_table(0, 2), 0, "a table after the refusal");
    }
    // The binding copes with the refusal, and a sane input works again.
    assert.deepEqual(tables.table(["x".repeat(kMostInput)]), { status: -1, text: "" });
    assert.equal(tables.table(["--language", "zh", "K", "--at", "100"]).status, 0);
    core.start();
    core.tcChosen(3, 1); // K
    const { effects } = core.textChanged(1, "100", 1);
    assert.deepEqual(effects.find((e) => e.kind === "write"), { kind: "write", box: 2, text: "4.095" });
  });

  test("an answer asked for more bytes than were put in is none", async () => {
    const core = await freshCore();
    core.exports.fendu_input(8);
    assert.equal(core.exports.fendu_window(1, 1, 1, 9), 0);
    const { exports } = await freshTables();
    exports.fendu_input(8);
    assert.equal(exports.fendu_table(0, 9), 0);
    for (const what of [1, 2]) assert.equal(exports.fendu_table(what, 0), 0, `an unknown kind of answer, ${what}`);
    const at = exports.fendu_input(2);
    new Uint8Array(exports.memory.buffer, at, 2).set([75, 120]); // "Kx", no closing zero byte
    assert.equal(exports.fendu_table(0, 2), 0);
  });
});

// The window's events and the kinds of its effects, named and numbered by the module alone; the
// window's face refuses a kind it cannot carry out.
describe("the window's events and effects", () => {
  test("each event the module names answers as that event; every kind it names comes", async () => {
    const core = await freshCore();
    const kinds = new Set();
    const seen = (answer) => {
      for (const effect of answer.effects) kinds.add(effect.kind);
      return answer;
    };
    const { catalogue, rtd } = seen(core.start());
    assert.equal(catalogue.rtd[rtd], "Pt100");
    const k = catalogue.tc.indexOf("K");
    assert.deepEqual([seen(core.tcChosen(k, 1)).tc, core.tcChosen(k, 1).rtd], [k, rtd]);
    assert.deepEqual(seen(core.textChanged(1, "100", 1)).effects,
      [{ kind: "write", box: 2, text: "4.095" }, { kind: "say", box: 1, text: "热电势 4.095 mV" }]);
    assert.deepEqual(seen(core.textChanged(1, "1400", 1)).effects.map((e) => e.kind), ["empty", "say", "notice"]);
    const cu50 = catalogue.rtd.indexOf("Cu50");
    const chosen = seen(core.rtdChosen(cu50, 0));
    assert.deepEqual([chosen.tc, chosen.rtd, chosen.effects.at(-1).text], [k, cu50, "50.000"]);
    assert.deepEqual([...kinds].sort(), [...core.effectKinds].sort());
    assert.throws(() => core.event("typed", 1, 1, "1"), /no event typed/);
    assert.equal(core.exports.fendu_window(core.events.size, 0, 0, 0), 0, "a number past the events");
  });

  test("the data block carries its ranges as a screen reader says them", async () => {
    const core = await freshCore();
    const { catalogue } = core.start();
    const blocks = new Map(catalogue.tc.map((name, type) =>
      [name, core.tcChosen(type, 0).effects.find((e) => e.kind === "dataBlock")]));
    const phrases = (name) => [blocks.get(name).celsiusPhrase, blocks.get(name).emfPhrase];
    assert.deepEqual(phrases("K"), ["-150 至 1372℃", "-4.917 至 54.873mV"]);
    assert.deepEqual(phrases("S"), ["-50 至 1799.9℃", "-0.236 至 19.168mV"]);
    assert.deepEqual(phrases("T"), ["-270 至 400℃", "-6.258 至 20.872mV"]);
    // Each as shown, the gap where the tilde is drawn read as 至.
    const spoken = (range) => range.trim().split(/ {2,}/).join(" 至 ");
    for (const [name, block] of blocks) {
      assert.deepEqual(phrases(name), [spoken(block.celsius), spoken(block.emf)], name);
      assert.match(block.celsiusPhrase, /^\S+ 至 \S+℃$/, name);
    }
  });

  test("the face refuses a kind of effect it cannot carry out, at the start and in an answer", async () => {
    const core = await freshCore();
    assert.throws(() => new WindowView({ effectKinds: [...core.effectKinds, "beep"] }), /the kind beep/);
    const view = Object.create(WindowView.prototype); // no page: the refusal comes before any element
    assert.throws(() => view.carryOut({ effects: [{ kind: "beep", box: 1 }], tc: null, rtd: null }),
      /the kind beep/);
  });
});

// Arguments as the page gives them, Chinese first; tables, values, verdicts and worksheets, and
// what fendu-table refuses.
const kRuns = [
  ["K", "--width", "132"],
  ["K", "--standard", "--reference-junction", "23.5", "--tolerance", "2", "--format", "markdown"],
  ["Pt100", "--reverse", "--step", "0.01", "--from", "100", "--to", "101", "--format", "csv"],
  ["J", "--standard", "--reference-junction", "25", "--at", "350"],
  ["Pt100", "--tolerance", "A", "--check", "100=138.51"],
  ["Pt100", "--tolerance", "A", "--check", "100=138.90"],
  ["K", "--sheet", "--tolerance", "2", "--points", "0,100,200,400,800"],
  ["Cu50", "--sheet", "--points", "0,50", "--format", "markdown"],
  ["K", "--step", "0.1"],
  ["Pt100", "--reverse", "--step", "0.001"],
  ["X"],
  ["K", "--reference-junction", "abc"],
  ["K", "--tolerance", "9"],
  ["Pt100", "--check", "100=138.51"],
  ["K", "--at", "2000"],
  ["K", "--sheet"],
  [],
].map((args) => ["--language", "zh", ...args]);

describe("the table export", () => {
  for (const args of kRuns) {
    test(`answers as fendu-table ${args.join(" ")}`, async () => {
      const core = await freshTables();
      assert.deepEqual(core.table(args), expectedAnswer(await runFenduTable(args)));
    });
  }

  test("refuses every step finer than a type's table has, at once", async () => {
    const { catalogue } = (await freshCore()).start();
    const core = await freshTables();
    const families = [[catalogue.tc, catalogue.finest.tc], [catalogue.rtd, catalogue.finest.rtd]];
    let refused = 0;
    for (const [names, finest] of families) {
      for (const name of names) {
        for (const [direction, finestDecimals] of finest.entries()) {
          for (let decimals = finestDecimals + 1; decimals <= 6; ++decimals) {
            const step = `0.${"0".repeat(decimals - 1)}1`;
            const args = [name, "--step", step, ...(direction === 1 ? ["--reverse"] : [])];
            const answer = core.table(args);
            assert.equal(answer.status, 2, `${args.join(" ")}: ${answer.text.slice(0, 80)}`);
            assert.match(answer.text, /不能用于/);
            ++refused;
          }
        }
      }
    }
    assert.ok(refused > 100, `${refused} refusals`);
  });

  test("names the classes of every type that has any, each one fendu-table takes", async () => {
    const { catalogue } = (await freshCore()).start();
    const core = await freshTables();
    const classes = core.classes();
    assert.ok(Object.keys(classes).includes("K") && Object.keys(classes).includes("Pt100"));
    for (const [type, list] of Object.entries(classes)) {
      assert.ok(catalogue.tc.includes(type) || catalogue.rtd.includes(type), type);
      assert.ok(list.length > 0, type);
      for (const { name } of list) {
        const answer = core.tableJson(0, 0, ["--language", "zh", type, "--tolerance", name]);
        assert.equal(answer.status, 0, `${type} ${name}: ${answer.value.message}`);
      }
    }
    assert.equal(core.tableJson(0, 0, ["--language", "zh", "K", "--tolerance", "A"]).status, 2);
  });
});

// The table as its model, for the page to draw by row range (table/render_json.cpp).
describe("the table model export", () => {
  function tableJson(core, first, count, args) {
    const length = core.exports.fendu_table_json(first, count, core.input(args.map((a) => `${a}\0`).join("")));
    const answer = core.output(length);
    return answer === "" ? { status: -1 } : { status: Number(answer[0]), text: answer.slice(1) };
  }

  test("gives the rows asked for, with the cells fendu-table prints", async () => {
    const core = await freshTables();
    const args = ["--language", "zh", "K", "--from", "-25", "--to", "25"];
    const whole = tableJson(core, 0, 100, args);
    assert.equal(whole.status, 0);
    const model = JSON.parse(whole.text);
    assert.equal(model.row_count, 6);
    assert.deepEqual(model.sections.map((s) => s.rows), [3, 3]);
    const printed = core.table([...args, "--format", "csv"]).text.split("\n");
    // From zero up, the rows hold the entries in order; zero heads both sections.
    const cells = model.rows.filter((row) => row.section === 1).flatMap((row) => row.cells);
    const csvCells = printed.slice(1, -1).map((line) => line.split(",")).filter(([t]) => Number(t) >= 0);
    assert.deepEqual(cells.filter((cell) => cell !== null), csvCells.map(([, value]) => value));
    const part = JSON.parse(tableJson(core, 2, 2, args).text);
    assert.deepEqual(part.rows, model.rows.slice(2, 4));
    assert.equal(part.first_row, 2);
  });

  test("refuses as fendu-table does, and answers nothing for what is not a table", async () => {
    const core = await freshTables();
    const stepped = tableJson(core, 0, 10, ["K", "--step", "0.1"]);
    assert.equal(stepped.status, 2);
    assert.equal(JSON.parse(stepped.text).message, core.table(["K", "--step", "0.1"]).text);
    const junction = tableJson(core, 0, 10, ["K", "--reference-junction", "2000"]);
    assert.deepEqual(JSON.parse(junction.text), {
      message: core.table(["K", "--reference-junction", "2000"]).text,
      field: "参考端温度须在 -150.00 至 1372.00 ℃ 之间",
      kind: "outside_range", option: "--reference-junction", input: "2000",
      first: "-150.00", last: "1372.00", unit: "℃", step: "0.01 ℃",
    });
    assert.deepEqual(tableJson(core, 0, 10, ["K", "--at", "100"]), { status: -1 });
  });

  test("answers a worksheet whole, its cells those of fendu-table's CSV", async () => {
    const core = await freshTables();
    const args = ["Pt100", "--sheet", "--points", "0,100", "--tolerance", "A"];
    const sheet = tableJson(core, 0, 1, args);
    assert.equal(sheet.status, 0);
    const model = JSON.parse(sheet.text);
    const printed = core.table([...args, "--format", "csv"]).text.split("\n");
    // Seven columns, the last two (the reading, the deviation) for the hand: the model's rows
    // hold the five printed before them.
    assert.equal(model.columns.length, printed[0].split(",").slice(0, 7).length);
    assert.deepEqual(model.units, ["", "℃", "Ω", "℃", "Ω", "Ω", "Ω"]);
    assert.deepEqual(model.rows, printed.slice(1, -1).map((line) => line.split(",").slice(0, 5)));
  });
});

// The files the page puts in the module by name: a sensor file opened from disk for --sensor,
// and the one --output writes for the page to download.
describe("the files of --sensor and --output", () => {
  const sensorFile = readFileSync(resolve(import.meta.dirname, "../../docs/examples/sensors/sprt-a8b8.toml"), "utf8");
  const put = (core, name, text) => core.output(core.exports.fendu_file_put(core.input(`${name}\0${text}`)));
  const get = (core, name) => {
    const answer = core.output(core.exports.fendu_file_get(core.input(name)));
    return answer === "" ? null : answer.slice(1);
  };

  test("answers a --sensor table and value from a file put by name", async () => {
    const core = await freshTables();
    assert.equal(core.table(["--sensor", "spr-1234.toml", "--at", "25"]).status, 2, "before it is put");
    assert.equal(put(core, "spr-1234.toml", sensorFile), "0");
    assert.deepEqual(core.table(["--sensor", "spr-1234.toml", "--reverse", "--at", "25.54426"]),
      { status: 0, text: "0.01\n" });
    const table = core.table(["--sensor", "spr-1234.toml", "--to", "10"]);
    assert.equal(table.status, 0);
    assert.match(table.text, /传感器 SPR-1234，证书 T-2026-0815（2026-11-03）/);
    assert.match(table.text, /\n 0 25\.543 25\.645 25\.747 /);
    // The page's model of the same table, from the same file.
    const length = core.exports.fendu_table_json(0, 10, core.input(
      ["--sensor", "spr-1234.toml", "--to", "10"].map((a) => `${a}\0`).join("")));
    const answer = core.output(length);
    assert.equal(answer[0], "0", answer);
    assert.match(answer, /SPR-1234/);
  });

  test("a table's model kept for its next rows is made again once its file is put anew", async () => {
    const core = await freshTables();
    const pt100 = (c) => `kind = "platinum"\ntype = "Pt100"\n\n[cvd]\nR0 = 100\nA = 3.9083e-3\nB = -5.775e-7\n${c}`;
    const rows = () => {
      const length = core.exports.fendu_table_json(0, 1, core.input(
        ["--sensor", "own.toml", "--from", "-200", "--to", "-190"].map((a) => `${a}\0`).join("")));
      return JSON.parse(core.output(length).slice(1)).rows[0].cells[0];
    };
    put(core, "own.toml", pt100(""));
    assert.equal(rows(), "19.524"); // without C
    put(core, "own.toml", pt100("C = -4.183e-12\n"));
    assert.equal(rows(), "18.520"); // IEC 60751's Pt100 at -200 ℃
  });

  test("gives back the sensor file --output wrote, which --sensor then reads", async () => {
    const core = await freshTables();
    const fit = core.table(["SPRT", "--rtp", "25.544261", "--subrange", "3.3.2.1", "--fit",
      "231.928=48.3428", "419.527=65.6082", "660.323=86.2177", "--output", "fitted.toml"]);
    assert.equal(fit.status, 0, fit.text);
    assert.match(fit.text, /\na7 = -3\.267377907e-04\n/);
    const written = get(core, "fitted.toml");
    assert.match(written, /\na7 = -3\.267377906811013e-04\n/);
    assert.deepEqual(core.table(["--sensor", "fitted.toml", "--at", "419.527", "--places", "4"]),
      { status: 0, text: "65.6082\n" });
    // A refused fit writes nothing.
    assert.equal(core.table(["Pt100", "--fit", "0=100", "--output", "refused.toml"]).status, 2);
    assert.equal(get(core, "refused.toml"), null);
  });
});

// The comparison record through the tables' module: the record and the files it names put by
// name (fendu_file_put), a name with a folder part taken from the record's own folder.
describe("the record", () => {
  const example = (name) => readFileSync(new URL(`../../docs/examples/${name}`, import.meta.url), "utf8");
  const put = (core, name, text) => {
    const answer = core.output(core.exports.fendu_file_put(core.input(`${name}\0${text}`)));
    assert.equal(answer, "0", name);
  };

  test("answers --record NAME with the record its files give, in Chinese", async () => {
    const core = await freshTables();
    put(core, "lab/pt100.toml", example("pt100-a-record.toml"));
    put(core, "lab/sprt-5187.toml", example("sprt-5187.toml"));
    put(core, "lab/pt100-a-readings.csv", example("pt100-a-readings.csv"));
    const answer = core.table(["--record", "lab/pt100.toml"]);
    assert.equal(answer.status, 0, answer.text);
    assert.match(answer.text, /^工业铂、铜热电阻检定记录/);
    assert.ok(answer.text.includes("R0 = 100.01150 Ω, Δt = 0.029 ℃"), answer.text);
    assert.ok(answer.text.includes("R100 = 138.54240 Ω, Δt = 0.097 ℃"));
    const english = core.table(["--record", "lab/pt100.toml", "--language", "en", "--format", "json"]);
    assert.equal(JSON.parse(english.text).pass, true);

    put(core, "k.toml", example("k-record.toml"));
    put(core, "s-0712.toml", example("s-0712.toml"));
    const k = core.table(["--record", "k.toml"]);
    assert.equal(k.status, 0, k.text);
    assert.ok(k.text.includes("    800.0   0.0514    1.254     -1.254"), k.text);
  });

  // fendu_record_fields: what the page's record view edits, every value as written.
  test("reads a record's fields and points as written, and refuses one fendu-table refuses", async () => {
    const core = await freshTables();
    const k = core.recordFields(example("k-record.toml"));
    assert.deepEqual(k.fields, { "sensor.type": "K", "sensor.class": "2", "sensor.serial": "K-2609-11",
      "sensor.maker": "Example Instruments", "record.date": "2027-01-04", "record.certificate": "JD-2027-0013",
      "record.operator": "Li Wei", "record.checker": "Zhang Min", "record.ambient": "21.0 ℃, 52 %RH",
      "method.reduction": "linear", "method.decision": "simple", "method.junction": "ice" });
    assert.deepEqual([k.standardFile, k.readings], ["s-0712.toml", null]);
    assert.deepEqual(k.points.map((p) => p.nominal), ["400", "600", "800"]);
    assert.deepEqual(k.points[1], { nominal: "600", standard: ["5.2377", "5.2380", "5.2379", "5.2378"],
      sensor: ["24.881", "24.884", "24.883", "24.882"] });
    const pt100 = core.recordFields(example("pt100-a-record.toml"));
    assert.deepEqual([pt100.fields["sensor.type"], pt100.standardFile, pt100.readings, pt100.points],
      ["Pt100", "sprt-5187.toml", "pt100-a-readings.csv", []]);
    // A number where a string is usual, after text with characters of several bytes; "_" dropped.
    const measured = core.recordFields('[sensor] # 被检\ntype = "K"\n[standard]\nfile = "s.toml"\n' +
      '[method]\njunction = 25.50 # ℃\n[[point]]\nnominal = 1_000\nstandard = [10.000,\n  9.5e-1]\n' +
      'sensor = [ 41.2760 ]\n');
    assert.deepEqual([measured.fields, measured.points], [{ "sensor.type": "K", "method.junction": "25.50" },
      [{ nominal: "1000", standard: ["10.000", "9.5e-1"], sensor: ["41.2760"] }]]);
    for (const [text, message] of [
      ['[sensor]\ntype = "K"\n', "standard：缺少标准器：读数需有标准器"],
      ['[sensor]\ntype = "K"\n[standard]\nfile = "s.toml"\n[[point]]\nnominal = 400\nsensor = [1, "x"]\n',
        "point 1.sensor：含非数字的读数"],
      ["[sensor\n", "第 1 行：TOML 语法错误"],
    ]) {
      assert.throws(() => core.recordFields(text), (error) => error.message.startsWith(message), text);
    }
  });

  test("refuses a record whose files it was not given, and one it was not given", async () => {
    const core = await freshTables();
    put(core, "lab/k.toml", example("k-record.toml"));
    put(core, "s-0712.toml", example("s-0712.toml")); // beside another folder, not the record's
    assert.deepEqual(core.table(["--record", "lab/k.toml"]),
      { status: 2, text: "记录文件 lab/k.toml：s-0712.toml：无法读取" });
    assert.deepEqual(core.table(["--record", "none.toml"]),
      { status: 2, text: "无法读取记录文件 none.toml" });
  });
});
