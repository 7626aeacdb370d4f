// Served, the page is an app: its manifest is linked, and over HTTPS (or from localhost) the
// service worker beside it keeps this build for offline use. Opened from disk it asks for
// neither, as the one-file page.
if (/^https?:$/.test(location.protocol)) {
  const manifest = document.createElement("link");
  manifest.rel = "manifest";
  manifest.href = "manifest.webmanifest";
  document.head.append(manifest);
  if ("serviceWorker" in navigator) {
    addEventListener("load", () => {
      navigator.serviceWorker.register("sw.js").catch((error) => {
        console.warn(`fendu: no offline copy: ${error.message}`);
      });
    });
  }
}
