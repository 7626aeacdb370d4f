// The page's elements, looked up by their ids (the window's control names, as fendu.html gives
// them).
export const $ = (id) => document.getElementById(id);
