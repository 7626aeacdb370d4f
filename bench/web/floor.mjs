// The floor of the page's benchmarks: two plain inputs, each copying its text into the other on
// every change, marking the moment its script has run.
export const kFloorPage = `<!doctype html><html lang="zh-CN"><meta charset="utf-8"><title>floor</title>
<input id="Text1" aria-label="a"><input id="Text2" aria-label="b">
<script type="module">
const [a, b] = [document.getElementById("Text1"), document.getElementById("Text2")];
a.addEventListener("input", () => { b.value = a.value; });
b.addEventListener("input", () => { a.value = b.value; });
performance.mark("fendu-interactive");
</script></html>`;
