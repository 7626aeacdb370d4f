// Tells a screen reader, through a polite live region, what a conversion did while the user
// types: once the typing pauses, the message the window model gives ("热电势 4.095 mV", or that
// the entry was emptied as out of range). Only for the box the user is typing in.
export class Announcer {
  static kPauseMilliseconds = 500;

  constructor(region, isTypingIn) {
    this.region = region;
    this.isTypingIn = isTypingIn;
    this.timer = null;
  }

  say(entry, message) {
    if (!this.isTypingIn(entry)) return;
    clearTimeout(this.timer);
    this.timer = setTimeout(() => {
      this.region.textContent = message;
    }, Announcer.kPauseMilliseconds);
  }
}
