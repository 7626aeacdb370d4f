// Start-up: the core, the window's face, the table view; a page that cannot run says so.
import { Core } from "./core.mjs";
import { $, WindowView } from "./window_view.mjs";
import { TableView } from "./table_view.mjs";

try {
  const core = await Core.load($("Core").textContent);
  const form = new WindowView(core);
  new TableView(core, form);
  form.show();
} catch (error) {
  const failure = $("Failure");
  failure.textContent = `本页无法运行：${error}`;
  failure.hidden = false;
  throw error;
}
