// Served over HTTPS (or from localhost), the page keeps itself for offline use: the service
// worker beside it caches this build. Opened from disk there is no worker and nothing is asked.
if ("serviceWorker" in navigator && /^https?:$/.test(location.protocol)) {
  addEventListener("load", () => {
    navigator.serviceWorker.register("sw.js").catch((error) => {
      console.warn(`fendu: no offline copy: ${error.message}`);
    });
  });
}
