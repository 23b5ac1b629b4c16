#include "platform/qt/qt_backend.h"

#include <QApplication>
#include <QScreen>
#include <QSessionManager>
#include <QSocketNotifier>
#include <QStyle>
#include <QThread>
#include <algorithm>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <map>

#include "platform/qt/accessible_roles.h"
#include "platform/qt/form_view.h"
#include "platform/qt/hint_style.h"
#include "platform/qt/key_filter.h"
#include "platform/qt/list_box_view.h"
#include "platform/qt/menu_views.h"
#include "platform/qt/message_box.h"
#include "platform/qt/program_icon.h"
#include "platform/qt/qt_environment.h"
#include "platform/qt/qt_look.h"
#include "platform/qt/quit_signals.h"
#include "platform/qt/screen_size.h"
#include "platform/qt/std_control_views.h"
#include "platform/qt/timer_host.h"
#include "platform/runtime.h"

namespace {

class TQtBackend final : public TBackend {
 public:
  explicit TQtBackend(const char* programName);
  // Until here a display lost after the application's end ends the process with 0: the settings are saved by then.
  ~TQtBackend() override { ForgetDisplayConnection(); }

  std::unique_ptr<TFormPeer> CreatePeer(TForm& form) override { return std::make_unique<TQtFormView>(form); }
  std::unique_ptr<TLabelPeer> CreatePeer(TLabel& label) override { return std::make_unique<TQtLabelView>(label); }
  std::unique_ptr<TPanelPeer> CreatePeer(TPanel& panel) override { return std::make_unique<TQtPanelView>(panel); }
  std::unique_ptr<TGroupBoxPeer> CreatePeer(TGroupBox& groupBox) override {
    return std::make_unique<TQtGroupBoxView>(groupBox);
  }
  std::unique_ptr<TButtonPeer> CreatePeer(TRadioButton& radio) override {
    return std::make_unique<TQtRadioButtonView>(radio);
  }
  std::unique_ptr<TButtonPeer> CreatePeer(TCheckBox& check) override { return std::make_unique<TQtCheckBoxView>(check); }
  std::unique_ptr<TListBoxPeer> CreatePeer(TListBox& list) override { return std::make_unique<TQtListBoxView>(list); }
  std::unique_ptr<TMainMenuPeer> CreatePeer(TMainMenu& menu) override { return std::make_unique<TQtMainMenuView>(menu); }
  std::unique_ptr<TMenuItemPeer> CreatePeer(TMenuItem& item) override { return std::make_unique<TQtMenuItemView>(item); }
  std::vector<TMonitor> Monitors() override;
  void SetTitle(const AnsiString& title) override { ProgramTitle() = CaptionString(title); }
  void SetHintTimes(unsigned pauseMs, unsigned hidePauseMs) override;
  bool StartTimer(TTimer& timer, unsigned intervalMs) override { return timers_.Start(timer, intervalMs); }
  void StopTimer(TTimer& timer) override { timers_.Stop(timer); }
  void ShowMessageBox(const TMessageBox& box, const TRect& monitor) override;
  bool WatchReadable(int descriptor, std::function<void()> ready) override;
  void RunMessageLoop() override;
  void RequestQuit() override;

 private:
  // The display is gone: the layer ends what it runs, and the process ends with 0, as Qt must not end it.
  [[noreturn]] static void EndWithoutDisplay();

  // Before the application object, so that a signal while Qt starts waits for the first loop.
  TQuitSignals quitSignals_;
  TQtCommandLine commandLine_;
  std::unique_ptr<QApplication> application_;
  TQtTimerHost timers_;
  TFormKeyFilter keys_;
  // A quit request that came while no loop ran: the next loop ends before it starts.
  bool quitPending_ = false;
  std::map<int, std::unique_ptr<QSocketNotifier>> watched_;
};

TQtBackend::TQtBackend(const char* programName)
    : commandLine_(programName), application_(StartQtApplication(commandLine_)) {
  // Hiding the window to change its frame must not end the program; only the quit request does.
  QApplication::setQuitOnLastWindowClosed(false);
  // Every window of the program shows it, the form's and the boxes'.
  QApplication::setWindowIcon(ProgramIcon());
  InstallAccessibleRoles();
  // Lets docks and taskbars match the window to its desktop entry: by the file's name on Wayland, by the window's
  // class (StartupWMClass there) on X11, whatever name the program was started by.
  QGuiApplication::setDesktopFileName(QStringLiteral(RUNETAB_APP_ID));
  QGuiApplication::setApplicationName(QStringLiteral("runetab"));
  QApplication::setStyle(new THintTimingStyle(QApplication::style()->name()));
  application_->installEventFilter(&keys_);
  QObject::connect(application_.get(), &QGuiApplication::commitDataRequest, application_.get(),
                   [] { TRuntime::TerminateFromOutside(); });
  quitSignals_.Listen([] { TRuntime::TerminateFromOutside(); });
  OnDisplayLost(EndWithoutDisplay);
}

bool TQtBackend::WatchReadable(int descriptor, std::function<void()> ready) {
  watched_.erase(descriptor);
  if (!ready) return true;
  auto notifier = std::make_unique<QSocketNotifier>(descriptor, QSocketNotifier::Read);
  QObject::connect(notifier.get(), &QSocketNotifier::activated, notifier.get(), std::move(ready));
  watched_[descriptor] = std::move(notifier);
  return true;
}

void TQtBackend::EndWithoutDisplay() {
  TRuntime::DisplayLost();
  std::fflush(nullptr);
  std::_Exit(0);
}

void TQtBackend::ShowMessageBox(const TMessageBox& box, const TRect& monitor) { ShowModalMessageBox(box, monitor); }

std::vector<TMonitor> TQtBackend::Monitors() {
  const QScreen* primary = QGuiApplication::primaryScreen();
  std::vector<TMonitor> monitors;
  for (const QScreen* screen : QGuiApplication::screens()) {
    const QRect bounds = screen->geometry();
    const double scale = screen->devicePixelRatio();
    monitors.push_back({{bounds.x(), bounds.y(), FittingScreenExtent(bounds.width(), scale),
                         FittingScreenExtent(bounds.height(), scale)},
                        screen == primary});
  }
  return monitors;
}

void TQtBackend::SetHintTimes(unsigned pauseMs, unsigned hidePauseMs) {
  HintTimes() = {static_cast<int>(std::min<unsigned>(pauseMs, INT_MAX)),
                 static_cast<int>(std::min<unsigned>(hidePauseMs, INT_MAX))};
}

void TQtBackend::RunMessageLoop() {
  if (!quitPending_) QApplication::exec();
  quitPending_ = false;
}

void TQtBackend::RequestQuit() {
  // Qt drops an exit asked for while no loop runs.
  if (QThread::currentThread()->loopLevel() > 0) {
    QCoreApplication::exit(0);
  } else {
    quitPending_ = true;
  }
}

}  // namespace

std::unique_ptr<TBackend> CreateQtBackend(const char* programName) { return std::make_unique<TQtBackend>(programName); }
