// What the page keeps on the device between visits (the chosen types, the view, the palette, the
// last conversions): a few short texts in the browser's local storage, never sent anywhere. A
// storage that is missing, full or refused (a private window, a page from disk in some browsers)
// keeps nothing and breaks nothing.
const kPrefix = "fendu.";

export const saved = {
  get(key) {
    try {
      return globalThis.localStorage?.getItem(kPrefix + key) ?? null;
    } catch {
      return null;
    }
  },
  set(key, value) {
    try {
      globalThis.localStorage?.setItem(kPrefix + key, value);
    } catch {
      // kept for this visit only
    }
  },
  remove(key) {
    try {
      globalThis.localStorage?.removeItem(kPrefix + key);
    } catch {
      // nothing was kept
    }
  },
  // Whether the storage keeps what it is given (tried once a visit).
  usable() {
    this.works ??= (() => {
      try {
        const storage = globalThis.localStorage;
        if (!storage) return false;
        storage.setItem(`${kPrefix}probe`, "1");
        storage.removeItem(`${kPrefix}probe`);
        return true;
      } catch {
        return false;
      }
    })();
    return this.works;
  },
  // Whether a storage event (another window of the page) concerns the key.
  concerns(event, key) {
    return event.key === null || event.key === kPrefix + key;
  },
};
