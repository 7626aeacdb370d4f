// The notice: a modal dialog titled "提示" with the message and one button. The focus stays in
// it until it is closed, then goes back to the control that had it (a browser that restores the
// focus of a closed dialog has done so already; one that does not would leave it on the page).
export class Notice {
  constructor(dialog) {
    this.dialog = dialog;
    this.message = dialog.querySelector("#NoticeMessage");
    this.ok = dialog.querySelector("#NoticeOk");
    this.returnTo = null;
    this.ok.addEventListener("click", () => dialog.close());
    dialog.addEventListener("keydown", (event) => {
      if (event.key === "Tab") {
        event.preventDefault();
        this.ok.focus();
      }
    });
    dialog.addEventListener("close", () => {
      const control = this.returnTo;
      this.returnTo = null;
      if (control && control.isConnected && document.activeElement !== control) control.focus();
    });
  }

  show(message) {
    if (this.dialog.open) return;
    this.returnTo = document.activeElement;
    this.message.textContent = message;
    this.dialog.showModal();
    this.ok.focus();
  }
}
