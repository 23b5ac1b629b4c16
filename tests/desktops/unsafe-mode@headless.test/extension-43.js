// GNOME Shell 43 extension for headless tests only (gnome-session.sh installs it as extension.js there).
// 1. Unsafe mode: org.gnome.Shell.Eval and org.gnome.Shell.Screenshot answer any caller (otherwise only
//    allow-listed ones); the start script's readiness check and every window/pointer/screenshot call need it.
// 2. The shell starts in the overview (Activities), where a new window does not get the keyboard: leave it.
const Main = imports.ui.main;

class Extension {
  enable() {
    global.context.unsafe_mode = true;
    if (Main.layoutManager._startingUp)
      this._startupId = Main.layoutManager.connect('startup-complete', () => Main.overview.hide());
    else
      Main.overview.hide();
    log('unsafe-mode@headless.test: enabled, unsafe_mode=' + global.context.unsafe_mode);
  }

  disable() {
    if (this._startupId) {
      Main.layoutManager.disconnect(this._startupId);
      this._startupId = 0;
    }
    global.context.unsafe_mode = false;
  }
}

function init() {
  return new Extension();
}
