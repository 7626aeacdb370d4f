// Tells a screen reader, through a polite live region, what a conversion did while the user
// types: once the typing pauses, the message the window model gives ("热电势 4.095 mV", or that
// the entry was emptied as out of range), only for the box the user is typing in; and what a
// type change shows (the type and its ranges), at once.
//
// While the notice is open, the rest of the page is inert and so is the region: a message due
// then waits until the notice is closed and is said once, when the focus is back in its box.
export class Announcer {
  static kPauseMilliseconds = 500;

  constructor(region, isTypingIn, notice) {
    this.region = region;
    this.isTypingIn = isTypingIn;
    this.notice = notice;
    this.timer = null;
    this.held = null; // [entry, message] waiting for the notice to close
    notice.dialog.addEventListener("close", () => {
      const held = this.held;
      this.held = null;
      if (held && this.isTypingIn(held[0])) this.region.textContent = held[1];
    });
  }

  say(entry, message) {
    if (!this.isTypingIn(entry)) return;
    clearTimeout(this.timer);
    this.timer = setTimeout(() => {
      if (this.notice.dialog.open) {
        this.held = [entry, message];
      } else if (this.isTypingIn(entry)) {
        this.region.textContent = message;
      }
    }, Announcer.kPauseMilliseconds);
  }

  // Said now, in place of a result still waiting for the pause.
  announce(message) {
    clearTimeout(this.timer);
    this.held = null;
    this.region.textContent = message;
  }
}
